    // ---------------------------------------------------------------------------------------
    // document.all as the old engine had it: truthy and callable, with tags() and item().

    guarded('document.all', () => {
        function byName(name) {
            return element => element.id === name || element.getAttribute('name') === name;
        }

        // elements() gives the members; find(name) the members with that id or name.
        function collection(elements, find) {
            function named(name) {
                const found = find(String(name));
                return found.length === 0 ? null
                    : found.length === 1 ? found[0]
                    : staticCollection(Array.from(found));
            }
            const methods = {
                item(nameOrIndex, index) {
                    if (typeof nameOrIndex === 'number')
                        return elements()[nameOrIndex] || null;
                    const found = named(nameOrIndex);
                    if (index === undefined || found === null || found.nodeType)
                        return index === undefined || index === 0 ? found : null;
                    return found.item(index);
                },
                namedItem: named,
                tags(tag) {
                    const name = String(tag).toLowerCase();
                    return staticCollection(Array.prototype.filter.call(
                        elements(), element => element.localName === name));
                },
                toString: () => '[object HTMLCollection]',
            };
            return new Proxy(() => {}, {
                apply: (target, self, args) => methods.item.apply(null, args),
                get(target, key) {
                    if (key === Symbol.iterator)
                        return () => Array.prototype[Symbol.iterator].call(elements());
                    if (typeof key === 'symbol')
                        return undefined;
                    if (key === 'length')
                        return elements().length;
                    if (Object.prototype.hasOwnProperty.call(methods, key))
                        return methods[key];
                    if (/^\d+$/.test(key))
                        return elements()[key];
                    const found = named(key);
                    return found === null ? undefined : found;
                },
                has: (target, key) => typeof key === 'string' &&
                    (key === 'length' || key in methods || /^\d+$/.test(key) ||
                     find(key).length > 0),
            });
        }

        function staticCollection(list) {
            return collection(() => list, name => list.filter(byName(name)));
        }

        function descendantsOf(root) {
            return collection(() => root.getElementsByTagName('*'),
                              name => root.querySelectorAll(
                                  '[id="' + CSS.escape(name) + '"],[name="' + CSS.escape(name) + '"]'));
        }

        const documentAll = descendantsOf(document);
        define(document, 'all', { get: () => documentAll });

        // The old engine's collections all had tags(): an outline's children.tags("DIV").
        defineValue(HTMLCollection.prototype, 'tags', function tags(tag) {
            const name = String(tag).toLowerCase();
            return staticCollection(Array.prototype.filter.call(
                this, element => element.localName === name));
        });

        const elementAll = new WeakMap();
        define(Element.prototype, 'all', {
            get() {
                if (!elementAll.has(this))
                    elementAll.set(this, descendantsOf(this));
                return elementAll.get(this);
            },
        });
    });

