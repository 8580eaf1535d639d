    // ---------------------------------------------------------------------------------------
    // Filters: style.filter in the old syntax, and the filters collection.
    // The program copies every old filter value into --zeran-filter (and alpha into opacity),
    // and draws its static visual filters (the program's VisualFilters); a script writing
    // style.filter gets the same.

    const oldFilterSyntax =
        /progid:|[a-z]\s*\([^)]*=|^\s*((gray|xray|invert|fliph|flipv)\s*(\(\s*\))?[\s,]*)+$/i;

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

    // The static visual filters, drawn as the program draws them from style sheets.
    const namedColours = {
        black: '#000000', silver: '#c0c0c0', gray: '#808080', white: '#ffffff',
        maroon: '#800000', red: '#ff0000', purple: '#800080', fuchsia: '#ff00ff',
        green: '#008000', lime: '#00ff00', olive: '#808000', yellow: '#ffff00',
        navy: '#000080', blue: '#0000ff', teal: '#008080', aqua: '#00ffff',
    };

    // "#AARRGGBB" with its opacity first, "#RRGGBB", "#RGB" or a name: { rgb, opacity }.
    function filterColour(raw, fallback) {
        const text = String(raw === undefined ? '' : raw).trim().toLowerCase();
        let match;
        if ((match = /^#([0-9a-f]{2})([0-9a-f]{6})$/.exec(text)))
            return { rgb: '#' + match[2], opacity: parseInt(match[1], 16) / 255 };
        if (/^#[0-9a-f]{6}$/.test(text))
            return { rgb: text, opacity: 1 };
        if ((match = /^#([0-9a-f])([0-9a-f])([0-9a-f])$/.exec(text)))
            return { rgb: '#' + match.slice(1).map(digit => digit + digit).join(''), opacity: 1 };
        if (Object.prototype.hasOwnProperty.call(namedColours, text))
            return { rgb: namedColours[text], opacity: 1 };
        return { rgb: fallback, opacity: 1 };
    }

    function channels(colour) {
        return [1, 3, 5].map(at => parseInt(colour.rgb.slice(at, at + 2), 16));
    }

    function cssColour(colour) {
        return colour.opacity >= 1 ? colour.rgb
            : 'rgba(' + channels(colour).join(',') + ',' + Number(colour.opacity.toPrecision(3)) +
              ')';
    }

    function svgFilter(primitives) {
        const svg = "<svg xmlns='http://www.w3.org/2000/svg'><filter id='f' " +
            "color-interpolation-filters='sRGB' x='0' y='0' width='1' height='1'>" +
            primitives + '</filter></svg>';
        return 'url("data:image/svg+xml,' + svg.replace(/[#<>%]/g, c => '%' +
            c.charCodeAt(0).toString(16).toUpperCase()) + '#f")';
    }

    const xrayFilter = () => svgFilter("<feColorMatrix values='-.5 -.5 0 0 1 -.5 -.5 0 0 1 " +
                                       "-.5 -.5 0 0 1 0 0 0 1 0'/>");

    // (A flood of the colour cut by the content draws nothing in today's engine; the content's
    // alpha turned round does.)
    function maskFilter(colour) {
        const rows = channels(colour).map(value => '0 0 0 0 ' + Number((value / 255).toPrecision(3)))
            .join(' ');
        const opacity = Number(colour.opacity.toPrecision(3));
        return svgFilter("<feColorMatrix in='SourceAlpha' values='" + rows + ' 0 0 0 -' + opacity +
                         ' ' + opacity + "'/>");
    }

    function chromaFilter(colour) {
        const functions = ['feFuncR', 'feFuncG', 'feFuncB'];
        const key = channels(colour);
        const ramp = (slope, intercept) => functions.map((name, i) => '<' + name +
            " type='linear' slope='" + slope + "' intercept='" + intercept(key[i]) + "'/>")
            .join('');
        return svgFilter("<feComponentTransfer result='down'>" + ramp(-255, value => value + 1) +
            "</feComponentTransfer><feComponentTransfer in='SourceGraphic' result='up'>" +
            ramp(255, value => 1 - value) + "</feComponentTransfer><feComposite in='down' " +
            "in2='up' operator='arithmetic' k1='1' result='same'/><feColorMatrix in='same' " +
            "values='0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 -1 -1 -1 0 3' result='kept'/>" +
            "<feComposite in='SourceGraphic' in2='kept' operator='in'/>");
    }

    function filterNumber(filter, key, fallback) {
        const value = parseFloat(filter.params[key]);
        return Number.isFinite(value) ? value : fallback;
    }

    const px = value => Number(value.toPrecision(4)) + 'px';
    const dropShadow = (x, y, blur, colour) =>
        'drop-shadow(' + px(x) + ' ' + px(y) + ' ' + px(blur) + ' ' + cssColour(colour) + ')';
    const isOn = value => /^(1|true)$/i.test(String(value || '').trim());

    function drawFilter(filter, drawn) {
        const params = filter.params;
        switch (shortFilterName(filter)) {
        case 'gray': drawn.filter.push('grayscale(1)'); break;
        case 'invert': drawn.filter.push('invert(1)'); break;
        case 'xray': drawn.filter.push(xrayFilter()); break;
        case 'fliph': drawn.transform.push('scaleX(-1)'); break;
        case 'flipv': drawn.transform.push('scaleY(-1)'); break;
        case 'basicimage': {
            const turns = Math.trunc(filterNumber(filter, 'rotation', 0));
            if (turns >= 1 && turns <= 3)
                drawn.transform.push('rotate(' + 90 * turns + 'deg)');
            if (isOn(params.mirror))
                drawn.transform.push('scaleX(-1)');
            if (isOn(params.grayscale))
                drawn.filter.push('grayscale(1)');
            if (isOn(params.xray))
                drawn.filter.push(xrayFilter());
            if (isOn(params.invert))
                drawn.filter.push('invert(1)');
            if (isOn(params.mask))
                drawn.filter.push(maskFilter(filterColour(params.maskcolor, '#000000')));
            break;
        }
        case 'blur':
        case 'motionblur': {
            const byRadius = params.pixelradius !== undefined ||
                (filter.progid && shortFilterName(filter) === 'blur');
            drawn.filter.push('blur(' + px(byRadius ? filterNumber(filter, 'pixelradius', 2)
                                                  : filterNumber(filter, 'strength', 5) / 2) + ')');
            break;
        }
        case 'glow':
            drawn.filter.push(dropShadow(0, 0, filterNumber(filter, 'strength', 5),
                                         filterColour(params.color, '#ff0000')));
            break;
        case 'shadow': {
            const angle = filterNumber(filter, 'direction', 225) * Math.PI / 180;
            const length = filterNumber(filter, 'strength', 1);
            drawn.filter.push(dropShadow(Math.round(Math.sin(angle) * length),
                                         Math.round(-Math.cos(angle) * length), 0,
                                         filterColour(params.color, '#000000')));
            break;
        }
        case 'dropshadow':
            drawn.filter.push(dropShadow(filterNumber(filter, 'offx', 5),
                                         filterNumber(filter, 'offy', 5), 0,
                                         filterColour(params.color, '#404040')));
            break;
        case 'mask':
        case 'maskfilter':
            drawn.filter.push(maskFilter(filterColour(params.color, '#000000')));
            break;
        case 'chroma':
            drawn.filter.push(chromaFilter(filterColour(params.color, '#0000ff')));
            break;
        }
    }

    // { filter, transform } that draw the old value's filters (empty strings for none).
    function drawnFilters(text) {
        const drawn = { filter: [], transform: [] };
        for (const filter of parseFilters(text)) {
            if (isEnabled(filter))
                drawFilter(filter, drawn);
        }
        return { filter: drawn.filter.join(' '), transform: drawn.transform.join(' ') };
    }

    guarded('style.filter', () => {
        // A flip drawn for the old value the element had goes with it.
        function forgetDrawnTransform(style) {
            const old = style.getPropertyValue('--zeran-filter');
            const transform = old && drawnFilters(cssStringValue(old)).transform;
            if (transform && style.getPropertyValue('transform') === transform)
                style.removeProperty('transform');
        }
        define(CSSStyleDeclaration.prototype, 'filter', {
            get() {
                const old = this.getPropertyValue('--zeran-filter');
                return old ? cssStringValue(old) : this.getPropertyValue('filter');
            },
            set(value) {
                const text = value === null || value === undefined ? '' : String(value);
                forgetDrawnTransform(this);
                if (!oldFilterSyntax.test(text)) {
                    if (this.getPropertyValue('--zeran-filter')) {
                        this.removeProperty('--zeran-filter');
                        this.removeProperty('opacity');
                    }
                    this.setProperty('filter', text);
                    return;
                }
                this.setProperty('--zeran-filter', cssString(text));
                const filters = parseFilters(text);
                const opacity = opacityOf(filters);
                if (opacity)
                    this.setProperty('opacity', opacity);
                else
                    this.removeProperty('opacity');
                // The element's own filter takes the place of one its style sheet gives.
                const drawn = drawnFilters(text);
                this.setProperty('filter', drawn.filter || 'none');
                if (drawn.transform)
                    this.setProperty('transform', drawn.transform);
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
            // Each under the old engine's name and its forms in lower case and with a small
            // first letter (Opacity, opacity; OffX, offX, offx).
            for (const name of ['Opacity', 'FinishOpacity', 'Duration', 'Transition', 'Enabled',
                                'Color', 'Strength', 'Direction', 'Add', 'OffX', 'OffY',
                                'Positive', 'PixelRadius', 'GrayScale', 'XRay', 'Invert',
                                'Mirror', 'Rotation', 'Mask', 'MaskColor']) {
                const key = name.toLowerCase();
                const smallFirst = name.charAt(0).toLowerCase() + name.slice(1);
                for (const alias of new Set([name, key, smallFirst]))
                    define(object, alias, param(key));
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

