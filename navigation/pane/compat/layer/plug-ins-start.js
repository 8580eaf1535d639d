// The old engine's plug-ins, for modern pages that hold them: Flash movies and Windows Media
// Player, which today's engine plays neither of. The program puts this script first in such a
// page; old-engine pages have the same parts in the old-engine layer.
//
// Each part below stands on its own: one that fails leaves the others and the page running.
(function () {
    'use strict';

    // Safe to run twice in the same document.
    const installedMark = Symbol.for('zeran-plug-ins');
    if (window[installedMark])
        return;
    Object.defineProperty(window, installedMark, { value: true });
