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
            '&args=' + encodeURIComponent(jsonOf(args)) +
            '&document=' + encodeURIComponent(String(window.zeranDocumentKey));
        request.open('GET', new URL(programFolder + 'modal?' + query, location.href).href, !synchronous);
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

    // A window a page opens full screen (PowerPoint's slide show) shows over the document as a
    // modeless dialog, as large as the document's part of the screen; Escape or the page's
    // window.close() ends it. Other windows open nothing, as before.
    guarded('full-screen windows', () => {
        const open = window.open;
        defineValue(window, 'open', function (url, name, features) {
            if (url && /(^|[\s,;])fullscreen\s*=\s*(yes|1|true)\b/i.test(String(features || ''))) {
                window.showModelessDialog(url, undefined, 'dialogWidth:4096px;dialogHeight:4096px');
                return null;
            }
            return open.apply(this, arguments);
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

