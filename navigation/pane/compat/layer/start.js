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

