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
    // Each cookie under a key of its own, so that documents of one origin that write at the same
    // time in renderers of their own (a lesson and its dialog) never write over each other's.
    const keyPrefix = 'zeran.cookie\n';
    // As many as a browser keeps for one site, each as long as a browser takes one.
    const mostCookies = 180;
    const longestCookie = 4096;

    function keyOf(path, name) {
        return keyPrefix + path + '\n' + name;
    }

    function isCookie(cookie) {
        return cookie !== null && typeof cookie === 'object' && typeof cookie.name === 'string' &&
               typeof cookie.value === 'string' && typeof cookie.path === 'string' &&
               typeof cookie.made === 'number' &&
               (cookie.expires === null || typeof cookie.expires === 'number');
    }

    function storedKeys() {
        const keys = [];
        for (let i = 0; i < localStorage.length; ++i) {
            const key = localStorage.key(i);
            if (key !== null && key.startsWith(keyPrefix))
                keys.push(key);
        }
        return keys;
    }

    // The cookies kept, oldest first; those past their date go.
    function liveCookies() {
        try {
            const now = Date.now();
            const cookies = [];
            for (const key of storedKeys()) {
                let cookie = null;
                try {
                    cookie = JSON.parse(localStorage.getItem(key));
                } catch (e) {
                    // Not one of ours: left out.
                }
                if (!isCookie(cookie) || key !== keyOf(cookie.path, cookie.name))
                    continue;
                if (cookie.expires !== null && cookie.expires <= now)
                    localStorage.removeItem(key);
                else
                    cookies.push(cookie);
            }
            return cookies.sort((a, b) => a.made - b.made);
        } catch (e) {
            // No storage for this document.
            return [];
        }
    }

    function keep(cookie) {
        try {
            localStorage.setItem(keyOf(cookie.path, cookie.name), JSON.stringify(cookie));
            const cookies = liveCookies();
            for (const old of cookies.slice(0, Math.max(0, cookies.length - mostCookies)))
                localStorage.removeItem(keyOf(old.path, old.name));
        } catch (e) {
            // No storage for this document, or no room: the cookie is not kept.
        }
    }

    function forget(path, name) {
        try {
            localStorage.removeItem(keyOf(path, name));
        } catch (e) {
            // No storage for this document.
        }
    }

    // Later for every cookie this document makes, also within one millisecond.
    let lastMade = 0;
    function now() {
        lastMade = Math.max(Date.now(), lastMade + 0.001);
        return lastMade;
    }

    // When a cookie was made: a cookie set again keeps the time it was first made, and the
    // order among cookies of one path follows it.
    function madeTime(path, name) {
        try {
            const kept = JSON.parse(localStorage.getItem(keyOf(path, name)));
            if (isCookie(kept))
                return kept.made;
        } catch (e) {
            // None kept, or none readable: made now.
        }
        return now();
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
        if (expires === null || expires > Date.now())
            keep({name, value, path, expires, made: madeTime(path, name)});
        else
            forget(path, name);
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
