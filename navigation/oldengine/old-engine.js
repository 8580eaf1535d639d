// The old engine's objects and answers for pages written for it.
(function () {
    'use strict';
})();
