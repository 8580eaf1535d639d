    // ---------------------------------------------------------------------------------------
    // Flash movies' sound: the Flash control sent a movie's sound to the system while the movie
    // made one. The emulator opens one of the engine's sound outputs for each player as it
    // starts and feeds it for as long as the player runs, silence and all, which keeps two
    // threads of the engine busy for a movie that makes no sound. So each player is given an
    // output of the layer's: it keeps the emulator's time by itself while the movie is silent,
    // opens the engine's output with the first sound the movie makes and lets it sleep again
    // after a while of silence. It offers what the emulator asks of an output (pages of the
    // control's time had no sound outputs of their own).
    //
    // The engine opens at most 16 sound outputs at once. A player whose output never opens
    // waits on its first frame for its streamed sound for good, and so does one refused an
    // output. So the players beyond the engine's outputs share the last one; a player that ends
    // leaves its own to the next.
    const engineSoundOutputs = 16;
    // A movie's output sleeps once the movie has been silent this long.
    const sleepAfterSilenceS = 3;
    // The emulator's own rate, for a player that names none.
    const defaultSampleRate = 44100;

    function engineOutputs(NativeAudioContext) {
        let own = 0;
        let shared = null;
        return {
            open(options) {
                if (own < engineSoundOutputs - 1) {
                    const context = new NativeAudioContext(options);
                    own++;
                    return { context, shared: false };
                }
                shared = shared || new NativeAudioContext(options);
                return { context: shared, shared: true };
            },
            close(output) {
                if (output.shared)
                    return;
                own--;
                output.context.close().catch(() => {});
            },
        };
    }

    // Timers for the outputs' own clocks. A hidden page's timers are held back by the engine to
    // one a second, a worker's are not: there a worker keeps the time, so that a movie that
    // streams a silent sound keeps time with it while the window is minimized.
    function steadyTimers() {
        const waiting = new Map();
        let lastTimer = 0;
        let worker;
        function run(timer) {
            const action = waiting.get(timer);
            waiting.delete(timer);
            if (action)
                action();
        }
        function workerTimers() {
            if (worker === undefined) {
                try {
                    const source = 'onmessage = event => ' +
                        'setTimeout(() => postMessage(event.data), event.data.ms);';
                    const address = URL.createObjectURL(new Blob([source],
                                                                 { type: 'text/javascript' }));
                    worker = new Worker(address);
                    URL.revokeObjectURL(address);
                    worker.onmessage = event => run(event.data.timer);
                } catch (error) {
                    worker = null;
                }
            }
            return worker;
        }
        return {
            after(ms, action) {
                const timer = ++lastTimer;
                waiting.set(timer, action);
                const inHiddenPage = document.hidden && workerTimers();
                if (inHiddenPage)
                    inHiddenPage.postMessage({ timer, ms });
                else
                    setTimeout(() => run(timer), ms);
                return timer;
            },
            cancel(timer) {
                waiting.delete(timer);
            },
        };
    }

    function closedOutput() {
        return Promise.reject(new DOMException('The output is closed.', 'InvalidStateError'));
    }

    function holdsSound(buffer) {
        for (let channel = 0; channel < buffer.numberOfChannels; ++channel) {
            const samples = buffer.getChannelData(channel);
            for (let index = 0; index < samples.length; ++index) {
                if (samples[index] !== 0)
                    return true;
            }
        }
        return false;
    }

    // A piece of the movie's sound the emulator has made, to be played from a time on.
    class MovieSoundPiece {
        constructor(output) {
            this.output = output;
            this.buffer = null;
            this.onended = null;
            this.endsAt = 0;
            // Played on the engine's output, or in the output's own time.
            this.node = null;
            this.inOwnTime = false;
        }

        connect(destination) {
            return destination;
        }

        disconnect() {}

        start(when) {
            this.output.play(this, when || 0);
        }

        stop() {
            this.output.stopPiece(this);
        }
    }

    // A player's sound output. Its clock is its own while the engine's output sleeps, and the
    // engine's, set off to go on from it, while it plays there.
    class MovieSoundOutput {
        constructor(outputs, timers, options) {
            this.outputs = outputs;
            this.timers = timers;
            this.sampleRate = (options && options.sampleRate) || defaultSampleRate;
            this.options = Object.assign({}, options, { sampleRate: this.sampleRate });
            this.destination = Object.freeze({});
            this.onstatechange = null;
            this.clockAt = 0;
            this.clockSince = performance.now();
            this.paused = false;
            this.closed = false;
            this.engine = null;
            this.engineRefused = false;
            this.awake = false;
            this.offset = 0;
            this.heardUntil = -Infinity;
            this.playing = new Set();
            this.timer = null;
        }

        get currentTime() {
            if (this.awake)
                return this.engine.context.currentTime + this.offset;
            if (this.paused)
                return this.clockAt;
            return this.clockAt + (performance.now() - this.clockSince) / 1000;
        }

        get state() {
            return this.closed ? 'closed' : this.paused ? 'suspended' : 'running';
        }

        createBuffer(numberOfChannels, length, sampleRate) {
            return new AudioBuffer({ numberOfChannels, length, sampleRate });
        }

        createBufferSource() {
            return new MovieSoundPiece(this);
        }

        resume() {
            if (this.closed)
                return closedOutput();
            if (this.paused) {
                this.paused = false;
                this.setClock(this.clockAt);
                const own = Array.from(this.playing).filter(piece => piece.inOwnTime);
                own.forEach(piece => this.keepTime(piece));
                this.stateChanged();
            }
            return Promise.resolve();
        }

        suspend() {
            if (this.closed)
                return closedOutput();
            if (!this.paused) {
                this.sleep();
                this.setClock(this.currentTime);
                this.paused = true;
                this.timers.cancel(this.timer);
                this.stateChanged();
            }
            return Promise.resolve();
        }

        close() {
            if (!this.closed) {
                this.suspend();
                this.closed = true;
                if (this.engine)
                    this.outputs.close(this.engine);
                this.engine = null;
                this.stateChanged();
            }
            return Promise.resolve();
        }

        play(piece, when) {
            if (this.closed)
                return;
            const begin = Math.max(when, this.currentTime);
            piece.endsAt = begin + (piece.buffer ? piece.buffer.duration : 0);
            if (piece.buffer && holdsSound(piece.buffer)) {
                this.heardUntil = piece.endsAt;
                this.wake();
            } else if (begin - this.heardUntil > sleepAfterSilenceS) {
                this.sleep();
            }
            this.playing.add(piece);
            if (this.awake)
                this.playOnEngine(piece, begin);
            else
                this.keepTime(piece);
        }

        stopPiece(piece) {
            if (piece.node) {
                piece.node.onended = null;
                piece.node.stop();
            }
            this.ended(piece);
        }

        setClock(time) {
            this.clockAt = time;
            this.clockSince = performance.now();
        }

        wake() {
            if (this.awake || this.paused || this.engineRefused)
                return;
            try {
                this.engine = this.engine || this.outputs.open(this.options);
            } catch (error) {
                // No sound device, or none the engine lets the page have: the movie plays on,
                // silent.
                this.engineRefused = true;
                return;
            }
            // A new output may wait to be asked, as the emulator asked its own.
            this.engine.context.resume().catch(() => {});
            this.offset = this.currentTime - this.engine.context.currentTime;
            this.awake = true;
        }

        sleep() {
            if (!this.awake)
                return;
            const now = this.currentTime;
            this.awake = false;
            this.setClock(now);
            // What is left of the silence on the engine's output goes on in the output's time.
            for (const piece of this.playing) {
                if (!piece.node)
                    continue;
                piece.node.onended = null;
                piece.node.stop();
                piece.node.disconnect();
                piece.node = null;
                this.keepTime(piece);
            }
            if (!this.engine.shared)
                this.engine.context.suspend().catch(() => {});
        }

        playOnEngine(piece, begin) {
            const context = this.engine.context;
            const node = context.createBufferSource();
            node.buffer = piece.buffer;
            node.connect(context.destination);
            node.onended = () => this.ended(piece);
            node.start(Math.max(0, begin - this.offset));
            piece.node = node;
        }

        // The pieces played in the output's own time end together with the last of them, which
        // wakes the page half as often; the emulator has made the next ones by then.
        keepTime(piece) {
            piece.inOwnTime = true;
            if (this.paused)
                return;
            let last = 0;
            for (const each of this.playing)
                last = each.inOwnTime ? Math.max(last, each.endsAt) : last;
            this.timers.cancel(this.timer);
            this.timer = this.timers.after(Math.max(0, (last - this.currentTime) * 1000), () => {
                this.timer = null;
                const now = this.currentTime + 0.001;
                Array.from(this.playing)
                    .filter(each => each.inOwnTime && each.endsAt <= now)
                    .forEach(each => this.ended(each));
            });
        }

        ended(piece) {
            if (!this.playing.delete(piece))
                return;
            piece.node = null;
            piece.inOwnTime = false;
            if (typeof piece.onended === 'function')
                piece.onended(new Event('ended'));
        }

        stateChanged() {
            if (typeof this.onstatechange === 'function')
                this.onstatechange(new Event('statechange'));
        }
    }

    function giveMoviesTheirOwnSoundOutputs() {
        const NativeAudioContext = window.AudioContext;
        if (typeof NativeAudioContext !== 'function' || typeof AudioBuffer !== 'function')
            return;
        const outputs = engineOutputs(NativeAudioContext);
        let timers = null;
        defineValue(window, 'AudioContext', function AudioContext(options) {
            timers = timers || steadyTimers();
            return new MovieSoundOutput(outputs, timers, options);
        });
    }
