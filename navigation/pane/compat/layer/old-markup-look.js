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

