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
            const notFound = where => {
                xmlDocument.parseError = Object.assign(noParseError(), {
                    errorCode: xmlNotFound,
                    reason: 'The system cannot locate the object specified.',
                    url: where,
                });
                return false;
            };
            const finish = () => {
                const arrived = request.status === 200 || (request.status === 0 && request.responseText);
                const loaded = arrived ? fillXmlDocument(xmlDocument, request.responseText, address)
                                       : notFound(address);
                setReadyState(xmlDocument, 4);
                return loaded;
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

    // An XML data island stands for its document, made once from what the program kept of its
    // XML in a script element inside the island, or read from its src=.
    const islandDocuments = new WeakMap();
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

