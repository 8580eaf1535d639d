    // ---------------------------------------------------------------------------------------
    // Attributes as properties: the old engine gave an element each attribute of its markup that
    // it has no property for as a property of that name (<span speed="50">: span.speed, as
    // FrontPage's rollovers and .htc behaviours read them), kept in step with the attribute
    // both ways. A lookup on a node reaches this only when nothing of the node's own kind has
    // the name, so it costs nothing before then; event handlers' names stay today's.

    guarded('attributes as properties', () => {
        const hasAttribute = Element.prototype.hasAttribute;
        const getAttribute = Element.prototype.getAttribute;
        const setAttribute = Element.prototype.setAttribute;
        const above = Object.getPrototypeOf(Node.prototype);
        const setValues = new WeakMap(); // element -> Map(name -> { value, text }) set by scripts

        function isAttributeProperty(receiver, key) {
            if (typeof key !== 'string' || key in above || /^on/i.test(key) ||
                !(receiver instanceof HTMLElement))
                return false;
            // A prototype of elements (a custom element's class) is no element of its own.
            try {
                return hasAttribute.call(receiver, key);
            } catch (notAnElement) {
                return false;
            }
        }

        // What a script set reads back as it was (a number stays a number) for as long as the
        // attribute holds its text.
        function valueOf(element, key) {
            const text = getAttribute.call(element, key);
            const set = setValues.has(element) && setValues.get(element).get(key.toLowerCase());
            return set && set.text === text ? set.value : text;
        }

        function store(element, key, value) {
            const text = String(value);
            setAttribute.call(element, key, text);
            if (!setValues.has(element))
                setValues.set(element, new Map());
            setValues.get(element).set(key.toLowerCase(), { value, text });
        }

        Object.setPrototypeOf(Node.prototype, new Proxy(above, {
            getPrototypeOf: target => target,
            get(target, key, receiver) {
                return isAttributeProperty(receiver, key) ? valueOf(receiver, key)
                    : Reflect.get(target, key, receiver);
            },
            set(target, key, value, receiver) {
                if (!isAttributeProperty(receiver, key))
                    return Reflect.set(target, key, value, receiver);
                store(receiver, key, value);
                return true;
            },
        }));
    });
