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

