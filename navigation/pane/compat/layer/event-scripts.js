    // ---------------------------------------------------------------------------------------
    // <script for=... event=...>: the block is the handler of that event of the window, the
    // document, or the elements of that id or name (a script of the old engine's kind, which
    // the program keeps from running at once). It is attached once the page is parsed, and for
    // elements the page's scripts add later; "this" is the element, "event" the event, and
    // false returned cancels it, as in a handler written in the markup. The blocks for the
    // window's load run before the handlers the page's scripts attach, as they came before
    // them in the page.

    const eventScriptKeptType = 'text/x-zeran-event';
    const elementEventScripts = new Map(); // id or name in lower case -> [{ script, entry }]
    const windowLoadScripts = []; // [{ script, entry }]
    const takenEventScripts = new WeakSet();
    const attachedEventScripts = new WeakMap(); // target -> WeakSet of scripts attached

    window.addEventListener('load', event => {
        for (const { entry } of windowLoadScripts) {
            const result = guarded('script for window event onload',
                                   () => entry.handler.call(window, event));
            if (result === false)
                event.preventDefault();
        }
    }, { once: true });

    function attachEventScript(target, script, entry) {
        let attached = attachedEventScripts.get(target);
        if (!attached)
            attachedEventScripts.set(target, (attached = new WeakSet()));
        if (attached.has(script))
            return;
        attached.add(script);
        target.addEventListener(entry.event.replace(/^on/i, '').toLowerCase(), event => {
            if (entry.handler.call(target, event) === false)
                event.preventDefault();
        });
    }

    // The blocks in root, attached where they are for the window or the document, and kept
    // for their elements.
    function takeEventScripts(root) {
        const scripts = Array.from(root.querySelectorAll('script[for][event]'));
        if (root.nodeType === 1 && root.matches('script[for][event]'))
            scripts.unshift(root);
        for (const script of scripts) {
            const entry = eventScriptOf(script);
            if (!entry || !/^on\w+$/i.test(entry.event) || takenEventScripts.has(script))
                continue;
            takenEventScripts.add(script);
            if (/^window$/i.test(entry.target) && /^onload$/i.test(entry.event)) {
                // One the program did not keep from the engine (a script wrote it) has run.
                if (script.type === eventScriptKeptType)
                    windowLoadScripts.push({ script, entry });
            } else if (/^window$/i.test(entry.target)) {
                attachEventScript(window, script, entry);
            } else if (/^document$/i.test(entry.target)) {
                attachEventScript(document, script, entry);
            } else {
                const name = entry.target.toLowerCase();
                if (!elementEventScripts.has(name))
                    elementEventScripts.set(name, []);
                elementEventScripts.get(name).push({ script, entry });
            }
        }
    }

    // Each element of root is looked at once, whatever the number of blocks.
    function attachEventScripts(root) {
        takeEventScripts(root);
        if (elementEventScripts.size === 0)
            return;
        const elements = Array.from(root.querySelectorAll('[id], [name]'));
        if (root.nodeType === 1)
            elements.unshift(root);
        for (const element of elements) {
            const names = new Set([element.id, element.getAttribute('name')]
                .filter(Boolean).map(name => name.toLowerCase()));
            for (const name of names) {
                for (const { script, entry } of elementEventScripts.get(name) || [])
                    attachEventScript(element, script, entry);
            }
        }
    }
