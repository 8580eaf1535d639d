    // ---------------------------------------------------------------------------------------
    // onpropertychange: an element that listens (by the attribute, the property or attachEvent)
    // hears of changes to its value, its attributes, its style and its content, with
    // event.propertyName. Property setters tell at once; attributes and style are seen by a
    // mutation observer, just after the script that changed them.

    guarded('onpropertychange', () => {
        const handlers = new WeakMap();
        const listening = new WeakSet();
        const dispatching = new WeakMap(); // element -> names whose handlers run: told once, not again

        function listens(element) {
            return listening.has(element) || handlers.has(element) ||
                (element.nodeType === 1 && element.hasAttribute('onpropertychange'));
        }

        function firePropertyChange(element, propertyName) {
            const busy = dispatching.get(element) || new Set();
            if (!listens(element) || busy.has(propertyName))
                return;
            busy.add(propertyName);
            dispatching.set(element, busy);
            try {
                const event = new Event('propertychange', { bubbles: false, cancelable: false });
                defineValue(event, 'propertyName', propertyName);
                element.dispatchEvent(event);
            } finally {
                busy.delete(propertyName);
            }
        }

        // The handler the page gave as attribute or property runs first, with window.event set.
        document.addEventListener('propertychange', event => {
            const element = event.target;
            const handler = handlers.get(element) ||
                (element.getAttribute && element.getAttribute('onpropertychange') &&
                 Function('event', element.getAttribute('onpropertychange')));
            if (typeof handler === 'function')
                handler.call(element, event);
        }, true);

        // Attribute names as the old engine named the properties they stand for.
        const propertyNames = new Map([['class', 'className'], ['for', 'htmlFor']]);
        function propertyNameOf(element, attribute) {
            if (propertyNames.has(attribute))
                return propertyNames.get(attribute);
            for (const name in element) {
                if (name.toLowerCase() === attribute)
                    return name;
            }
            return attribute;
        }

        function styleValues(cssText) {
            const style = makeElement('div').style;
            style.cssText = cssText || '';
            const values = new Map();
            for (let i = 0; i < style.length; ++i)
                values.set(style[i], style.getPropertyValue(style[i]));
            return values;
        }

        function camelCase(cssName) {
            return cssName.replace(/-([a-z])/g, (match, letter) => letter.toUpperCase());
        }

        function styleChanges(before, after) {
            const old = styleValues(before);
            const now = styleValues(after);
            const changed = new Set();
            for (const [name, value] of now) {
                if (old.get(name) !== value)
                    changed.add(name);
            }
            for (const name of old.keys()) {
                if (!now.has(name))
                    changed.add(name);
            }
            return Array.from(changed, name => 'style.' + camelCase(name));
        }

        // Each record's value after the change: the next record's old value, or the value now.
        function valuesAfter(records) {
            const later = new Map(); // element -> attribute -> value
            const after = [];
            for (let i = records.length - 1; i >= 0; --i) {
                const record = records[i];
                if (!later.has(record.target))
                    later.set(record.target, new Map());
                const values = later.get(record.target);
                after[i] = values.has(record.attributeName) ? values.get(record.attributeName)
                    : record.target.getAttribute(record.attributeName);
                values.set(record.attributeName, record.oldValue);
            }
            return after;
        }

        function reportAttributes(records) {
            const heard = records.filter(record => listens(record.target) &&
                record.attributeName !== 'onpropertychange');
            const after = valuesAfter(heard);
            heard.forEach((record, i) => {
                const element = record.target;
                const names = record.attributeName === 'style' ? styleChanges(record.oldValue, after[i])
                    : [propertyNameOf(element, record.attributeName)];
                for (const name of names)
                    firePropertyChange(element, name);
            });
        }

        new MutationObserver(reportAttributes).observe(document, {
            attributes: true, attributeOldValue: true, subtree: true,
        });

        define(HTMLElement.prototype, 'onpropertychange', {
            get() { return handlers.has(this) ? handlers.get(this) : null; },
            set(handler) {
                if (typeof handler === 'function')
                    handlers.set(this, handler);
                else
                    handlers.delete(this);
            },
        });
        const attachEvent = Element.prototype.attachEvent;
        if (typeof attachEvent === 'function') {
            defineValue(Element.prototype, 'attachEvent', function (name, handler) {
                if (/^(on)?propertychange$/i.test(String(name)))
                    listening.add(this);
                return attachEvent.apply(this, arguments);
            });
        }

        // Property setters tell of their change at once.
        function tellOnSet(prototype, name, propertyName) {
            const original = Object.getOwnPropertyDescriptor(prototype, name);
            if (!original || !original.set)
                return;
            define(prototype, name, {
                get: original.get,
                set(value) {
                    const before = listens(this) ? original.get.call(this) : undefined;
                    original.set.call(this, value);
                    if (before !== undefined && original.get.call(this) !== before)
                        firePropertyChange(this, propertyName || name);
                },
            });
        }
        for (const field of [HTMLInputElement.prototype, HTMLTextAreaElement.prototype, HTMLSelectElement.prototype])
            tellOnSet(field, 'value');
        tellOnSet(HTMLInputElement.prototype, 'checked');
        tellOnSet(HTMLSelectElement.prototype, 'selectedIndex');
        tellOnSet(HTMLElement.prototype, 'innerText');
        tellOnSet(Element.prototype, 'innerHTML');

        // What the reader types or ticks.
        document.addEventListener('input', event => {
            const field = event.target;
            if (field.nodeType === 1 && listens(field))
                firePropertyChange(field, /^(checkbox|radio)$/i.test(field.type) ? 'checked' : 'value');
        }, true);
    });

    guarded('window and document names', () => {
        defineValue(window, 'navigate', function navigate(url) {
            location.href = absoluteUrl(url);
        });
        define(document, 'frames', { get: () => window.frames });
        define(document, 'parentWindow', { get: () => window });
        defineValue(document, 'createStyleSheet', function createStyleSheet(url) {
            const style = makeElement('style');
            if (url)
                style.textContent = '@import url(' + cssString(absoluteUrl(url)) + ');';
            (document.head || document.documentElement).appendChild(style);
            return style.sheet;
        });
        define(CSSStyleSheet.prototype, 'cssText', {
            get() {
                return Array.from(this.cssRules, rule => rule.cssText).join('\n');
            },
            // The sheet stays the same object, as scripts keep it and add rules to it later.
            set(text) {
                const parsed = new CSSStyleSheet();
                parsed.replaceSync(String(text));
                while (this.cssRules.length)
                    this.deleteRule(0);
                for (const rule of Array.from(parsed.cssRules))
                    this.insertRule(rule.cssText, this.cssRules.length);
            },
        });
    });

