// The old engine's objects and answers, for pages written for Internet Explorer 6-9 (whose
// control showed them in its IE 7 document mode). The program puts this script first in every
// frame of an old-engine page; modern pages never see it.
//
// Each part below stands on its own: one that fails leaves the others and the page running.
// Nothing here reaches beyond the page's own reach: every read is an XMLHttpRequest relative to
// the page, which the program confines to the course or archive.
(function () {
    'use strict';

    // Safe to run twice in the same document.
    const installedMark = Symbol.for('zeran-old-engine');
    if (window[installedMark])
        return;
    Object.defineProperty(window, installedMark, { value: true });

    // ---------------------------------------------------------------------------------------
    // Helpers

    function guarded(what, action) {
        try {
            return action();
        } catch (error) {
            console.warn('zeran-old-engine: ' + what + ': ' + error);
            return undefined;
        }
    }

    function define(target, name, descriptor) {
        Object.defineProperty(target, name, Object.assign({ configurable: true }, descriptor));
    }

    function defineValue(target, name, value) {
        define(target, name, { value: value, writable: true });
    }

    // The page may replace document.createElement (below we do too); the layer keeps its own.
    const createElement = Document.prototype.createElement;
    function makeElement(tag) {
        return createElement.call(document, tag);
    }

    function absoluteUrl(url, base) {
        return new URL(String(url), base || document.baseURI).href;
    }

    // The program hands CSS values over as CSS strings (see the style sheet rewriting).
    function cssStringValue(raw) {
        const text = String(raw).trim();
        const quote = text.charAt(0);
        if (quote !== '"' && quote !== "'")
            return text;
        let value = '';
        for (let i = 1; i < text.length && text[i] !== quote; ++i) {
            if (text[i] !== '\\') {
                value += text[i];
                continue;
            }
            const hex = /^[0-9a-fA-F]{1,6} ?/.exec(text.slice(i + 1));
            if (hex) {
                value += String.fromCodePoint(parseInt(hex[0], 16));
                i += hex[0].length;
            } else {
                value += text[++i] || '';
            }
        }
        return value;
    }

    function cssString(value) {
        return '"' + String(value).replace(/[\\"]/g, '\\$&').replace(/\n/g, '\\a ') + '"';
    }

    // The page's events run their inline handler inside dispatch, so window.event is set there.
    function fireOwnEvent(target, type, template) {
        const event = new Event(type, { bubbles: false, cancelable: true });
        copyEventFields(event, template);
        const handlerName = 'on' + type;
        if (!(handlerName in HTMLElement.prototype)) {
            const runInline = () => {
                const handler = typeof target[handlerName] === 'function'
                    ? target[handlerName]
                    : target.getAttribute && target.getAttribute(handlerName) &&
                      Function('event', target.getAttribute(handlerName));
                if (handler)
                    handler.call(target, event);
            };
            target.addEventListener(type, runInline, { once: true });
        }
        return target.dispatchEvent(event);
    }

    const eventFields = ['button', 'clientX', 'clientY', 'screenX', 'screenY', 'offsetX',
                         'offsetY', 'x', 'y', 'keyCode', 'altKey', 'ctrlKey', 'shiftKey'];

    function copyEventFields(event, template) {
        if (!template)
            return;
        for (const name of Object.keys(template)) {
            if (name !== 'type' && event[name] !== template[name])
                guarded('event field ' + name, () => defineValue(event, name, template[name]));
        }
    }

    // ---------------------------------------------------------------------------------------
    // Sniffing: pages ask who we are and take the branch written for the old engine.

    guarded('sniffing', () => {
        const appVersion = '4.0 (compatible; MSIE 7.0; Windows NT 5.1)';
        const answers = {
            appName: 'Microsoft Internet Explorer',
            appVersion: appVersion,
            userAgent: 'Mozilla/' + appVersion,
            userLanguage: 'ru',
            browserLanguage: 'ru',
            systemLanguage: 'ru',
        };
        for (const name of Object.keys(answers))
            define(navigator, name, { get: () => answers[name] });
        define(document, 'documentMode', { get: () => 7 });
    });

    // Error handlers of that time show the error's description.
    guarded('Error.description', () => {
        define(Error.prototype, 'description', {
            get() { return this.message; },
            set(value) { defineValue(this, 'description', value); },
        });
    });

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

        const elementAll = new WeakMap();
        define(Element.prototype, 'all', {
            get() {
                if (!elementAll.has(this))
                    elementAll.set(this, descendantsOf(this));
                return elementAll.get(this);
            },
        });
    });

    // ---------------------------------------------------------------------------------------
    // document.createElement("<input type='radio' name='q1'>"): the old engine's HTML form.

    guarded('createElement', () => {
        defineValue(Document.prototype, 'createElement', function (tag) {
            if (typeof tag === 'string' && /^\s*</.test(tag)) {
                const box = createElement.call(this, 'div');
                box.innerHTML = tag;
                const element = box.firstElementChild;
                if (element)
                    return box.removeChild(element);
            }
            return createElement.apply(this, arguments);
        });
    });

    // ---------------------------------------------------------------------------------------
    // Styles: currentStyle, runtimeStyle, pixel* and pos*.

    guarded('styles', () => {
        define(Element.prototype, 'currentStyle', { get() { return getComputedStyle(this); } });
        define(Element.prototype, 'runtimeStyle', { get() { return this.style; } });

        const pixelsPer = { px: 1, pt: 96 / 72, pc: 16, in: 96, cm: 96 / 2.54, mm: 96 / 25.4 };
        const sides = ['left', 'top', 'width', 'height', 'right', 'bottom'];
        const proto = CSSStyleDeclaration.prototype;
        for (const side of sides) {
            const suffix = side.charAt(0).toUpperCase() + side.slice(1);
            define(proto, 'pixel' + suffix, {
                get() {
                    const match = /^(-?[\d.]+)([a-z]*)$/.exec(this.getPropertyValue(side).trim());
                    return match ? Math.round(parseFloat(match[1]) * (pixelsPer[match[2] || 'px'] || 1)) : 0;
                },
                set(value) { this.setProperty(side, Math.round(value) + 'px'); },
            });
            define(proto, 'pos' + suffix, {
                get() { return parseFloat(this.getPropertyValue(side)) || 0; },
                set(value) {
                    const unit = /[a-z%]+$/.exec(this.getPropertyValue(side).trim());
                    this.setProperty(side, value + (unit ? unit[0] : 'px'));
                },
            });
        }
    });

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

    // ---------------------------------------------------------------------------------------
    // XML: the DOM documents and XMLHTTP objects of MSXML, and the nodes' text, xml and select*.

    const xmlParseFailed = -1072896659;
    const xmlNotFound = -2146697210;

    function isXmlNode(node) {
        const owner = node.nodeType === 9 ? node : node.ownerDocument;
        return owner instanceof XMLDocument;
    }

    function noParseError() {
        return { errorCode: 0, reason: '', srcText: '', line: 0, linepos: 0, url: '' };
    }

    // MSXML dropped whitespace-only text unless told to keep it; old scripts count on it.
    function dropWhitespace(node) {
        for (const child of Array.from(node.childNodes)) {
            if (child.nodeType === 3 && !/\S/.test(child.data))
                node.removeChild(child);
            else if (child.nodeType === 1 && child.getAttribute('xml:space') !== 'preserve')
                dropWhitespace(child);
        }
    }

    function setReadyState(xmlDocument, state) {
        xmlDocument.readyState = state;
        xmlDocument.dispatchEvent(new Event('readystatechange'));
    }

    // Fills xmlDocument from text; true when the text was well-formed XML.
    function fillXmlDocument(xmlDocument, text, url) {
        while (xmlDocument.firstChild)
            xmlDocument.removeChild(xmlDocument.firstChild);
        const parsed = new DOMParser().parseFromString(String(text), 'text/xml');
        const failure = parsed.getElementsByTagNameNS('http://www.w3.org/1999/xhtml', 'parsererror')[0];
        if (failure || !parsed.documentElement) {
            const detail = failure && failure.querySelector('div');
            xmlDocument.parseError = Object.assign(noParseError(), {
                errorCode: xmlParseFailed,
                reason: (detail || failure || { textContent: 'empty document' }).textContent.trim(),
                url: url || '',
            });
            return false;
        }
        for (const child of Array.from(parsed.childNodes))
            xmlDocument.appendChild(xmlDocument.importNode(child, true));
        if (!xmlDocument.preserveWhiteSpace)
            dropWhitespace(xmlDocument);
        xmlDocument.parseError = noParseError();
        return true;
    }

    function newXmlDocument() {
        const xmlDocument = document.implementation.createDocument(null, null, null);
        const properties = new Map();
        Object.assign(xmlDocument, {
            async: true,
            validateOnParse: true,
            resolveExternals: true,
            preserveWhiteSpace: false,
            parseError: noParseError(),
        });
        defineValue(xmlDocument, 'readyState', 4);
        defineValue(xmlDocument, 'loadXML', function loadXML(text) {
            const loaded = fillXmlDocument(xmlDocument, text, '');
            setReadyState(xmlDocument, 4);
            return loaded;
        });
        defineValue(xmlDocument, 'load', function load(url) {
            const address = absoluteUrl(url);
            const request = new XMLHttpRequest();
            const finish = () => {
                const arrived = request.status === 200 || (request.status === 0 && request.responseText);
                const loaded = arrived ? fillXmlDocument(xmlDocument, request.responseText, address)
                                       : notFound(address);
                setReadyState(xmlDocument, 4);
                return loaded;
            };
            const notFound = where => {
                xmlDocument.parseError = Object.assign(noParseError(), {
                    errorCode: xmlNotFound,
                    reason: 'The system cannot locate the object specified.',
                    url: where,
                });
                return false;
            };
            setReadyState(xmlDocument, 1);
            request.open('GET', address, Boolean(xmlDocument.async));
            request.overrideMimeType('text/xml');
            if (xmlDocument.async) {
                request.onloadend = finish;
                request.send();
                return true;
            }
            try {
                request.send();
            } catch (refused) {
                notFound(address);
                setReadyState(xmlDocument, 4);
                return false;
            }
            return finish();
        });
        defineValue(xmlDocument, 'setProperty', (name, value) => properties.set(String(name), value));
        defineValue(xmlDocument, 'getProperty', name => properties.get(String(name)));
        defineValue(xmlDocument, 'createNode', (type, name, namespace) => {
            const kind = typeof type === 'number' ? type : { element: 1, text: 3, comment: 8 }[type];
            if (kind === 3)
                return xmlDocument.createTextNode('');
            if (kind === 8)
                return xmlDocument.createComment('');
            return xmlDocument.createElementNS(namespace || null, name);
        });
        return xmlDocument;
    }

    function newXmlHttp() {
        const request = new XMLHttpRequest();
        let parsedText = null;
        let parsed = null;
        // MSXML gave a DOM document whatever the type the server named.
        define(request, 'responseXML', {
            get() {
                const text = request.readyState === 4 ? request.responseText : '';
                if (text !== parsedText) {
                    parsedText = text;
                    parsed = newXmlDocument();
                    if (text)
                        fillXmlDocument(parsed, text, request.responseURL);
                }
                return parsed;
            },
        });
        return request;
    }

    function selectionNamespaces(owner) {
        const declared = owner.getProperty && owner.getProperty('SelectionNamespaces');
        if (!declared)
            return null;
        const namespaces = {};
        const pattern = /xmlns:([\w.-]+)\s*=\s*['"]([^'"]*)['"]/g;
        let match;
        while ((match = pattern.exec(declared)))
            namespaces[match[1]] = match[2];
        return prefix => namespaces[prefix] || null;
    }

    // An XML data island stands for its document.
    const islandDocuments = new WeakMap();
    function contextOf(node) {
        return node.localName === 'xml' && node.namespaceURI === 'http://www.w3.org/1999/xhtml'
            ? islandDocument(node) : node;
    }

    function selectNodes(expression) {
        const context = contextOf(this);
        const owner = context.nodeType === 9 ? context : context.ownerDocument;
        const result = owner.evaluate(String(expression), context, selectionNamespaces(owner),
                                      XPathResult.ORDERED_NODE_SNAPSHOT_TYPE, null);
        const nodes = [];
        for (let i = 0; i < result.snapshotLength; ++i)
            nodes.push(result.snapshotItem(i));
        let next = 0;
        return Object.assign(nodes, {
            item: i => nodes[i] || null,
            nextNode: () => nodes[next++] || null,
            reset: () => { next = 0; },
        });
    }

    guarded('XML nodes', () => {
        defineValue(Node.prototype, 'selectNodes', selectNodes);
        defineValue(Node.prototype, 'selectSingleNode', function selectSingleNode(expression) {
            return selectNodes.call(this, expression)[0] || null;
        });
        // text and xml belong to XML nodes; HTML nodes keep whatever they had.
        define(Node.prototype, 'text', {
            get() {
                if (!isXmlNode(this))
                    return undefined;
                const node = this.nodeType === 9 ? this.documentElement : this;
                return node ? node.textContent.trim() : '';
            },
            set(value) {
                if (isXmlNode(this))
                    this.textContent = value;
                else
                    defineValue(this, 'text', value);
            },
        });
        define(Node.prototype, 'xml', {
            get() {
                const node = contextOf(this);
                return isXmlNode(node) ? new XMLSerializer().serializeToString(node) : undefined;
            },
        });
    });

    guarded('ActiveXObject', () => {
        const documentNames = /^(microsoft\.xmldom|msxml2?\.(freethreaded)?domdocument(\.\d\.0)?)$/i;
        const requestNames = /^(microsoft\.xmlhttp|msxml2\.(server)?xmlhttp(\.\d\.0)?)$/i;
        defineValue(window, 'ActiveXObject', function ActiveXObject(name) {
            if (documentNames.test(name))
                return newXmlDocument();
            if (requestNames.test(name))
                return newXmlHttp();
            const error = new Error("Automation server can't create object");
            error.number = -2146827859;
            throw error;
        });
    });

    // ---------------------------------------------------------------------------------------
    // XML data islands: <xml id=...> hidden, with its XMLDocument. The program keeps the raw
    // XML in a script element inside the island; an island with src= is read from there.

    function islandDocument(island) {
        if (!islandDocuments.has(island)) {
            const xmlDocument = newXmlDocument();
            islandDocuments.set(island, xmlDocument);
            const src = island.getAttribute('src');
            if (src) {
                xmlDocument.async = false;
                xmlDocument.load(src);
            } else {
                const raw = island.querySelector('script[type="text/x-zeran-xml"]');
                xmlDocument.loadXML(raw ? raw.text.trim() : '');
            }
        }
        return islandDocuments.get(island);
    }

    guarded('data islands', () => {
        const islandOnly = read => ({
            get() {
                return this.localName === 'xml' ? read(islandDocument(this)) : undefined;
            },
        });
        define(HTMLUnknownElement.prototype, 'XMLDocument', islandOnly(xml => xml));
        define(HTMLUnknownElement.prototype, 'documentElement', islandOnly(xml => xml.documentElement));
        define(HTMLUnknownElement.prototype, 'parseError', islandOnly(xml => xml.parseError));
    });

    // ---------------------------------------------------------------------------------------
    // Windows: modal dialogs, pop-ups, execScript, clipboard, favourites, selection, navigate.

    function jsonOf(value) {
        try {
            return JSON.stringify(value === undefined ? null : value) || 'null';
        } catch (cyclic) {
            return 'null';
        }
    }

    // The program opens the dialog and answers this request when the reader closes it.
    function modalRequest(url, args, features, synchronous) {
        const request = new XMLHttpRequest();
        const query = 'url=' + encodeURIComponent(absoluteUrl(url)) +
            '&features=' + encodeURIComponent(features === undefined || features === null ? '' : String(features)) +
            '&args=' + encodeURIComponent(jsonOf(args));
        request.open('GET', new URL('/.zeran-layer/modal?' + query, location.href).href, !synchronous);
        request.send();
        return request;
    }

    guarded('showModalDialog', () => {
        defineValue(window, 'showModalDialog', function showModalDialog(url, args, features) {
            try {
                const request = modalRequest(url, args, features, true);
                return request.status === 200 ? JSON.parse(request.responseText).returnValue : undefined;
            } catch (refused) {
                return undefined;
            }
        });
        // A modeless dialog lets its caller run on; its return value never reaches it.
        defineValue(window, 'showModelessDialog', function showModelessDialog(url, args, features) {
            guarded('showModelessDialog', () => modalRequest(url, args, features, false));
            return null;
        });
    });

    guarded('createPopup', () => {
        defineValue(window, 'createPopup', function createPopup() {
            const frame = makeElement('iframe');
            frame.setAttribute('style', 'position:absolute;display:none;margin:0;border:0;' +
                'padding:0;background:white;z-index:2147483647');
            (document.body || document.documentElement).appendChild(frame);
            const popup = {
                get document() { return frame.contentDocument; },
                get isOpen() { return frame.style.display !== 'none'; },
                show(x, y, width, height, anchor) {
                    // Relative to the element, or to the screen without one.
                    const origin = anchor && anchor.getBoundingClientRect
                        ? anchor.getBoundingClientRect()
                        : { left: -window.screenLeft, top: -window.screenTop };
                    Object.assign(frame.style, {
                        left: origin.left + window.scrollX + x + 'px',
                        top: origin.top + window.scrollY + y + 'px',
                        width: width + 'px',
                        height: height + 'px',
                        display: 'block',
                    });
                },
                hide() { frame.style.display = 'none'; },
            };
            document.addEventListener('mousedown', event => {
                if (event.target !== frame)
                    popup.hide();
            }, true);
            return popup;
        });
    });

    guarded('execScript', () => {
        defineValue(window, 'execScript', function execScript(code, language) {
            if (language === undefined || /^(javascript|jscript|ecmascript)$/i.test(language))
                (0, eval)(String(code));
            return null;
        });
    });

    guarded('clipboardData', () => {
        // Kept in the page's memory, never on the system clipboard.
        const formats = new Map();
        const key = format => String(format).toLowerCase();
        defineValue(window, 'clipboardData', {
            setData(format, data) {
                formats.set(key(format), String(data));
                return true;
            },
            getData(format) {
                return formats.has(key(format)) ? formats.get(key(format)) : null;
            },
            clearData(format) {
                if (format === undefined)
                    formats.clear();
                else
                    formats.delete(key(format));
                return true;
            },
        });
    });

    guarded('external', () => {
        // Adding a favourite did nothing a reader of the course book needs.
        const nothing = function () {};
        for (const name of ['AddFavorite', 'addFavorite'])
            defineValue(window.external, name, nothing);
    });

    // ---------------------------------------------------------------------------------------
    // Text ranges: document.selection.createRange() and createTextRange() on the body and on
    // text fields. A range over the document stands on a DOM Range; one inside a field on the
    // field's value, as the field's text lies in no node a script can reach.

    // The text a range holds is what the reader sees: no script, style sheet or data island.
    const unseenText = /^(script|style|noscript|template|xml|textarea|select)$/;

    function textNodesIn(root) {
        const walker = document.createTreeWalker(root, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT, {
            acceptNode: node => node.nodeType === 3 ? NodeFilter.FILTER_ACCEPT
                : unseenText.test(node.localName) ? NodeFilter.FILTER_REJECT : NodeFilter.FILTER_SKIP,
        });
        const nodes = [];
        while (walker.nextNode())
            nodes.push(walker.currentNode);
        return nodes;
    }

    function textRoot() {
        return document.body || document.documentElement;
    }

    // The text of the root with each text node's place in it, between two boundary points.
    function textBetween(scope) {
        const pieces = [];
        let text = '';
        for (const node of textNodesIn(textRoot())) {
            if (!scope.intersectsNode(node))
                continue;
            const start = node === scope.startContainer ? scope.startOffset : 0;
            const end = node === scope.endContainer ? scope.endOffset : node.length;
            pieces.push({ node: node, from: start, at: text.length, length: end - start });
            text += node.data.slice(start, end);
        }
        return { text: text, pieces: pieces };
    }

    function wholeText() {
        const scope = document.createRange();
        scope.selectNodeContents(textRoot());
        return scope;
    }

    // The boundary point at a character position of textBetween's text; an end point keeps to
    // the node before, a start point moves on to the next.
    function pointAt(found, position, isEnd) {
        for (const piece of found.pieces) {
            const beyond = isEnd ? position <= piece.at + piece.length : position < piece.at + piece.length;
            if (beyond)
                return [piece.node, piece.from + Math.max(0, position - piece.at)];
        }
        const last = found.pieces[found.pieces.length - 1];
        return last ? [last.node, last.from + last.length] : [textRoot(), textRoot().childNodes.length];
    }

    function characterPosition(container, offset) {
        const before = wholeText();
        before.setEnd(container, offset);
        return textBetween(before).text.length;
    }

    function escapedHtml(text) {
        const box = makeElement('div');
        box.textContent = text;
        return box.innerHTML;
    }

    // findText's flags: 2 whole words, 4 match case. A space in what is sought stands for any
    // run of white space in the text, as the source's line breaks showed as spaces.
    function findIn(text, wanted, backward, flags) {
        const words = String(wanted).trim().split(/\s+/).filter(Boolean);
        if (!words.length)
            return null;
        const edge = (flags & 2) !== 0 ? ['(?<![\\p{L}\\p{N}_])', '(?![\\p{L}\\p{N}_])'] : ['', ''];
        const pattern = new RegExp(edge[0] + words.map(word => word.replace(/[.*+?^${}()|[\]\\]/g, '\\$&'))
            .join('\\s+') + edge[1], 'gu' + ((flags & 4) !== 0 ? '' : 'i'));
        let found = null;
        let match;
        while ((match = pattern.exec(text))) {
            found = { index: match.index, length: match[0].length };
            if (!backward)
                break;
        }
        return found;
    }

    // "StartToEnd": this range's start against the other's end (the DOM names it the other way).
    const endPoints = {
        starttostart: [Range.START_TO_START, 'start', 'start'],
        starttoend: [Range.END_TO_START, 'start', 'end'],
        endtostart: [Range.START_TO_END, 'end', 'start'],
        endtoend: [Range.END_TO_END, 'end', 'end'],
    };

    function endPoint(how) {
        const found = endPoints[String(how).toLowerCase()];
        if (!found)
            throw new TypeError('Invalid argument.');
        return found;
    }

    // What stands behind each range the layer made: a DOM Range, or a field's bounds.
    const domRanges = new WeakMap();
    const fieldBounds = new WeakMap();

    function domRangeOf(textRange) {
        const range = domRanges.get(textRange);
        if (!range)
            throw new TypeError('Invalid argument.');
        return range;
    }

    function boundsOf(textRange) {
        const bounds = fieldBounds.get(textRange);
        if (!bounds)
            throw new TypeError('Invalid argument.');
        return bounds;
    }

    function documentTextRange(range) {
        const textRange = {
            get text() {
                const element = range.startContainer;
                if (element.nodeType === 1 && element === range.endContainer && range.startOffset === 0 &&
                    range.endOffset === element.childNodes.length && element.innerText !== undefined)
                    return element.innerText;
                return textBetween(range).text;
            },
            set text(value) {
                range.deleteContents();
                range.insertNode(document.createTextNode(String(value)));
            },
            get htmlText() {
                const box = makeElement('div');
                box.appendChild(range.cloneContents());
                return box.innerHTML;
            },
            get boundingLeft() { return range.getBoundingClientRect().left; },
            get boundingTop() { return range.getBoundingClientRect().top; },
            get boundingWidth() { return range.getBoundingClientRect().width; },
            get boundingHeight() { return range.getBoundingClientRect().height; },
            parentElement() {
                const node = range.commonAncestorContainer;
                return node.nodeType === 1 ? node : node.parentElement;
            },
            select() {
                window.getSelection().removeAllRanges();
                window.getSelection().addRange(range.cloneRange());
            },
            scrollIntoView(alignToTop) {
                const element = textRange.parentElement();
                if (element)
                    element.scrollIntoView(alignToTop !== false);
            },
            moveToElementText(element) {
                range.selectNodeContents(element);
            },
            collapse(toStart) {
                range.collapse(toStart !== false);
            },
            duplicate: () => documentTextRange(range.cloneRange()),
            // Forward from the range's start to its end, or on to the end when it is collapsed;
            // backward (a negative count) from its end to the beginning.
            findText(search, count, flags) {
                const backward = Number(count) < 0;
                const scope = wholeText();
                if (backward)
                    scope.setEnd(range.collapsed ? range.startContainer : range.endContainer,
                                 range.collapsed ? range.startOffset : range.endOffset);
                else {
                    scope.setStart(range.startContainer, range.startOffset);
                    if (!range.collapsed)
                        scope.setEnd(range.endContainer, range.endOffset);
                }
                const found = textBetween(scope);
                const match = findIn(found.text, search, backward, Number(flags) || 0);
                if (!match)
                    return false;
                range.setStart(...pointAt(found, match.index, false));
                range.setEnd(...pointAt(found, match.index + match.length, true));
                return true;
            },
            pasteHTML(html) {
                range.deleteContents();
                const fragment = range.createContextualFragment(String(html));
                const last = fragment.lastChild;
                range.insertNode(fragment);
                if (last)
                    range.setStartAfter(last);
                range.collapse(true);
            },
            move(unit, count) {
                range.collapse(true);
                const steps = moveDocumentPoint(range, 'start', unit, count);
                range.collapse(true);
                return steps;
            },
            moveStart: (unit, count) => moveDocumentPoint(range, 'start', unit, count),
            moveEnd: (unit, count) => moveDocumentPoint(range, 'end', unit, count),
            expand(unit) {
                if (String(unit).toLowerCase() !== 'textedit')
                    return false;
                range.selectNodeContents(textRoot());
                return true;
            },
            compareEndPoints(how, other) {
                return range.compareBoundaryPoints(endPoint(how)[0], domRangeOf(other));
            },
            setEndPoint(how, other) {
                const [, mine, theirs] = endPoint(how);
                const source = domRangeOf(other);
                const container = theirs === 'start' ? source.startContainer : source.endContainer;
                const offset = theirs === 'start' ? source.startOffset : source.endOffset;
                if (mine === 'start')
                    range.setStart(container, offset);
                else
                    range.setEnd(container, offset);
            },
            isEqual: other => range.compareBoundaryPoints(Range.START_TO_START, domRangeOf(other)) === 0 &&
                range.compareBoundaryPoints(Range.END_TO_END, domRangeOf(other)) === 0,
            inRange: other => range.compareBoundaryPoints(Range.START_TO_START, domRangeOf(other)) <= 0 &&
                range.compareBoundaryPoints(Range.END_TO_END, domRangeOf(other)) >= 0,
        };
        domRanges.set(textRange, range);
        return textRange;
    }

    // Moves one end by characters (or to the very beginning or end: "textedit"); says how far.
    function moveDocumentPoint(range, end, unit, count) {
        const name = String(unit).toLowerCase();
        const steps = count === undefined ? 1 : Number(count) || 0;
        const container = end === 'start' ? range.startContainer : range.endContainer;
        const offset = end === 'start' ? range.startOffset : range.endOffset;
        const found = textBetween(wholeText());
        const from = characterPosition(container, offset);
        const to = name === 'textedit' ? (steps < 0 ? 0 : found.text.length)
            : name === 'character' ? Math.min(found.text.length, Math.max(0, from + steps)) : from;
        const point = pointAt(found, to, end === 'end');
        if (end === 'start')
            range.setStart(...point);
        else
            range.setEnd(...point);
        return name === 'textedit' ? Math.sign(to - from) : to - from;
    }

    function isTextField(element) {
        return Boolean(element) && (element.localName === 'textarea' ||
            (element.localName === 'input' && element.selectionStart !== null));
    }

    function fieldTextRange(field, start, end) {
        const length = () => field.value.length;
        const clamp = value => Math.min(length(), Math.max(0, value));
        const bounds = { start: clamp(start), end: clamp(end) };
        const moved = (name, unit, count) => {
            const steps = count === undefined ? 1 : Number(count) || 0;
            const kind = String(unit).toLowerCase();
            const before = bounds[name];
            bounds[name] = kind === 'textedit' ? (steps < 0 ? 0 : length())
                : kind === 'character' ? clamp(before + steps) : before;
            if (bounds.start > bounds.end)
                bounds[name === 'start' ? 'end' : 'start'] = bounds[name];
            return kind === 'textedit' ? Math.sign(bounds[name] - before) : bounds[name] - before;
        };
        const textRange = {
            get text() { return field.value.slice(bounds.start, bounds.end); },
            set text(value) {
                const text = String(value);
                field.setRangeText(text, bounds.start, bounds.end);
                bounds.end = bounds.start + text.length;
            },
            get htmlText() { return escapedHtml(textRange.text); },
            parentElement: () => field,
            select() {
                if (document.activeElement !== field)
                    field.focus();
                field.setSelectionRange(bounds.start, bounds.end);
            },
            scrollIntoView(alignToTop) { field.scrollIntoView(alignToTop !== false); },
            moveToElementText(element) {
                if (element === field) {
                    bounds.start = 0;
                    bounds.end = length();
                }
            },
            collapse(toStart) {
                if (toStart === false)
                    bounds.start = bounds.end;
                else
                    bounds.end = bounds.start;
            },
            duplicate: () => fieldTextRange(field, bounds.start, bounds.end),
            findText(search, count, flags) {
                const backward = Number(count) < 0;
                const scopeStart = backward ? 0 : bounds.start;
                const scopeEnd = backward ? (bounds.start === bounds.end ? bounds.start : bounds.end)
                    : bounds.start === bounds.end ? length() : bounds.end;
                const match = findIn(field.value.slice(scopeStart, scopeEnd), search, backward, Number(flags) || 0);
                if (!match)
                    return false;
                bounds.start = scopeStart + match.index;
                bounds.end = bounds.start + match.length;
                return true;
            },
            pasteHTML(html) {
                const box = makeElement('div');
                box.innerHTML = String(html);
                textRange.text = box.textContent;
                bounds.start = bounds.end;
            },
            move(unit, count) {
                textRange.collapse(true);
                const steps = moved('start', unit, count);
                bounds.end = bounds.start;
                return steps;
            },
            moveStart: (unit, count) => moved('start', unit, count),
            moveEnd: (unit, count) => moved('end', unit, count),
            expand(unit) {
                if (String(unit).toLowerCase() !== 'textedit')
                    return false;
                bounds.start = 0;
                bounds.end = length();
                return true;
            },
            compareEndPoints(how, other) {
                const [, mine, theirs] = endPoint(how);
                return Math.sign(bounds[mine] - boundsOf(other)[theirs]);
            },
            setEndPoint(how, other) {
                const [, mine, theirs] = endPoint(how);
                bounds[mine] = boundsOf(other)[theirs];
            },
            isEqual: other => bounds.start === boundsOf(other).start && bounds.end === boundsOf(other).end,
            inRange: other => bounds.start <= boundsOf(other).start && bounds.end >= boundsOf(other).end,
        };
        fieldBounds.set(textRange, bounds);
        return textRange;
    }

    guarded('document.selection', () => {
        const selection = () => window.getSelection();
        const activeField = () => (isTextField(document.activeElement) ? document.activeElement : null);
        function createRange() {
            const field = activeField();
            if (field)
                return fieldTextRange(field, field.selectionStart, field.selectionEnd);
            const current = selection();
            if (current.rangeCount)
                return documentTextRange(current.getRangeAt(0).cloneRange());
            const range = document.createRange();
            range.setStart(textRoot(), 0);
            return documentTextRange(range);
        }
        defineValue(document, 'selection', {
            get type() {
                const field = activeField();
                return (field ? field.selectionStart === field.selectionEnd : selection().isCollapsed) ? 'None' : 'Text';
            },
            createRange: createRange,
            empty() {
                const field = activeField();
                if (field)
                    field.setSelectionRange(field.selectionEnd, field.selectionEnd);
                selection().removeAllRanges();
            },
            clear() {
                const field = activeField();
                if (field)
                    field.setRangeText('');
                else
                    selection().deleteFromDocument();
            },
        });
    });

    guarded('createTextRange', () => {
        defineValue(HTMLBodyElement.prototype, 'createTextRange', function createTextRange() {
            const range = document.createRange();
            range.selectNodeContents(this);
            return documentTextRange(range);
        });
        for (const field of [HTMLInputElement.prototype, HTMLTextAreaElement.prototype]) {
            defineValue(field, 'createTextRange', function createTextRange() {
                return fieldTextRange(this, 0, this.value.length);
            });
        }
    });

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

    // ---------------------------------------------------------------------------------------
    // How old markup looks: islands and sound hidden, VML shapes laid out as boxes.

    guarded('old markup style', () => {
        const sheet = new CSSStyleSheet();
        sheet.replaceSync([
            'xml, bgsound { display: none !important; }',
            'v\\:rect, v\\:roundrect, v\\:oval, v\\:line, v\\:polyline, v\\:shape, v\\:group' +
                ' { display: inline-block; position: relative; }',
            'v\\:fill, v\\:stroke, v\\:path, v\\:shadow, v\\:imagedata, v\\:textpath,' +
                ' v\\:formulas, v\\:f, v\\:handles, v\\:h, v\\:lock, v\\:shapetype' +
                ' { display: none; }',
            'v\\:textbox { display: block; position: relative; padding: 0.05in 0.1in; }',
        ].join('\n'));
        document.adoptedStyleSheets = document.adoptedStyleSheets.concat(sheet);
    });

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
            attaches: tags('attach').map(tag => ({
                event: attribute(tag, 'event').toLowerCase(),
                handler: attribute(tag, 'onevent'),
                target: attribute(tag, 'for').toLowerCase(),
            })),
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
            const handle = () => guarded('behavior event ' + attach.event, () => run(attach.handler));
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

    // ---------------------------------------------------------------------------------------
    // VML: simple shapes drawn as inline SVG at the place and size their style gives.

    const svgNamespace = 'http://www.w3.org/2000/svg';
    const vmlShapes = 'v\\:rect, v\\:roundrect, v\\:oval, v\\:line, v\\:polyline, v\\:shape';
    const vmlEmptyParts = /^v:(fill|stroke|path|shadow|imagedata|textpath|formulas|f|handles|h|lock|extrusion|skew|callout)$/;
    const vmlParts = /^v:(fill|stroke|path|shadow|imagedata|textpath|formulas|handles|lock|extrusion|skew|callout|textbox)$/;
    const drawnShapes = new WeakSet();

    // Shapes and their parts were written as empty XML elements (<v:oval/>); the HTML parser
    // put what followed inside them. What is not a part of the shape goes back after it.
    function moveOutAfter(element, children) {
        let place = element;
        for (const child of children) {
            place.after(child);
            place = child;
        }
    }

    function unnest(shape) {
        for (const part of Array.from(shape.querySelectorAll('*'))) {
            if (vmlEmptyParts.test(part.localName) && part.firstChild)
                moveOutAfter(part, Array.from(part.childNodes));
        }
        moveOutAfter(shape, Array.from(shape.childNodes).filter(
            child => !(child.nodeType === 1 && vmlParts.test(child.localName))));
    }

    function vmlLength(text, fallback) {
        const match = /^\s*(-?[\d.]+)\s*([a-z]*)/i.exec(text || '');
        if (!match)
            return fallback;
        const perUnit = { pt: 96 / 72, in: 96, cm: 96 / 2.54, mm: 96 / 25.4, pc: 16, emu: 96 / 914400 };
        return parseFloat(match[1]) * (perUnit[match[2].toLowerCase()] || 1);
    }

    function vmlFraction(text, fallback) {
        if (!text)
            return fallback;
        const value = parseFloat(text);
        return /%$/.test(text) ? value / 100 : /f$/i.test(text) ? value / 65536 : value;
    }

    function vmlColor(text, fallback) {
        const color = String(text || '').replace(/\s*\[\d+\]\s*$/, '').trim();
        return color && CSS.supports('color', color) ? color : fallback;
    }

    function isOff(text) {
        return /^(f|false|0)$/i.test(String(text || '').trim());
    }

    function vmlPoints(text) {
        const numbers = String(text || '').split(/[\s,]+/).filter(Boolean).map(part => vmlLength(part, 0));
        const points = [];
        for (let i = 0; i + 1 < numbers.length; i += 2)
            points.push([numbers[i], numbers[i + 1]]);
        return points;
    }

    // VML path commands as SVG ones: m l c x e, and the relative t r v.
    function svgPath(vmlPath) {
        const commands = { m: 'M', l: 'L', c: 'C', x: 'Z', e: '', t: 'm', r: 'l', v: 'c', nf: '', ns: '' };
        return String(vmlPath).replace(/[a-z]+|-?[\d.]+/gi, token =>
            (/^[a-z]+$/i.test(token) ? (commands[token.toLowerCase()] || '') : token) + ' ')
            .replace(/,/g, ' ').replace(/\s+/g, ' ').trim();
    }

    function svgElement(name, attributes) {
        const element = document.createElementNS(svgNamespace, name);
        for (const key of Object.keys(attributes))
            element.setAttribute(key, attributes[key]);
        return element;
    }

    function paintOf(shape, svg) {
        const fill = shape.querySelector('v\\:fill');
        const stroke = shape.querySelector('v\\:stroke');
        const at = (element, name) => (element ? element.getAttribute(name) : null);
        const filled = !isOff(shape.getAttribute('filled')) && !isOff(at(fill, 'on'));
        const stroked = !isOff(shape.getAttribute('stroked')) && !isOff(at(stroke, 'on'));
        const paint = {
            fill: 'none',
            stroke: stroked ? vmlColor(at(stroke, 'color') || shape.getAttribute('strokecolor'), 'black') : 'none',
            'stroke-width': vmlLength(at(stroke, 'weight') || shape.getAttribute('strokeweight'), 1),
            'vector-effect': 'non-scaling-stroke',
        };
        if (filled) {
            paint.fill = vmlColor(at(fill, 'color') || shape.getAttribute('fillcolor'), 'white');
            paint['fill-opacity'] = vmlFraction(at(fill, 'opacity'), 1);
            if (/^gradient/i.test(at(fill, 'type') || '')) {
                const id = 'zeran-vml-' + Math.random().toString(36).slice(2);
                const gradient = svgElement('linearGradient', {
                    id: id, x1: 0, y1: 0, x2: 0, y2: 1,
                    gradientTransform: 'rotate(' + (parseFloat(at(fill, 'angle')) || 0) + ', .5, .5)',
                });
                gradient.appendChild(svgElement('stop', { offset: 0, 'stop-color': paint.fill }));
                gradient.appendChild(svgElement('stop', {
                    offset: 1, 'stop-color': vmlColor(at(fill, 'color2'), 'white'),
                }));
                svg.appendChild(svgElement('defs', {})).appendChild(gradient);
                paint.fill = 'url(#' + id + ')';
            }
        }
        const dashes = { dash: '4 3', dot: '1 3', dashdot: '4 3 1 3', longdash: '8 3', shortdash: '3 1' };
        const dash = dashes[(at(stroke, 'dashstyle') || '').toLowerCase()];
        if (dash)
            paint['stroke-dasharray'] = dash.split(' ').map(n => n * paint['stroke-width']).join(' ');
        return paint;
    }

    function drawShape(shape) {
        unnest(shape);
        const kind = shape.localName.slice(2);
        const svg = svgElement('svg', {
            style: 'position:absolute;left:0;top:0;overflow:visible;pointer-events:none',
        });
        const paint = paintOf(shape, svg);
        let width = shape.offsetWidth;
        let height = shape.offsetHeight;
        let figure;
        if (kind === 'line' || kind === 'polyline') {
            const points = kind === 'line'
                ? [vmlPoints(shape.getAttribute('from') || '0,0')[0], vmlPoints(shape.getAttribute('to') || '0,0')[0]]
                : vmlPoints(shape.getAttribute('points'));
            figure = svgElement('polyline', { points: points.map(point => point.join(',')).join(' ') });
            if (kind === 'line')
                paint.fill = 'none';
            // A line has no size of its own: it takes the room its points need.
            if (!width && !height) {
                width = Math.max(0, ...points.map(point => point[0]));
                height = Math.max(0, ...points.map(point => point[1]));
                shape.style.width = width + 'px';
                shape.style.height = height + 'px';
            }
        } else if (kind === 'shape') {
            const size = vmlPoints(shape.getAttribute('coordsize') || '1000,1000')[0] || [1000, 1000];
            const origin = vmlPoints(shape.getAttribute('coordorigin') || '0,0')[0] || [0, 0];
            const pathPart = shape.querySelector('v\\:path');
            svg.setAttribute('viewBox', origin.concat(size).join(' '));
            svg.setAttribute('preserveAspectRatio', 'none');
            figure = svgElement('path', {
                d: svgPath(shape.getAttribute('path') || (pathPart && pathPart.getAttribute('v')) || ''),
            });
        } else if (kind === 'oval') {
            figure = svgElement('ellipse', { cx: '50%', cy: '50%', rx: '50%', ry: '50%' });
        } else {
            const radius = kind === 'roundrect'
                ? vmlFraction(shape.getAttribute('arcsize'), 0.2) * Math.min(width, height) / 2 : 0;
            figure = svgElement('rect', { width: '100%', height: '100%', rx: radius, ry: radius });
        }
        for (const key of Object.keys(paint))
            figure.setAttribute(key, paint[key]);
        svg.setAttribute('width', width);
        svg.setAttribute('height', height);
        svg.appendChild(figure);
        shape.insertBefore(svg, shape.firstChild);
    }

    function drawVml(root) {
        const shapes = Array.from(root.querySelectorAll(vmlShapes));
        if (root.nodeType === 1 && root.matches(vmlShapes))
            shapes.unshift(root);
        for (const shape of shapes) {
            if (!drawnShapes.has(shape)) {
                drawnShapes.add(shape);
                guarded('VML ' + shape.localName, () => drawShape(shape));
            }
        }
    }

    // ---------------------------------------------------------------------------------------
    // <bgsound>: played while its document is shown.

    const sounds = new WeakMap();

    function playBackgroundSound(bgsound) {
        const audio = makeElement('audio');
        let timesLeft = 1;
        let playing = null;
        const update = () => {
            const loop = String(bgsound.getAttribute('loop') || '1');
            timesLeft = /^(-1|infinite)$/i.test(loop) ? Infinity : Math.max(1, parseInt(loop, 10) || 1);
            audio.loop = timesLeft === Infinity;
            const volume = parseInt(bgsound.getAttribute('volume'), 10);
            audio.volume = Number.isNaN(volume) ? 1 : Math.min(1, Math.pow(10, Math.min(0, volume) / 2000));
            const src = bgsound.getAttribute('src') ? absoluteUrl(bgsound.getAttribute('src')) : '';
            if (src === playing)
                return;
            playing = src;
            if (src) {
                audio.src = src;
                audio.play().catch(() => {});
            } else {
                // src = '' is how pages stopped their music.
                audio.pause();
                audio.removeAttribute('src');
                audio.load();
            }
        };
        audio.addEventListener('ended', () => {
            if (--timesLeft > 0)
                audio.play().catch(() => {});
        });
        // Scripts played sounds by setting src on the element, and set the others as numbers.
        const numbers = { loop: 1, volume: 0, balance: 0 };
        for (const name of ['src', 'loop', 'volume', 'balance']) {
            define(bgsound, name, {
                get() {
                    const value = bgsound.getAttribute(name);
                    if (name === 'src')
                        return value || '';
                    if (name === 'loop' && /^infinite$/i.test(value || ''))
                        return -1;
                    const number = parseInt(value, 10);
                    return Number.isNaN(number) ? numbers[name] : number;
                },
                set: value => {
                    bgsound.setAttribute(name, value);
                    update();
                },
            });
        }
        bgsound.after(audio);
        window.addEventListener('pagehide', () => audio.pause());
        update();
        return audio;
    }

    function playSounds(root) {
        const found = Array.from(root.getElementsByTagName('bgsound'));
        if (root.localName === 'bgsound')
            found.push(root);
        for (const bgsound of found) {
            if (!sounds.has(bgsound))
                sounds.set(bgsound, guarded('bgsound', () => playBackgroundSound(bgsound)));
        }
    }

    // ---------------------------------------------------------------------------------------
    // VBScript: nothing runs it here; the program tells the reader once per document.

    function announceVbscript() {
        const vbscript = 'script[language="vbscript" i], script[language="vbs" i],' +
                         ' script[type="text/vbscript" i]';
        if (document.querySelector(vbscript))
            console.info('zeran-old-engine:vbscript');
    }

    // ---------------------------------------------------------------------------------------
    // When the markup parts are brought to life: when the document is parsed, again when its
    // style sheets have all arrived, and for whatever the page's scripts add later.

    function enliven(root) {
        guarded('VML', () => drawVml(root));
        guarded('bgsound', () => playSounds(root));
        guarded('old styles', () => applyOldStyles(root));
    }

    document.addEventListener('DOMContentLoaded', () => {
        guarded('VBScript', announceVbscript);
        enliven(document);
        new MutationObserver(records => {
            const added = new Set();
            for (const record of records) {
                for (const node of record.addedNodes) {
                    if (node.nodeType === 1 && node.isConnected)
                        added.add(node);
                }
            }
            added.forEach(enliven);
        }).observe(document.documentElement, { childList: true, subtree: true });
    }, { once: true });
    window.addEventListener('load', () => guarded('old styles', () => applyOldStyles(document)),
                            { once: true });
})();
