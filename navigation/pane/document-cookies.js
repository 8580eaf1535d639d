// Cookies for course documents, held for as long as the program runs.
//
// The engine keeps cookies for web addresses only; a course's own documents (files, and the
// pages the program serves) get theirs here, each origin in its own local storage, which the
// program's profile keeps in memory and nowhere else. Paths and expiry dates count as they do
// for web pages; a document that may keep no storage has no cookies.
(function () {
    'use strict';
    const courseSchemes = ['file:', 'zeran-course:', 'zeran-archive:'];
    const native = Object.getOwnPropertyDescriptor(Document.prototype, 'cookie');
    if (!native || !courseSchemes.includes(location.protocol))
        return;
    const storageKey = 'zeran.cookies';
    // As many as a browser keeps for one site, each as long as a browser takes one.
    const mostCookies = 180;
    const longestCookie = 4096;

    function isCookie(cookie) {
        return cookie !== null && typeof cookie === 'object' && typeof cookie.name === 'string' &&
               typeof cookie.value === 'string' && typeof cookie.path === 'string' &&
               (cookie.expires === null || typeof cookie.expires === 'number');
    }

    function liveCookies() {
        try {
            const stored = JSON.parse(localStorage.getItem(storageKey) || '[]');
            const now = Date.now();
            return Array.isArray(stored)
                       ? stored.filter(c => isCookie(c) && (c.expires === null || c.expires > now))
                       : [];
        } catch (e) {
            return [];
        }
    }

    function keep(cookies) {
        try {
            localStorage.setItem(storageKey, JSON.stringify(cookies));
        } catch (e) {
            // No storage for this document, or no room: the cookie is not kept.
        }
    }

    // The folder of the document's path, as a cookie without a path attribute gets it.
    function defaultPath() {
        const path = location.pathname;
        const slash = path.lastIndexOf('/');
        return slash <= 0 ? '/' : path.slice(0, slash);
    }

    function pathMatches(cookiePath, path) {
        return path === cookiePath ||
               (path.startsWith(cookiePath) &&
                (cookiePath.endsWith('/') || path.charAt(cookiePath.length) === '/'));
    }

    function read() {
        const path = location.pathname;
        return liveCookies()
            .filter(c => pathMatches(c.path, path))
            .sort((a, b) => b.path.length - a.path.length)
            .map(c => (c.name ? c.name + '=' + c.value : c.value))
            .join('; ');
    }

    // When the cookie ends: max-age before expires; null while the program runs.
    function expiryOf(attributes) {
        let expires = null;
        for (const [name, value] of attributes) {
            if (name === 'max-age' && /^-?\d+$/.test(value))
                return Date.now() + Number(value) * 1000;
            if (name === 'expires' && !Number.isNaN(Date.parse(value)))
                expires = Date.parse(value);
        }
        return expires;
    }

    function write(text) {
        const [pair, ...rest] = String(text).split(';');
        const equals = pair.indexOf('=');
        const name = (equals < 0 ? '' : pair.slice(0, equals)).trim();
        const value = (equals < 0 ? pair : pair.slice(equals + 1)).trim();
        if ((!name && !value) || name.length + value.length > longestCookie)
            return;
        const attributes = rest.map(attribute => {
            const at = attribute.indexOf('=');
            return [(at < 0 ? attribute : attribute.slice(0, at)).trim().toLowerCase(),
                    at < 0 ? '' : attribute.slice(at + 1).trim()];
        });
        const pathAttribute = attributes.find(([n, v]) => n === 'path' && v.startsWith('/'));
        const path = pathAttribute ? pathAttribute[1] : defaultPath();
        const expires = expiryOf(attributes);
        const cookies = liveCookies().filter(c => c.name !== name || c.path !== path);
        if (expires === null || expires > Date.now())
            cookies.push({name, value, path, expires});
        keep(cookies.slice(-mostCookies));
    }

    Object.defineProperty(Document.prototype, 'cookie', {
        configurable: true,
        enumerable: native.enumerable,
        get() {
            return this === document ? read() : native.get.call(this);
        },
        set(text) {
            if (this === document)
                write(text);
            else
                native.set.call(this, text);
        },
    });
})();
