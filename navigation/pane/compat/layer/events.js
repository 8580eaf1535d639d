    // ---------------------------------------------------------------------------------------
    // Events: attachEvent, detachEvent, fireEvent, createEventObject.

    guarded('events', () => {
        const attached = new WeakMap(); // target -> Map(type -> Map(handler -> listener))
        const mouseTypes = /^(click|dblclick|contextmenu|mouse\w+)$/;
        const keyTypes = /^key/;
        const quietTypes = /^(focus|blur|load|unload|mouseenter|mouseleave|scroll|resize)$/;

        function typeOf(name) {
            return String(name).replace(/^on/i, '').toLowerCase();
        }

        function listenersOf(target, type) {
            let byType = attached.get(target);
            if (!byType)
                attached.set(target, (byType = new Map()));
            if (!byType.has(type))
                byType.set(type, new Map());
            return byType.get(type);
        }

        function attachEvent(name, handler) {
            if (typeof handler !== 'function')
                return false;
            const type = typeOf(name);
            const listeners = listenersOf(this, type);
            if (!listeners.has(handler)) {
                // The old engine called these with the window as this, and honoured false.
                const listener = event => {
                    if (handler.call(window, event) === false)
                        event.preventDefault();
                };
                listeners.set(handler, listener);
                this.addEventListener(type, listener);
            }
            return true;
        }

        function detachEvent(name, handler) {
            const type = typeOf(name);
            const listeners = listenersOf(this, type);
            const listener = listeners.get(handler);
            if (listener) {
                this.removeEventListener(type, listener);
                listeners.delete(handler);
            }
        }

        function fireEvent(name, template) {
            const type = typeOf(name);
            const init = Object.assign({}, template, {
                bubbles: !quietTypes.test(type),
                cancelable: true,
            });
            const event = mouseTypes.test(type) ? new MouseEvent(type, init)
                : keyTypes.test(type) ? new KeyboardEvent(type, init)
                : new Event(type, init);
            copyEventFields(event, template);
            return this.dispatchEvent(event);
        }

        for (const target of [Element.prototype, Document.prototype, window]) {
            defineValue(target, 'attachEvent', attachEvent);
            defineValue(target, 'detachEvent', detachEvent);
            defineValue(target, 'fireEvent', fireEvent);
        }
        defineValue(Document.prototype, 'createEventObject', function createEventObject(from) {
            const copy = {};
            if (from) {
                for (const name of eventFields)
                    copy[name] = from[name];
            }
            return copy;
        });
    });

    // The old engine's event.button: the buttons held (1 left, 2 right, 4 middle) in mousedown,
    // mousemove and mouseup (there with the one let go), and 0 in its other mouse events; so old
    // drag code, which moves while the left button is held, drags. Events the page makes, and
    // the pointer events the Flash emulator reads, keep today's value.
    guarded('event.button', () => {
        const nativeButton = Object.getOwnPropertyDescriptor(MouseEvent.prototype, 'button').get;
        const nativeButtons = Object.getOwnPropertyDescriptor(MouseEvent.prototype, 'buttons').get;
        const bitOf = [1, 4, 2];
        const held = /^mouse(down|move)$/;
        const none =
            /^(click|dblclick|contextmenu|mouseover|mouseout|mouseenter|mouseleave|mousewheel)$/;
        define(MouseEvent.prototype, 'button', {
            get() {
                const button = nativeButton.call(this);
                if (!this.isTrusted)
                    return button;
                if (held.test(this.type))
                    return nativeButtons.call(this);
                if (this.type === 'mouseup')
                    return nativeButtons.call(this) | (bitOf[button] || 0);
                return none.test(this.type) ? 0 : button;
            },
        });
    });
