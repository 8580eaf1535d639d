    // ---------------------------------------------------------------------------------------
    // Windows Media Player: its object (version 7 and later, or 6.4), in which lessons of that
    // time played recorded lectures. A recording the engine can play (MP3, WAV, MP4, ...) plays
    // in the engine's own player in the object's place, and the page's scripts drive it through
    // the object as they drove the player: URL (FileName in 6.4), controls.play(), stop() and
    // pause() (Play(), Stop(), Pause()), settings.volume (Volume). One the engine cannot play
    // (WMV, WMA) gets a line saying so.

    const mediaPlayerClass = new RegExp('^\\s*clsid:(6bf52a52-394a-11d3-b153-00c04f79faa6|' +
                                        '22d6f312-b0f6-11d0-94ab-0080c74c7e95)\\s*$', 'i');
    const mediaTypes = {
        mp3: 'audio/mpeg', wav: 'audio/wav', m4a: 'audio/mp4', aac: 'audio/aac', ogg: 'audio/ogg',
        oga: 'audio/ogg', opus: 'audio/ogg', flac: 'audio/flac', mp4: 'video/mp4', m4v: 'video/mp4',
        webm: 'video/webm', ogv: 'video/ogg', wma: 'audio/x-ms-wma', wmv: 'video/x-ms-wmv',
        asf: 'video/x-ms-asf', avi: 'video/x-msvideo', mpg: 'video/mpeg', mpeg: 'video/mpeg',
        mid: 'audio/midi', midi: 'audio/midi',
    };

    function extensionOf(address) {
        const file = String(address).split(/[?#]/)[0].split('/').pop();
        const dot = file.lastIndexOf('.');
        return { file, extension: dot < 0 ? '' : file.slice(dot + 1).toLowerCase() };
    }

    function paramOf(object, names) {
        for (const param of object.querySelectorAll(':scope > param')) {
            if (names.includes(String(param.getAttribute('name')).toLowerCase()))
                return param.getAttribute('value');
        }
        return null;
    }

    function isTrue(value, otherwise) {
        return value === null ? otherwise : !/^\s*(false|0|no)\s*$/i.test(value);
    }

    const mediaPlayers = new WeakMap(); // object -> what scripts drive it by
    // The player's version, which pages asked for to learn that version 7 or later is there.
    const mediaPlayerVersion = '11.0.5721.5145';

    // An object's width or height as CSS: pixels, a percentage, or the player's own size. A
    // player of no size (the hidden one a page asks for the version) stays so.
    function mediaPlayerLength(attribute, fallback) {
        const match = /^\s*(\d+(?:\.\d+)?)\s*(%|px)?\s*$/i.exec(attribute || '');
        return match ? match[1] + (match[2] === '%' ? '%' : 'px') : fallback;
    }

    // The player in the object's place, and what scripts drive it by.
    function takeMediaPlayer(object) {
        // Taken once, whatever happens below.
        mediaPlayers.set(object, null);
        const player = makeElement('video');
        const width = mediaPlayerLength(object.getAttribute('width'), '320px');
        const height = mediaPlayerLength(object.getAttribute('height'), '240px');
        player.setAttribute('style', 'vertical-align:top;background:#000;width:' + width +
                            ';height:' + height);
        const uiMode = String(paramOf(object, ['uimode']) || '').toLowerCase();
        player.controls = uiMode !== 'none' && uiMode !== 'invisible' &&
            isTrue(paramOf(object, ['showcontrols']), true);
        const hidden = uiMode === 'invisible';
        const note = unplayableNote('zeran-media-unplayable', 'none',
                                    'width:' + width + ';min-height:40px');
        player.style.display = 'none';
        object.after(player, note);
        object.style.display = 'none';

        let address = '';
        let autoStart = isTrue(paramOf(object, ['autostart']), true);
        const showUnplayable = () => {
            const { file, extension } = extensionOf(address);
            note.textContent = unplayableLine('Запись ' + file + (extension ? ' (формат ' +
                extension.toUpperCase() + ')' : ''));
            note.style.display = 'inline-block';
            player.style.display = 'none';
        };
        player.addEventListener('error', () => {
            if (address)
                showUnplayable();
        });
        const open = value => {
            address = value ? absoluteUrl(value) : '';
            note.style.display = 'none';
            player.style.display = hidden ? 'none' : '';
            const type = mediaTypes[extensionOf(address).extension];
            if (!address || (type && !player.canPlayType(type))) {
                player.removeAttribute('src');
                player.load();
                if (address)
                    showUnplayable();
                return;
            }
            player.src = address;
            if (autoStart)
                player.play().catch(() => {});
        };
        const play = () => address && player.play().catch(() => {});
        const stop = () => {
            player.pause();
            if (address)
                player.currentTime = 0;
        };
        const pause = () => player.pause();
        const setVolume = percent => {
            player.volume = Math.min(1, Math.max(0, (Number(percent) || 0) / 100));
        };
        // Hundredths of a decibel, 0 the loudest, as version 6.4 had it.
        const decibels = () => Math.round(2000 * Math.log10(Math.max(player.volume, 1e-5)));
        const setDecibels = value => {
            player.volume = Math.min(1, Math.pow(10, Math.min(0, Number(value) || 0) / 2000));
        };
        const controls = {
            play, stop, pause,
            get currentPosition() { return player.currentTime; },
            set currentPosition(seconds) { player.currentTime = Number(seconds) || 0; },
            isAvailable: () => true,
        };
        const settings = {
            get volume() { return Math.round(player.volume * 100); },
            set volume(percent) { setVolume(percent); },
            get autoStart() { return autoStart; },
            set autoStart(value) { autoStart = !!value; },
            get mute() { return player.muted; },
            set mute(value) { player.muted = !!value; },
        };
        // Version 7's play states: 1 stopped, 2 paused, 3 playing, 8 ended, 10 ready.
        const playState = () => (player.ended ? 8 : !player.paused ? 3
            : player.currentTime > 0 ? 2 : address ? 1 : 10);
        const driven = {
            URL: { get: () => address, set: open },
            controls: { get: () => controls },
            settings: { get: () => settings },
            playState: { get: playState },
            versionInfo: { get: () => mediaPlayerVersion },
            // Version 6.4's.
            FileName: { get: () => address, set: open },
            Play: { get: () => play },
            Stop: { get: () => stop },
            Pause: { get: () => pause },
            Volume: { get: decibels, set: setDecibels },
            CurrentPosition: { get: () => controls.currentPosition,
                               set: value => { controls.currentPosition = value; } },
            AutoStart: { get: () => autoStart, set: value => { autoStart = !!value; } },
        };
        mediaPlayers.set(object, driven);

        const startVolume = paramOf(object, ['volume']);
        if (startVolume !== null)
            (/^\s*-/.test(startVolume) ? setDecibels : setVolume)(startVolume);
        open(paramOf(object, ['url', 'filename', 'src']));
        return driven;
    }

    function mediaPlayerOf(object) {
        if (mediaPlayers.has(object))
            return mediaPlayers.get(object);
        if (!mediaPlayerClass.test(object.getAttribute('classid') || ''))
            return null;
        return guarded('Windows Media Player', () => takeMediaPlayer(object)) || null;
    }

    function takeMediaPlayers(root) {
        if (root.nodeType !== 1 && root.nodeType !== 9)
            return;
        if (root.nodeType === 1 && root.localName === 'object')
            mediaPlayerOf(root);
        root.querySelectorAll('object').forEach(mediaPlayerOf);
    }

    guarded('Windows Media Player', () => {
        // What scripts drive the player by answers on its object whenever they ask, also
        // before the page is parsed; other objects keep what a page sets on them.
        const names = ['URL', 'controls', 'settings', 'playState', 'versionInfo', 'FileName',
                       'Play', 'Stop', 'Pause', 'Volume', 'CurrentPosition', 'AutoStart'];
        for (const name of names) {
            define(HTMLObjectElement.prototype, name, {
                get() {
                    const driven = mediaPlayerOf(this);
                    return driven ? driven[name].get() : undefined;
                },
                set(value) {
                    const driven = mediaPlayerOf(this);
                    if (driven && driven[name].set)
                        driven[name].set(value);
                    else if (!driven)
                        defineValue(this, name, value);
                },
            });
        }
        const whenParsed = () => {
            takeMediaPlayers(document);
            new MutationObserver(records => {
                for (const record of records)
                    record.addedNodes.forEach(takeMediaPlayers);
            }).observe(document, { childList: true, subtree: true });
        };
        if (document.readyState === 'loading')
            document.addEventListener('DOMContentLoaded', whenParsed, { once: true });
        else
            whenParsed();
    });

    // The old engine's way to ask: the player's ActiveX object, with its version.
    guarded('Windows Media Player control', () => {
        const createObject = window.ActiveXObject;
        if (typeof createObject !== 'function')
            return;
        defineValue(window, 'ActiveXObject', function ActiveXObject(name) {
            if (/^\s*wmplayer\.ocx(\.7)?\s*$/i.test(String(name)))
                return { versionInfo: mediaPlayerVersion };
            return createObject.apply(this, arguments);
        });
    });
