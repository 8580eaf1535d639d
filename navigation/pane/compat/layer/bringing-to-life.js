    // ---------------------------------------------------------------------------------------
    // When the markup parts are brought to life: when the document is parsed, again when its
    // style sheets have all arrived, and for whatever the page's scripts add later.

    function enliven(root) {
        guarded('script for', () => attachEventScripts(root));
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
