    // ---------------------------------------------------------------------------------------
    // expression() and .htc behaviours, read from the properties the program leaves in their
    // place: --zeran-expression-<property> and --zeran-behavior.

    const oldStyleRuleCache = { sheets: -1, rules: [] };

    function* styleRulesOf(rules) {
        for (const rule of Array.from(rules)) {
            if (rule.style)
                yield rule;
            const nested = rule.styleSheet ? guarded('imported rules', () => rule.styleSheet.cssRules)
                                           : rule.cssRules;
            if (nested)
                yield* styleRulesOf(nested);
        }
    }

    function oldNamesIn(style) {
        const names = [];
        for (let i = 0; i < style.length; ++i) {
            if (style[i].startsWith('--zeran-expression-') || style[i] === '--zeran-behavior')
                names.push(style[i]);
        }
        return names;
    }

    // Rules that name an expression or a behaviour, with the address their URLs are relative to.
    function oldStyleRules() {
        if (oldStyleRuleCache.sheets === document.styleSheets.length)
            return oldStyleRuleCache.rules;
        const rules = [];
        for (const sheet of Array.from(document.styleSheets)) {
            const cssRules = guarded('style sheet', () => sheet.cssRules);
            for (const rule of cssRules ? styleRulesOf(cssRules) : []) {
                const names = oldNamesIn(rule.style);
                if (names.length)
                    rules.push({ rule: rule, names: names, base: rule.parentStyleSheet.href || document.baseURI });
            }
        }
        oldStyleRuleCache.sheets = document.styleSheets.length;
        oldStyleRuleCache.rules = rules;
        return rules;
    }

    const applied = new WeakMap(); // element -> Set of names done

    function firstTime(element, name) {
        let done = applied.get(element);
        if (!done)
            applied.set(element, (done = new Set()));
        if (done.has(name))
            return false;
        done.add(name);
        return true;
    }

    const unitlessProperties = /^(z-index|opacity|zoom|font-weight|line-height)$/;

    function evaluateExpression(element, property, code) {
        const value = Function('return (' + code + '\n);').call(element);
        if (value === undefined || value === null)
            return;
        const text = String(value);
        const bareNumber = /^-?\d+(\.\d+)?$/.test(text) && !unitlessProperties.test(property);
        element.style.setProperty(property, bareNumber ? text + 'px' : text);
    }

    function applyOldStyles(root) {
        const candidates = new Map(); // element -> Map(name -> base address)
        const note = (element, names, base) => {
            if (!candidates.has(element))
                candidates.set(element, new Map());
            for (const name of names)
                candidates.get(element).set(name, base);
        };
        for (const entry of oldStyleRules()) {
            entry.names.forEach(registerOwnProperty);
            const matches = guarded('selector', () => root.querySelectorAll(entry.rule.selectorText)) || [];
            for (const element of Array.from(matches))
                note(element, entry.names, entry.base);
            if (root.nodeType === 1 && root.matches(entry.rule.selectorText))
                note(root, entry.names, entry.base);
        }
        const inline = Array.from(root.querySelectorAll('[style*="--zeran-"]'));
        if (root.nodeType === 1 && root.matches('[style*="--zeran-"]'))
            inline.push(root);
        for (const element of inline) {
            const names = oldNamesIn(element.style);
            names.forEach(registerOwnProperty);
            note(element, names, document.baseURI);
        }
        for (const [element, names] of candidates) {
            for (const [name, base] of names) {
                const value = ownOldValue(element, name);
                if (!value || !firstTime(element, name + '\n' + value))
                    continue;
                if (name === '--zeran-behavior')
                    guarded('behavior ' + value, () => attachBehavior(element, value, base));
                else
                    guarded('expression ' + value, () => evaluateExpression(
                        element, name.slice('--zeran-expression-'.length), value));
            }
        }
    }

    // .htc components: read once per address, attached once per element.
    const components = new Map();

    function componentAt(url) {
        if (!components.has(url)) {
            const request = new XMLHttpRequest();
            request.open('GET', url, false);
            const text = guarded('behavior ' + url, () => {
                request.send();
                return request.status === 200 || request.status === 0 ? request.responseText : '';
            });
            components.set(url, text ? parseComponent(text) : null);
        }
        return components.get(url);
    }

    function parseComponent(text) {
        const markup = new DOMParser().parseFromString(text, 'text/html');
        const tags = name => Array.from(markup.getElementsByTagName('public:' + name))
            .concat(Array.from(markup.getElementsByTagName(name)));
        const attribute = (element, name) => element.getAttribute(name) || '';
        return {
            // The handler as code to run (onevent="hilite()") or as a function's name
            // (handler="hilite").
            attaches: tags('attach').map(tag => ({
                event: attribute(tag, 'event').toLowerCase(),
                handler: attribute(tag, 'onevent'),
                handlerName: attribute(tag, 'handler'),
                target: attribute(tag, 'for').toLowerCase(),
            })).filter(attach => attach.handler || attach.handlerName),
            properties: tags('property').map(tag => ({
                name: attribute(tag, 'name'),
                value: tag.getAttribute('value'),
                get: attribute(tag, 'get'),
                put: attribute(tag, 'put'),
            })),
            methods: tags('method').map(tag => ({
                name: attribute(tag, 'name'),
                inner: attribute(tag, 'internalname') || attribute(tag, 'name'),
            })),
            events: tags('event').map(tag => ({ name: attribute(tag, 'name'), id: attribute(tag, 'id') })),
            script: Array.from(markup.getElementsByTagName('script'))
                .filter(script => !/vb/i.test(script.getAttribute('language') || script.type))
                .map(script => script.text).join('\n'),
        };
    }

    function attachBehavior(element, address, base) {
        if (/^#default#/i.test(address))
            return; // the old engine's built-in behaviours
        const component = componentAt(absoluteUrl(address, base));
        if (!component)
            return;
        // The component's script sees element, its own properties and events, and the
        // element's attachEvent, as the old engine's component scope did.
        const scope = Object.create(null);
        const values = {};
        let run = null;
        scope.element = element;
        for (const name of ['attachEvent', 'detachEvent', 'fireEvent'])
            scope[name] = element[name].bind(element);
        scope.createEventObject = document.createEventObject.bind(document);
        for (const property of component.properties) {
            if (!property.name)
                continue;
            const attributeValue = element.getAttribute(property.name);
            values[property.name] = attributeValue !== null ? attributeValue : property.value;
            define(scope, property.name, {
                get: () => values[property.name],
                set: value => { values[property.name] = value; },
            });
            define(element, property.name, {
                enumerable: true,
                get: () => (property.get ? run(property.get).call(element) : values[property.name]),
                set: value => (property.put ? run(property.put).call(element, value)
                                            : (values[property.name] = value)),
            });
        }
        for (const event of component.events) {
            if (event.id) {
                const type = event.name.replace(/^on/i, '').toLowerCase();
                scope[event.id] = { fire: template => fireOwnEvent(element, type, template) };
            }
        }
        run = Function('scope', 'with (scope) { return (function () {\n' + component.script +
                       '\nreturn function (code) { return eval(code); };\n}).call(scope.element); }')(scope);
        for (const method of component.methods) {
            if (method.name)
                defineValue(element, method.name, function () {
                    return run(method.inner).apply(element, arguments);
                });
        }
        for (const property of component.properties) {
            if (property.put && element.getAttribute(property.name) !== null)
                run(property.put).call(element, element.getAttribute(property.name));
        }
        const later = [];
        for (const attach of component.attaches) {
            const handle = () => guarded('behavior event ' + attach.event, () => (attach.handler
                ? run(attach.handler) : run(attach.handlerName).call(element, window.event)));
            if (attach.event === 'oncontentready')
                later.push(handle);
            else if (attach.event === 'ondocumentready')
                later.push(() => (document.readyState === 'complete' ? handle()
                                  : window.addEventListener('load', handle, { once: true })));
            else if (attach.event && attach.event !== 'ondetach')
                (attach.target === 'document' ? document : attach.target === 'window' ? window : element)
                    .addEventListener(attach.event.replace(/^on/, ''), handle);
        }
        later.forEach(action => action());
    }

