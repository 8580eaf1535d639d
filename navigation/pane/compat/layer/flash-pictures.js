    // ---------------------------------------------------------------------------------------
    // Flash movies' pictures: the Flash control drew a movie anew where its picture changed. The
    // emulator draws its whole picture with each frame of the movie, a stopped movie's too, and
    // each picture it draws travels on through the engine's compositor to the window. So the
    // emulator draws on a canvas of its own kept inside the page's, and a picture goes on to the
    // page's canvas only when it may differ from the one already there: a picture is the same
    // when it was drawn from a cleared canvas with the same calls as the two before it, and with
    // the same paths, gradients, patterns, pictures and colour filter. While no movie's picture
    // has changed for a while, the emulator is woken by a timer as often as by the engine's
    // animation frames, which would keep the compositor busy for a picture that stays the same.

    // The engine's animation frames come this often; a timer wakes the emulator as often at least.
    const animationFrameMs = 16;
    // Movies whose pictures have not changed for this long are at rest.
    const restingAfterMs = 500;
    // Pictures that come at least this far apart are woken by timers, each just before it is due
    // (the shortest time between the last few on), and then every few milliseconds until it
    // comes. Faster movies keep the animation frames, in step with the screen's.
    const timedPicturesApartMs = 40;
    const picturesTimed = 4;
    const earlyMs = 1;
    const closeStepMs = 2;
    // A picture drawn with the same calls as this many before it is the one already shown.
    const picturesKnownSame = 2;

    // Drawing calls of the 2D canvas that change its pixels, and the ones that only read.
    const drawingCalls = new Set(['clearRect', 'fillRect', 'strokeRect', 'fill', 'stroke',
                                  'drawImage', 'putImageData', 'fillText', 'strokeText', 'reset']);
    const readingCalls = new Set(['getImageData', 'measureText', 'isPointInPath', 'isPointInStroke',
                                  'getTransform', 'getLineDash', 'getContextAttributes',
                                  'isContextLost', 'createImageData']);
    const relativeTransforms = new Set(['transform', 'scale', 'rotate', 'translate']);
    // Calls whose pixels depend on what the call cannot tell (fonts that may load, pixels a
    // script may change).
    const unknowableCalls = new Set(['fillText', 'strokeText', 'putImageData']);

    const objectIdentities = new WeakMap();
    let lastIdentity = 0;
    function identityOf(object) {
        let identity = objectIdentities.get(object);
        if (identity === undefined) {
            identity = ++lastIdentity;
            objectIdentities.set(object, identity);
        }
        return identity;
    }

    // A token that equals no other: the picture drawn with it is shown.
    let lastUnique = 0;
    function unique() {
        return 'unique ' + ++lastUnique;
    }

    // What the objects a picture is drawn with hold, as tokens that are equal for equal content:
    // a path the emulator builds once by its identity and its changes; the ones it builds for a
    // picture out of others (a mask, a stroke put in place) by what they were built from;
    // gradients and patterns of the emulator's canvas by the calls that made them; its other
    // canvases by their identity and changes.
    const pathRecipes = new WeakMap();
    const pathChanges = new WeakMap();
    const recipes = new WeakMap();
    const canvasChanges = new WeakMap();

    function pushMatrix(tokens, matrix) {
        if (!matrix) {
            tokens.push('no matrix');
            return;
        }
        const names = matrix.is2D === false
            ? ['m11', 'm12', 'm13', 'm14', 'm21', 'm22', 'm23', 'm24', 'm31', 'm32', 'm33', 'm34',
               'm41', 'm42', 'm43', 'm44']
            : ['a', 'b', 'c', 'd', 'e', 'f'];
        tokens.push('matrix');
        for (const name of names)
            tokens.push(matrix[name]);
    }

    function pushPath(tokens, path) {
        const recipe = pathRecipes.get(path);
        if (recipe) {
            tokens.push('(');
            for (const token of recipe)
                tokens.push(token);
            tokens.push(')');
        } else {
            tokens.push('path', identityOf(path), pathChanges.get(path) || 0);
        }
    }

    function pushImage(tokens, image) {
        if (image instanceof HTMLCanvasElement && canvasChanges.has(image))
            tokens.push('canvas', identityOf(image), canvasChanges.get(image));
        else if (image instanceof HTMLImageElement && image.complete && image.naturalWidth)
            tokens.push('image', identityOf(image), image.currentSrc);
        else if (typeof ImageBitmap === 'function' && image instanceof ImageBitmap)
            tokens.push('bitmap', identityOf(image));
        else
            tokens.push(unique());
    }

    function pushValue(tokens, value) {
        if (value === null || typeof value !== 'object') {
            tokens.push(value);
        } else if (value instanceof Path2D) {
            pushPath(tokens, value);
        } else if (value instanceof DOMMatrixReadOnly) {
            pushMatrix(tokens, value);
        } else if (recipes.has(value)) {
            tokens.push('(');
            for (const token of recipes.get(value))
                tokens.push(token);
            tokens.push(')');
        } else if (Array.isArray(value)) {
            tokens.push('[');
            value.forEach(each => pushValue(tokens, each));
            tokens.push(']');
        } else if (value instanceof HTMLCanvasElement || value instanceof HTMLImageElement ||
                   (typeof ImageBitmap === 'function' && value instanceof ImageBitmap)) {
            pushImage(tokens, value);
        } else {
            tokens.push(unique());
        }
    }

    function tracePaths() {
        const prototype = Path2D.prototype;
        const nativeAddPath = prototype.addPath;
        defineValue(prototype, 'addPath', function addPath(path, transform) {
            const recipe = pathRecipes.get(this);
            if (recipe !== null && path instanceof Path2D) {
                const made = recipe || [];
                made.push('add');
                pushPath(made, path);
                pushMatrix(made, transform);
                pathRecipes.set(this, made);
            } else {
                pathChanged(this);
            }
            return nativeAddPath.apply(this, arguments);
        });
        for (const name of ['moveTo', 'lineTo', 'bezierCurveTo', 'quadraticCurveTo', 'arc', 'arcTo',
                            'ellipse', 'rect', 'roundRect', 'closePath']) {
            const native = prototype[name];
            if (typeof native !== 'function')
                continue;
            defineValue(prototype, name, function () {
                pathChanged(this);
                return native.apply(this, arguments);
            });
        }
    }

    function pathChanged(path) {
        pathRecipes.set(path, null);
        pathChanges.set(path, (pathChanges.get(path) || 0) + 1);
    }

    // A gradient or pattern of the emulator's canvas, known by the calls that made it.
    function traceFill(fill, call, args) {
        const recipe = [call];
        for (const arg of args)
            pushValue(recipe, arg);
        recipes.set(fill, recipe);
        const addColorStop = fill.addColorStop;
        if (typeof addColorStop === 'function') {
            defineValue(fill, 'addColorStop', function (offset, colour) {
                recipe.push('stop', offset, colour);
                return addColorStop.apply(this, arguments);
            });
        }
        const setTransform = fill.setTransform;
        if (typeof setTransform === 'function') {
            const made = recipe.length;
            defineValue(fill, 'setTransform', function (matrix) {
                recipe.length = made;
                pushMatrix(recipe, matrix);
                return setTransform.apply(this, arguments);
            });
        }
        return fill;
    }

    // The canvas the emulator draws its pictures on, inside the page's.
    function makePicture(shown, shownContext) {
        const drawn = makeElement('canvas');
        drawn.width = shown.width;
        drawn.height = shown.height;
        drawn.style.display = 'none';
        // Inside the page's canvas the emulator's colour filter, kept there, reaches it too.
        shown.appendChild(drawn);
        const picture = {
            shown, shownContext, drawn, tokens: [], before: [], repeats: 0, finishing: false,
            depth: 0, plainTransform: false, copying: false, drawing: false, cleared: false,
        };
        // The emulator's colour filter is an SVG filter inside the page's canvas, changed by
        // its attributes.
        picture.filters = new MutationObserver(() => {});
        picture.filters.observe(shown, { attributes: true, attributeOldValue: true,
                                         childList: true, subtree: true });
        for (const dimension of ['width', 'height']) {
            const native = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, dimension);
            define(shown, dimension, {
                get() { return native.get.call(this); },
                set(value) {
                    native.set.call(this, value);
                    native.set.call(drawn, value);
                },
            });
        }
        for (const canvas of [shown, drawn])
            canvas.addEventListener('contextrestored', () => { picture.repeats = 0; });
        return picture;
    }

    function recordCall(picture, call, args) {
        const tokens = picture.tokens;
        if (!picture.finishing) {
            picture.finishing = true;
            queueMicrotask(() => finishPicture(picture));
        }
        tokens.push(call);
        for (const arg of args)
            pushValue(tokens, arg);
        if (call === 'save')
            picture.depth++;
        else if (call === 'restore')
            picture.depth--;
        else if (call === 'resetTransform' || call === 'reset')
            picture.plainTransform = true;
        else if (call === 'setTransform')
            picture.plainTransform = isPlainTransform(args);
        else if (relativeTransforms.has(call))
            picture.plainTransform = false;
        if (call === 'reset')
            picture.copying = false;
        if (unknowableCalls.has(call))
            tokens.push(unique());
        if (drawingCalls.has(call) && !picture.drawing) {
            picture.drawing = true;
            picture.cleared = clearsCanvas(picture, call, args);
        }
    }

    function isPlainTransform(args) {
        const matrix = args.length === 1 ? args[0] : null;
        const values = matrix ? [matrix.a, matrix.b, matrix.c, matrix.d, matrix.e, matrix.f]
                              : Array.from(args);
        return [1, 0, 0, 1, 0, 0].every((value, index) => values[index] === value);
    }

    // A picture whose first drawing replaces every pixel depends on no picture before it.
    function clearsCanvas(picture, call, [x, y, width, height]) {
        if (call === 'reset')
            return true;
        const replaces = call === 'clearRect' || (call === 'fillRect' && picture.copying);
        return replaces && picture.plainTransform && x <= 0 && y <= 0 &&
            x + width >= picture.drawn.width && y + height >= picture.drawn.height;
    }

    function recordSetting(picture, name, value) {
        recordCall(picture, '=' + name, [value]);
        if (name === 'globalCompositeOperation')
            picture.copying = value === 'copy';
    }

    // What changed in the colour filter while the picture was drawn: the values its attributes
    // took, in order. A record holds the value before its change; the value after it is the one
    // before the next change of the same attribute, or the one it has now.
    function pushFilterChanges(picture) {
        const records = picture.filters.takeRecords();
        const valuesAfter = new Array(records.length);
        const nextValues = new Map();
        for (let index = records.length - 1; index >= 0; --index) {
            const { type, target, attributeName, oldValue } = records[index];
            if (type !== 'attributes')
                continue;
            const key = identityOf(target) + ' ' + attributeName;
            valuesAfter[index] = nextValues.has(key) ? nextValues.get(key)
                                                     : target.getAttribute(attributeName);
            nextValues.set(key, oldValue);
        }
        records.forEach((record, index) => {
            if (record.type === 'attributes')
                picture.tokens.push('attribute', identityOf(record.target), record.attributeName,
                                    valuesAfter[index]);
            else
                picture.tokens.push(unique());
        });
    }

    function finishPicture(picture) {
        pushFilterChanges(picture);
        if (!picture.cleared || picture.depth !== 0)
            picture.tokens.push(unique());
        const same = sameTokens(picture.tokens, picture.before);
        picture.repeats = same ? picture.repeats + 1 : 0;
        [picture.before, picture.tokens] = [picture.tokens, picture.before];
        picture.tokens.length = 0;
        Object.assign(picture, { finishing: false, depth: 0, plainTransform: false, copying: false,
                                 drawing: false, cleared: false });
        if (picture.repeats < picturesKnownSame)
            showPicture(picture);
    }

    function sameTokens(tokens, others) {
        if (tokens.length !== others.length)
            return false;
        for (let index = 0; index < tokens.length; ++index) {
            if (tokens[index] !== others[index])
                return false;
        }
        return true;
    }

    let pictureShownAt = 0;
    const picturesApart = [];

    function pictureShown() {
        const now = performance.now();
        picturesApart.push(now - pictureShownAt);
        if (picturesApart.length > picturesTimed)
            picturesApart.shift();
        pictureShownAt = now;
    }

    // In how many milliseconds a timer wakes the emulator, or null for the next animation frame.
    function wakeIn() {
        const sinceShown = performance.now() - pictureShownAt;
        if (sinceShown > restingAfterMs)
            return animationFrameMs;
        if (picturesApart.length < picturesTimed)
            return null;
        const apart = Math.min(...picturesApart);
        if (apart < timedPicturesApartMs)
            return null;
        const due = apart - sinceShown;
        if (due < -animationFrameMs)
            return animationFrameMs;
        return Math.min(animationFrameMs, Math.max(closeStepMs, due - earlyMs));
    }

    function showPicture(picture) {
        const context = picture.shownContext;
        context.save();
        context.setTransform(1, 0, 0, 1, 0, 0);
        context.globalCompositeOperation = 'copy';
        context.globalAlpha = 1;
        context.filter = 'none';
        context.drawImage(picture.drawn, 0, 0);
        context.restore();
        pictureShown();
    }

    // The emulator's calls on the canvas it draws on are noted as they are made.
    function recordingContext(context, picture) {
        const prototype = CanvasRenderingContext2D.prototype;
        for (const name of Object.getOwnPropertyNames(prototype)) {
            const descriptor = Object.getOwnPropertyDescriptor(prototype, name);
            const native = descriptor.value;
            if (typeof native === 'function' && name !== 'constructor') {
                if (name.startsWith('create') && name !== 'createImageData') {
                    defineValue(context, name, function () {
                        const fill = native.apply(this, arguments);
                        return fill ? traceFill(fill, name, arguments) : fill;
                    });
                } else if (!readingCalls.has(name)) {
                    defineValue(context, name, function () {
                        recordCall(picture, name, arguments);
                        return native.apply(this, arguments);
                    });
                }
            } else if (descriptor.set) {
                define(context, name, {
                    get: descriptor.get,
                    set(value) {
                        recordSetting(picture, name, value);
                        descriptor.set.call(this, value);
                    },
                });
            }
        }
        return context;
    }

    // The emulator's other canvases (its bitmaps) count their changes, so that a picture that
    // draws one is known to be the same.
    function countingContext(canvas, context) {
        canvasChanges.set(canvas, 0);
        const changed = () => canvasChanges.set(canvas, canvasChanges.get(canvas) + 1);
        const prototype = CanvasRenderingContext2D.prototype;
        for (const name of drawingCalls) {
            const native = prototype[name];
            if (typeof native !== 'function')
                continue;
            defineValue(context, name, function () {
                changed();
                return native.apply(this, arguments);
            });
        }
        for (const dimension of ['width', 'height']) {
            const native = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, dimension);
            define(canvas, dimension, {
                get() { return native.get.call(this); },
                set(value) {
                    changed();
                    native.set.call(this, value);
                },
            });
        }
        return context;
    }

    function showOnlyChangedPictures() {
        if (typeof Path2D !== 'function' || typeof CanvasRenderingContext2D !== 'function')
            return;
        tracePaths();
        const nativeGetContext = HTMLCanvasElement.prototype.getContext;
        const handedOut = new WeakMap();
        // A canvas that draws by itself (WebGL) shows pictures this part does not see.
        let picturesUnseen = false;
        defineValue(HTMLCanvasElement.prototype, 'getContext', function getContext(type, options) {
            if (handedOut.has(this))
                return type === '2d' ? handedOut.get(this) : null;
            const context = nativeGetContext.apply(this, arguments);
            if (!context)
                return context;
            if (type !== '2d') {
                picturesUnseen = true;
                return context;
            }
            // The emulator asks for its player's canvas before it is in the page, saying
            // whether it is transparent; its bitmaps' canvases it asks for without.
            let given;
            if (options && 'alpha' in options && !this.isConnected) {
                const picture = makePicture(this, context);
                given = recordingContext(nativeGetContext.call(picture.drawn, '2d', options),
                                         picture);
            } else {
                given = countingContext(this, context);
            }
            handedOut.set(this, given);
            return given;
        });
        wakeMoviesByTimer(() => (picturesUnseen ? null : wakeIn()));
    }

    // The emulator asks for an animation frame with a function of its own making (a closure of
    // its WebAssembly build); the page's own requests go to the engine as they are.
    function wakeMoviesByTimer(wakeIn) {
        const nativeRequest = window.requestAnimationFrame;
        const nativeCancel = window.cancelAnimationFrame;
        if (typeof nativeRequest !== 'function')
            return;
        const timers = new Map();
        let lastTimer = 0x40000000;
        let lastTime = 0;
        // The time handed to the emulator never goes back, whichever woke it.
        const wake = (callback, time) => {
            lastTime = Math.max(lastTime, time);
            return callback(lastTime);
        };
        defineValue(window, 'requestAnimationFrame', function requestAnimationFrame(callback) {
            if (typeof callback !== 'function' || typeof callback._wbg_cb_unref !== 'function')
                return nativeRequest.apply(window, arguments);
            const ms = wakeIn();
            if (ms === null)
                return nativeRequest.call(window, time => wake(callback, time));
            const timer = ++lastTimer;
            timers.set(timer, setTimeout(() => {
                timers.delete(timer);
                wake(callback, performance.now());
            }, ms));
            return timer;
        });
        defineValue(window, 'cancelAnimationFrame', function cancelAnimationFrame(request) {
            if (!timers.has(request))
                return nativeCancel.apply(window, arguments);
            clearTimeout(timers.get(request));
            timers.delete(request);
            return undefined;
        });
    }
