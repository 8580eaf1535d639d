// The old engine's objects and answers for pages written for it.
(function () {
    'use strict';
    var endpoint = location.protocol + '//' + location.host + '/.zeran-layer/';

    window.showModalDialog = function (url, args, features) {
        var request = new XMLHttpRequest();
        var query = 'url=' + encodeURIComponent(new URL(url, location.href).href) +
            '&features=' + encodeURIComponent(features || '') +
            '&args=' + encodeURIComponent(JSON.stringify(args === undefined ? null : args));
        try {
            request.open('GET', endpoint + 'modal?' + query, false);
            request.send();
            return JSON.parse(request.responseText).returnValue;
        } catch (e) {
            return undefined;
        }
    };

    document.addEventListener('DOMContentLoaded', function () {
        if (document.querySelector('script[language^="vbs" i], script[type="text/vbscript" i]'))
            console.info('zeran-old-engine:vbscript');
    });
})();
