    // ---------------------------------------------------------------------------------------
    // Filters: style.filter in the old syntax, and the filters collection.
    // The program copies every old filter value into --zeran-filter (and alpha into opacity);
    // a script writing style.filter gets the same.

    const oldFilterSyntax = /progid:|[a-z]\s*\([^)]*=|^\s*(gray|xray|invert|fliph|flipv)\s*$/i;

    function parseFilters(text) {
        const filters = [];
        const pattern = /(progid:)?([a-z][\w.]*)\s*(?:\(([^)]*)\))?/gi;
        let match;
        while ((match = pattern.exec(text))) {
            const params = {};
            for (const part of (match[3] || '').split(',')) {
                const pair = /^\s*([\w-]+)\s*=\s*['"]?(.*?)['"]?\s*$/.exec(part);
                if (pair)
                    params[pair[1].toLowerCase()] = pair[2];
            }
            filters.push({ progid: Boolean(match[1]), name: match[2], params: params });
        }
        return filters;
    }

    function filterText(filters) {
        return filters.map(filter => (filter.progid ? 'progid:' : '') + filter.name + '(' +
            Object.keys(filter.params).map(key => key + '=' + filter.params[key]).join(', ') +
            ')').join(' ');
    }

    function shortFilterName(filter) {
        return filter.name.split('.').pop().toLowerCase();
    }

    function isEnabled(filter) {
        return !/^(false|0)$/i.test(filter.params.enabled || '');
    }

    function opacityOf(filters) {
        const alpha = filters.find(filter => shortFilterName(filter) === 'alpha' && isEnabled(filter));
        return alpha && alpha.params.opacity !== undefined
            ? String(Math.min(100, Math.max(0, parseFloat(alpha.params.opacity) || 0)) / 100)
            : '';
    }

    guarded('style.filter', () => {
        define(CSSStyleDeclaration.prototype, 'filter', {
            get() {
                const old = this.getPropertyValue('--zeran-filter');
                return old ? cssStringValue(old) : this.getPropertyValue('filter');
            },
            set(value) {
                const text = value === null || value === undefined ? '' : String(value);
                if (!oldFilterSyntax.test(text)) {
                    if (this.getPropertyValue('--zeran-filter')) {
                        this.removeProperty('--zeran-filter');
                        this.removeProperty('opacity');
                    }
                    this.setProperty('filter', text);
                    return;
                }
                this.setProperty('--zeran-filter', cssString(text));
                const opacity = opacityOf(parseFilters(text));
                if (opacity)
                    this.setProperty('opacity', opacity);
                else
                    this.removeProperty('opacity');
            },
        });
    });

    // Custom properties inherit unless registered otherwise; ours belong to their element only.
    function registerOwnProperty(name) {
        guarded('register ' + name, () => {
            try {
                CSS.registerProperty({ name: name, syntax: '*', inherits: false });
            } catch (alreadyRegistered) {
                // Registered earlier in this document: what we want.
            }
        });
    }

    function ownOldValue(element, name) {
        return cssStringValue(getComputedStyle(element).getPropertyValue(name));
    }

    guarded('filters', () => {
        registerOwnProperty('--zeran-filter');
        const objects = new WeakMap(); // element -> Map(short name -> filter object)

        function currentFilters(element) {
            return parseFilters(ownOldValue(element, '--zeran-filter'));
        }

        function filterObject(element, shortName) {
            let byName = objects.get(element);
            if (!byName)
                objects.set(element, (byName = new Map()));
            if (!byName.has(shortName))
                byName.set(shortName, makeFilterObject(element, shortName));
            return byName.get(shortName);
        }

        function makeFilterObject(element, shortName) {
            const object = { status: 0 };
            let animation = null;
            const withFilters = change => {
                const filters = currentFilters(element);
                const own = filters.find(filter => shortFilterName(filter) === shortName);
                if (own)
                    return change(own, filters);
                return undefined;
            };
            const param = name => ({
                enumerable: true,
                get: () => withFilters(own => {
                    const value = own.params[name];
                    if (name === 'enabled')
                        return isEnabled(own);
                    return value !== undefined && /^-?[\d.]+$/.test(value) ? parseFloat(value) : value;
                }),
                set: value => withFilters((own, filters) => {
                    own.params[name] = String(value);
                    element.style.filter = filterText(filters);
                }),
            });
            for (const name of ['opacity', 'finishopacity', 'duration', 'transition', 'enabled',
                                'color', 'strength', 'direction']) {
                define(object, name, param(name));
                define(object, name.charAt(0).toUpperCase() + name.slice(1), param(name));
            }
            // Transitions: a short fade in stands for every reveal and blend.
            const finish = () => {
                animation = null;
                object.status = 0;
                fireOwnEvent(element, 'filterchange');
            };
            const methods = {
                apply() {
                    object.status = 1;
                },
                play(duration) {
                    const seconds = parseFloat(duration !== undefined ? duration : object.duration) || 1;
                    if (animation)
                        animation.cancel();
                    animation = element.animate(
                        [{ opacity: 0 }, { opacity: getComputedStyle(element).opacity }],
                        seconds * 1000);
                    animation.onfinish = finish;
                    object.status = 2;
                },
                stop() {
                    if (animation) {
                        animation.cancel();
                        finish();
                    }
                },
            };
            for (const name of Object.keys(methods)) {
                defineValue(object, name, methods[name]);
                defineValue(object, name.charAt(0).toUpperCase() + name.slice(1), methods[name]);
            }
            return object;
        }

        define(HTMLElement.prototype, 'filters', {
            get() {
                const filters = currentFilters(this);
                const list = filters.map(filter => filterObject(this, shortFilterName(filter)));
                filters.forEach((filter, i) => {
                    list[filter.name] = list[i];
                    list[shortFilterName(filter)] = list[i];
                });
                list.item = key => (typeof key === 'number' ? list[key] : list[key] ||
                    list[String(key).split('.').pop().toLowerCase()]) || null;
                return list;
            },
        });
    });

