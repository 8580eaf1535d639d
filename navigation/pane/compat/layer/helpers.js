    // ---------------------------------------------------------------------------------------
    // Helpers

    // The folder of the program's own files on the document's host, as the build names it.
    const programFolder = '@ZERAN_PROGRAM_FOLDER@';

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

    // The program's line for a movie or recording the engine cannot play, what it is named first
    // ("Этот ролик Flash", "Запись …").
    function unplayableLine(what) {
        return what + ' здесь не воспроизводится.';
    }

    // The note that shows that line in the place of the movie or player, in the program's own
    // look; display and size (CSS declarations) are the caller's.
    function unplayableNote(className, display, size) {
        const note = makeElement('div');
        note.className = className;
        note.setAttribute('role', 'note');
        note.setAttribute('style', 'display:' + display +
            ';box-sizing:border-box;overflow:hidden;vertical-align:top;padding:6px;' +
            'border:1px solid #808080;background:#f4f4f4;color:#000080;font:13px/1.3 sans-serif;' +
            size);
        return note;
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


    // Script blocks the old engine ran as an event's handler (<script for=... event=...>), each
    // read once: what it is for, the event's name, and the block as a function of the event's
    // parameters ("FSCommand(command, args)"), or of the event itself when it names none.
    // VBScript blocks handle nothing here.
    const eventScriptEntries = new WeakMap(); // script -> entry, or null

    function readEventScript(script) {
        const language = (script.getAttribute('language') || script.getAttribute('type') || '')
            .toLowerCase();
        const event = /^\s*([\w$]+)\s*(?:\(([^)]*)\))?\s*;?\s*$/
            .exec(script.getAttribute('event') || '');
        if (!event || language.includes('vb'))
            return null;
        const named = (event[2] || '').split(',').map(name => name.trim()).filter(Boolean);
        return {
            target: script.htmlFor.trim(),
            event: event[1],
            handler: Function(...(named.length ? named : ['event']), script.text),
        };
    }

    function eventScriptOf(script) {
        if (!eventScriptEntries.has(script)) {
            eventScriptEntries.set(script, guarded('script for ' + script.htmlFor + ' event ' +
                                                   script.getAttribute('event'),
                                                   () => readEventScript(script)) || null);
        }
        return eventScriptEntries.get(script);
    }

    function eventScripts() {
        return Array.from(document.querySelectorAll('script[for][event]'), eventScriptOf)
            .filter(Boolean);
    }
