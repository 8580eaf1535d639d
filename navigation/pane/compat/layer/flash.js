    // ---------------------------------------------------------------------------------------
    // Flash movies: the Flash control, played by the Flash emulator (Ruffle) that the program
    // carries and serves on the page's own origin. Pages ask first whether Flash is there and are
    // answered as a Flash 10 installation answered them; the emulator is loaded only when a movie
    // shows up, and plays it as the control did (with the settings of the part before): at once, at
    // the size the page gives, with no play button, splash or unmute overlay. What a movie reads
    // goes the way the page's own reads go, which the program keeps to the course or archive; links
    // out go through the program's question; shared objects stay in the page's memory. A movie the
    // emulator cannot play gets a line of the program's own in its place.

    const flashDescription = 'Shockwave Flash ' + flashVersion[0] + '.' + flashVersion[1] +
        ' r' + flashVersion[2];

    // A list of the navigator's kind (plugins, mimeTypes) with entries of our own after its own.
    // The old engine's lists were empty: in an old page, scripts that count them take the
    // control's branch, as they did there (Flex Builder's DetectFlashVer reads the control's
    // version only when the list is empty), and a script that asks by name still finds ours.
    function listWith(list, own, key, countedOnlyByName) {
        const entries = countedOnlyByName ? [] : Array.from(list).concat(own);
        const result = {};
        entries.forEach((entry, index) => defineValue(result, index, entry));
        for (const entry of countedOnlyByName ? own : entries)
            defineValue(result, entry[key], entry);
        defineValue(result, 'length', entries.length);
        defineValue(result, 'item', index => entries[index] || null);
        defineValue(result, 'namedItem', name => result[name] || null);
        defineValue(result, 'refresh', () => {});
        defineValue(result, Symbol.iterator, () => entries[Symbol.iterator]());
        return result;
    }

    guarded('Flash plug-in', () => {
        const plugin = { name: 'Shockwave Flash', description: flashDescription,
                         filename: 'NPSWF32.dll', version: flashVersion.join('.') };
        const types = [['application/x-shockwave-flash', 'swf'], ['application/futuresplash', 'spl']]
            .map(([type, suffixes]) => ({ type, suffixes, description: 'Shockwave Flash',
                                          enabledPlugin: plugin }));
        types.forEach((type, index) => defineValue(plugin, index, type));
        defineValue(plugin, 'length', types.length);
        defineValue(plugin, 'item', index => types[index] || null);
        defineValue(plugin, 'namedItem', name => types.find(type => type.type === name) || null);
        const oldEngine = window[Symbol.for('zeran-old-engine')] === true;
        define(navigator, 'plugins',
               { value: listWith(navigator.plugins, [plugin], 'name', oldEngine) });
        define(navigator, 'mimeTypes',
               { value: listWith(navigator.mimeTypes, types, 'type', oldEngine) });
    });

    // The old engine's way to ask: the control's ActiveX object and its version variable.
    guarded('Flash control', () => {
        const createObject = window.ActiveXObject;
        if (typeof createObject !== 'function')
            return;
        const flashNames = /^\s*shockwaveflash\.shockwaveflash(?:\.(\d+))?\s*$/i;
        const flashControl = () => ({
            GetVariable: name => (/^\$version$/i.test(String(name))
                ? 'WIN ' + flashVersion.join(',') : null),
            FlashVersion: () => flashVersion[0] * 0x10000 + flashVersion[1],
            AllowScriptAccess: 'always',
        });
        defineValue(window, 'ActiveXObject', function ActiveXObject(name) {
            const flash = flashNames.exec(String(name));
            if (flash && !(flash[1] && Number(flash[1]) > flashVersion[0]))
                return flashControl();
            return createObject.apply(this, arguments);
        });
    });

    const flashClass = /^\s*clsid:d27cdb6e-ae6d-11cf-96b8-444553540000\s*$/i;
    const flashType = /^\s*application\/(x-shockwave-flash|futuresplash)\s*(;|$)/i;
    const movieFile = /\.swf\s*([?#]|$)/i;

    function isMovie(element) {
        const attribute = name => element.getAttribute(name) || '';
        if (element.localName === 'embed')
            return flashType.test(attribute('type')) || movieFile.test(attribute('src'));
        if (element.localName !== 'object')
            return false;
        if (flashClass.test(attribute('classid')) || flashType.test(attribute('type')) ||
            movieFile.test(attribute('data')))
            return true;
        const movie = element.querySelector(':scope > param[name="movie" i]');
        return !!movie && movieFile.test(movie.getAttribute('value') || '');
    }

    function holdsMovie(root) {
        if (root.nodeType !== 1 && root.nodeType !== 9)
            return false;
        if (root.nodeType === 1 && isMovie(root))
            return true;
        return Array.from(root.querySelectorAll('object, embed')).some(isMovie);
    }

    // Engines before Qt 6.6 let no script fetch from a scheme of a program's own, and the
    // emulator reads its WebAssembly build, its fonts and its movies with fetch. A fetch of the
    // page's own origin that the engine refuses goes as a request of the older kind, which the
    // program vets the same way.
    function fetchOwnOriginByRequest() {
        const nativeFetch = window.fetch;
        let fetchRefused = false;
        const isOwn = url => url.protocol === location.protocol && url.host === location.host;
        defineValue(window, 'fetch', function fetch(input, init) {
            const url = new URL(input instanceof Request ? input.url : String(input),
                                document.baseURI);
            if (!isOwn(url))
                return nativeFetch.apply(this, arguments);
            if (fetchRefused)
                return fetchByRequest(url, input, init);
            return nativeFetch.apply(this, arguments).catch(error => {
                if (!(error instanceof TypeError))
                    throw error;
                fetchRefused = true;
                return fetchByRequest(url, input, init);
            });
        });
    }

    function fetchByRequest(url, input, init) {
        const asked = input instanceof Request ? input : null;
        const method = (init && init.method) || (asked ? asked.method : 'GET');
        const headers = new Headers((init && init.headers) || (asked ? asked.headers : undefined));
        return new Promise((resolve, reject) => {
            const request = new XMLHttpRequest();
            request.open(method, url.href);
            request.responseType = 'arraybuffer';
            headers.forEach((value, name) => request.setRequestHeader(name, value));
            request.onload = () => {
                const response = new Response(request.response, {
                    status: request.status || 200,
                    statusText: request.statusText,
                    headers: { 'Content-Type': request.getResponseHeader('Content-Type') || '' },
                });
                // The emulator resolves what a movie reads against the movie's own address.
                defineValue(response, 'url', request.responseURL || url.href);
                resolve(response);
            };
            request.onerror = request.onabort = () => reject(new TypeError('Failed to fetch'));
            request.send(init && init.body !== undefined ? init.body : null);
        });
    }

    // ---------------------------------------------------------------------------------------
    // The emulator's players, as they take the place of the page's movies.

    const playerNames = new Set(['ruffle-object', 'ruffle-embed', 'ruffle-player']);

    function movieNameOf(element) {
        const movie = element.querySelector('param[name="movie" i], param[name="src" i]');
        const address = (movie && movie.getAttribute('value')) || element.getAttribute('data') ||
            element.getAttribute('src') || '';
        return address.split(/[?#]/)[0].split('/').pop();
    }

    function showUnplayable(element) {
        if (!element.isConnected)
            return;
        const box = element.getBoundingClientRect();
        const size = (measured, attribute, least) => Math.max(least, Math.round(measured) ||
            parseInt(element.getAttribute(attribute), 10) || 0);
        const note = unplayableNote('zeran-flash-unplayable', 'inline-block',
                                    'width:' + size(box.width, 'width', 120) + 'px;height:' +
                                    size(box.height, 'height', 40) + 'px');
        const name = movieNameOf(element);
        note.textContent = unplayableLine('Этот ролик Flash') + (name ? ' (' + name + ')' : '');
        element.replaceWith(note);
    }

    // Where the emulator would show its own error page, with links to the web, or a message
    // over the movie, the reader gets the program's line or the movie alone.
    function watchEmulatorMessages(player) {
        const shadow = player.shadowRoot;
        if (!shadow)
            return;
        const look = () => {
            if (shadow.querySelector('#panic'))
                showUnplayable(player);
            else
                shadow.querySelectorAll('#message-overlay').forEach(overlay => overlay.remove());
        };
        new MutationObserver(look).observe(shadow, { childList: true, subtree: true });
        look();
    }

    // A movie's fscommand reached the page through the function the page named after the movie
    // ("<id>_DoFSCommand") or through a script for the movie's FSCommand event.
    function fsCommandHandlersOf(id) {
        return eventScripts()
            .filter(entry => /^fscommand$/i.test(entry.event) &&
                             entry.target.toLowerCase() === id.toLowerCase())
            .map(entry => entry.handler);
    }

    function connectToPage(player) {
        const id = player.id;
        if (id) {
            const handlers = fsCommandHandlersOf(id);
            player.onFSCommand = (command, args) => {
                const named = window[id + '_DoFSCommand'];
                if (typeof named === 'function')
                    named.call(window, command, args);
                handlers.forEach(handler => handler.call(player, command, args));
                return true;
            };
        }
        // Pages of that time found a movie by its name as a member of the document.
        const name = player.getAttribute('name');
        if (name && !(name in document))
            define(document, name, { get: () => document.getElementsByName(name)[0] });
        // The control's own calls that the emulator has a match for.
        const calls = { Play() { this.play(); }, StopPlay() { this.pause(); },
                        IsPlaying() { return !!this.isPlaying; } };
        for (const call of Object.keys(calls)) {
            if (!(call in player))
                defineValue(player, call, calls[call]);
        }
    }

    function takePlayer(player) {
        guarded('Flash player', () => {
            connectToPage(player);
            watchEmulatorMessages(player);
        });
    }

    function watchPlayers() {
        const takeAll = root => {
            if (root.nodeType !== 1)
                return;
            if (playerNames.has(root.localName))
                takePlayer(root);
            root.querySelectorAll('ruffle-object, ruffle-embed, ruffle-player').forEach(takePlayer);
        };
        new MutationObserver(records => {
            for (const record of records)
                record.addedNodes.forEach(takeAll);
        }).observe(document, { childList: true, subtree: true });
    }

    // ---------------------------------------------------------------------------------------
    // Loading the emulator when the first movie shows up.

    let emulatorLoading = false;

    function loadEmulator() {
        emulatorLoading = true;
        const folder = new URL(programFolder + 'ruffle/', location.href).href;
        // The program gives the next document a page of its own, which lets the movie's
        // memory go with this page.
        console.info('zeran-flash:movie');
        fetchOwnOriginByRequest();
        // Flash knew no gamepads; the emulator asks for them with every animation frame, which
        // keeps a polling thread of the engine busy for as long as the movie is shown.
        guarded('gamepads', () => define(navigator, 'getGamepads', { value: () => [] }));
        guarded('sound outputs', giveMoviesTheirOwnSoundOutputs);
        guarded('movie pictures', showOnlyChangedPictures);
        window.RufflePlayer = window.RufflePlayer || {};
        window.RufflePlayer.config = Object.assign({}, window.RufflePlayer.config,
                                                   emulatorSettings(folder));
        watchPlayers();
        const script = makeElement('script');
        script.src = folder + 'ruffle.js';
        script.onerror = () => document.querySelectorAll('object, embed').forEach(element => {
            if (isMovie(element))
                showUnplayable(element);
        });
        (document.head || document.documentElement).appendChild(script);
    }

    guarded('Flash movies', () => {
        // Only a document the program serves has the emulator on its origin.
        if (!/^zeran-(course|archive):$/.test(location.protocol))
            return;
        const lookForMovies = root => {
            if (!emulatorLoading && guarded('Flash movies', () => holdsMovie(root)))
                loadEmulator();
        };
        const whenParsed = () => {
            lookForMovies(document);
            if (emulatorLoading)
                return;
            const watch = new MutationObserver(records => {
                for (const record of records)
                    record.addedNodes.forEach(lookForMovies);
                if (emulatorLoading)
                    watch.disconnect();
            });
            watch.observe(document, { childList: true, subtree: true });
        };
        if (document.readyState === 'loading')
            document.addEventListener('DOMContentLoaded', whenParsed, { once: true });
        else
            whenParsed();
    });
