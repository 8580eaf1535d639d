    // ---------------------------------------------------------------------------------------
    // XML data islands: <xml id=...> hidden, with its XMLDocument (islandDocument, with the XML
    // objects).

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

