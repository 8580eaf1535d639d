    // ---------------------------------------------------------------------------------------
    // VBScript: nothing runs it here; the program tells the reader once per document.

    function announceVbscript() {
        const vbscript = 'script[language="vbscript" i], script[language="vbs" i],' +
                         ' script[type="text/vbscript" i]';
        if (document.querySelector(vbscript))
            console.info('zeran-old-engine:vbscript');
    }

