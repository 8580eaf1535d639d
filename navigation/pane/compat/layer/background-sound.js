    // ---------------------------------------------------------------------------------------
    // <bgsound>: played while its document is shown.

    const sounds = new WeakMap();

    // Scripts played sounds by setting src on the element and set the others as numbers; they
    // read and set them from the first moment, in the head as well, before the sound plays.
    guarded('bgsound properties', () => {
        const numbers = { loop: 1, volume: 0, balance: 0 };
        for (const name of ['src', 'loop', 'volume', 'balance']) {
            const inherited = Object.getOwnPropertyDescriptor(HTMLUnknownElement.prototype, name);
            if (inherited)
                continue;
            define(HTMLUnknownElement.prototype, name, {
                // Other unknown elements keep their attributes as properties.
                get() {
                    if (this.localName !== 'bgsound')
                        return this.hasAttribute(name) ? this.getAttribute(name) : undefined;
                    const value = this.getAttribute(name);
                    if (name === 'src')
                        return value || '';
                    if (name === 'loop' && /^infinite$/i.test(value || ''))
                        return -1;
                    const number = parseInt(value, 10);
                    return Number.isNaN(number) ? numbers[name] : number;
                },
                set(value) {
                    if (this.localName !== 'bgsound') {
                        if (this.hasAttribute(name))
                            this.setAttribute(name, value);
                        else
                            defineValue(this, name, value);
                        return;
                    }
                    this.setAttribute(name, value);
                    const update = sounds.get(this);
                    if (update)
                        update();
                },
            });
        }
    });

    function playBackgroundSound(bgsound) {
        const audio = makeElement('audio');
        let timesLeft = 1;
        let playing = null;
        const update = () => {
            const loop = String(bgsound.getAttribute('loop') || '1');
            timesLeft = /^(-1|infinite)$/i.test(loop) ? Infinity : Math.max(1, parseInt(loop, 10) || 1);
            audio.loop = timesLeft === Infinity;
            const volume = parseInt(bgsound.getAttribute('volume'), 10);
            audio.volume = Number.isNaN(volume) ? 1 : Math.min(1, Math.pow(10, Math.min(0, volume) / 2000));
            const src = bgsound.getAttribute('src') ? absoluteUrl(bgsound.getAttribute('src')) : '';
            if (src === playing)
                return;
            playing = src;
            if (src) {
                audio.src = src;
                audio.play().catch(() => {});
            } else {
                // src = '' is how pages stopped their music.
                audio.pause();
                audio.removeAttribute('src');
                audio.load();
            }
        };
        audio.addEventListener('ended', () => {
            if (--timesLeft > 0)
                audio.play().catch(() => {});
        });
        sounds.set(bgsound, update);
        bgsound.after(audio);
        window.addEventListener('pagehide', () => audio.pause());
        update();
        return audio;
    }

    function playSounds(root) {
        const found = Array.from(root.getElementsByTagName('bgsound'));
        if (root.localName === 'bgsound')
            found.push(root);
        for (const bgsound of found) {
            if (!sounds.has(bgsound))
                guarded('bgsound', () => playBackgroundSound(bgsound));
        }
    }

