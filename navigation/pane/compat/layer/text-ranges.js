    // ---------------------------------------------------------------------------------------
    // Text ranges: document.selection.createRange() and createTextRange() on the body and on
    // text fields. A range over the document stands on a DOM Range; one inside a field on the
    // field's value, as the field's text lies in no node a script can reach.

    // The text a range holds is what the reader sees: no script, style sheet or data island.
    const unseenText = /^(script|style|noscript|template|xml|textarea|select)$/;

    function textNodesIn(root) {
        const walker = document.createTreeWalker(root, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT, {
            acceptNode: node => node.nodeType === 3 ? NodeFilter.FILTER_ACCEPT
                : unseenText.test(node.localName) ? NodeFilter.FILTER_REJECT : NodeFilter.FILTER_SKIP,
        });
        const nodes = [];
        while (walker.nextNode())
            nodes.push(walker.currentNode);
        return nodes;
    }

    function textRoot() {
        return document.body || document.documentElement;
    }

    // The text of the root with each text node's place in it, between two boundary points.
    function textBetween(scope) {
        const pieces = [];
        let text = '';
        for (const node of textNodesIn(textRoot())) {
            if (!scope.intersectsNode(node))
                continue;
            const start = node === scope.startContainer ? scope.startOffset : 0;
            const end = node === scope.endContainer ? scope.endOffset : node.length;
            pieces.push({ node: node, from: start, at: text.length, length: end - start });
            text += node.data.slice(start, end);
        }
        return { text: text, pieces: pieces };
    }

    function wholeText() {
        const scope = document.createRange();
        scope.selectNodeContents(textRoot());
        return scope;
    }

    // The boundary point at a character position of textBetween's text; an end point keeps to
    // the node before, a start point moves on to the next.
    function pointAt(found, position, isEnd) {
        for (const piece of found.pieces) {
            const beyond = isEnd ? position <= piece.at + piece.length : position < piece.at + piece.length;
            if (beyond)
                return [piece.node, piece.from + Math.max(0, position - piece.at)];
        }
        const last = found.pieces[found.pieces.length - 1];
        return last ? [last.node, last.from + last.length] : [textRoot(), textRoot().childNodes.length];
    }

    function characterPosition(container, offset) {
        const before = wholeText();
        before.setEnd(container, offset);
        return textBetween(before).text.length;
    }

    function escapedHtml(text) {
        const box = makeElement('div');
        box.textContent = text;
        return box.innerHTML;
    }

    // findText's flags: 2 whole words, 4 match case. A space in what is sought stands for any
    // run of white space in the text, as the source's line breaks showed as spaces.
    function findIn(text, wanted, backward, flags) {
        const words = String(wanted).trim().split(/\s+/).filter(Boolean);
        if (!words.length)
            return null;
        const edge = (flags & 2) !== 0 ? ['(?<![\\p{L}\\p{N}_])', '(?![\\p{L}\\p{N}_])'] : ['', ''];
        const pattern = new RegExp(edge[0] + words.map(word => word.replace(/[.*+?^${}()|[\]\\]/g, '\\$&'))
            .join('\\s+') + edge[1], 'gu' + ((flags & 4) !== 0 ? '' : 'i'));
        let found = null;
        let match;
        while ((match = pattern.exec(text))) {
            found = { index: match.index, length: match[0].length };
            if (!backward)
                break;
        }
        return found;
    }

    // "StartToEnd": this range's start against the other's end (the DOM names it the other way).
    const endPoints = {
        starttostart: [Range.START_TO_START, 'start', 'start'],
        starttoend: [Range.END_TO_START, 'start', 'end'],
        endtostart: [Range.START_TO_END, 'end', 'start'],
        endtoend: [Range.END_TO_END, 'end', 'end'],
    };

    function endPoint(how) {
        const found = endPoints[String(how).toLowerCase()];
        if (!found)
            throw new TypeError('Invalid argument.');
        return found;
    }

    // What stands behind each range the layer made: a DOM Range, or a field's bounds.
    const domRanges = new WeakMap();
    const fieldBounds = new WeakMap();

    function domRangeOf(textRange) {
        const range = domRanges.get(textRange);
        if (!range)
            throw new TypeError('Invalid argument.');
        return range;
    }

    function boundsOf(textRange) {
        const bounds = fieldBounds.get(textRange);
        if (!bounds)
            throw new TypeError('Invalid argument.');
        return bounds;
    }

    function documentTextRange(range) {
        const textRange = {
            get text() {
                const element = range.startContainer;
                if (element.nodeType === 1 && element === range.endContainer && range.startOffset === 0 &&
                    range.endOffset === element.childNodes.length && element.innerText !== undefined)
                    return element.innerText;
                return textBetween(range).text;
            },
            set text(value) {
                range.deleteContents();
                range.insertNode(document.createTextNode(String(value)));
            },
            get htmlText() {
                const box = makeElement('div');
                box.appendChild(range.cloneContents());
                return box.innerHTML;
            },
            get boundingLeft() { return range.getBoundingClientRect().left; },
            get boundingTop() { return range.getBoundingClientRect().top; },
            get boundingWidth() { return range.getBoundingClientRect().width; },
            get boundingHeight() { return range.getBoundingClientRect().height; },
            parentElement() {
                const node = range.commonAncestorContainer;
                return node.nodeType === 1 ? node : node.parentElement;
            },
            select() {
                window.getSelection().removeAllRanges();
                window.getSelection().addRange(range.cloneRange());
            },
            scrollIntoView(alignToTop) {
                const element = textRange.parentElement();
                if (element)
                    element.scrollIntoView(alignToTop !== false);
            },
            moveToElementText(element) {
                range.selectNodeContents(element);
            },
            collapse(toStart) {
                range.collapse(toStart !== false);
            },
            duplicate: () => documentTextRange(range.cloneRange()),
            // Forward from the range's start to its end, or on to the end when it is collapsed;
            // backward (a negative count) from its end to the beginning.
            findText(search, count, flags) {
                const backward = Number(count) < 0;
                const scope = wholeText();
                if (backward)
                    scope.setEnd(range.collapsed ? range.startContainer : range.endContainer,
                                 range.collapsed ? range.startOffset : range.endOffset);
                else {
                    scope.setStart(range.startContainer, range.startOffset);
                    if (!range.collapsed)
                        scope.setEnd(range.endContainer, range.endOffset);
                }
                const found = textBetween(scope);
                const match = findIn(found.text, search, backward, Number(flags) || 0);
                if (!match)
                    return false;
                range.setStart(...pointAt(found, match.index, false));
                range.setEnd(...pointAt(found, match.index + match.length, true));
                return true;
            },
            pasteHTML(html) {
                range.deleteContents();
                const fragment = range.createContextualFragment(String(html));
                const last = fragment.lastChild;
                range.insertNode(fragment);
                if (last)
                    range.setStartAfter(last);
                range.collapse(true);
            },
            move(unit, count) {
                range.collapse(true);
                const steps = moveDocumentPoint(range, 'start', unit, count);
                range.collapse(true);
                return steps;
            },
            moveStart: (unit, count) => moveDocumentPoint(range, 'start', unit, count),
            moveEnd: (unit, count) => moveDocumentPoint(range, 'end', unit, count),
            expand(unit) {
                if (String(unit).toLowerCase() !== 'textedit')
                    return false;
                range.selectNodeContents(textRoot());
                return true;
            },
            compareEndPoints(how, other) {
                return range.compareBoundaryPoints(endPoint(how)[0], domRangeOf(other));
            },
            setEndPoint(how, other) {
                const [, mine, theirs] = endPoint(how);
                const source = domRangeOf(other);
                const container = theirs === 'start' ? source.startContainer : source.endContainer;
                const offset = theirs === 'start' ? source.startOffset : source.endOffset;
                if (mine === 'start')
                    range.setStart(container, offset);
                else
                    range.setEnd(container, offset);
            },
            isEqual: other => range.compareBoundaryPoints(Range.START_TO_START, domRangeOf(other)) === 0 &&
                range.compareBoundaryPoints(Range.END_TO_END, domRangeOf(other)) === 0,
            inRange: other => range.compareBoundaryPoints(Range.START_TO_START, domRangeOf(other)) <= 0 &&
                range.compareBoundaryPoints(Range.END_TO_END, domRangeOf(other)) >= 0,
        };
        domRanges.set(textRange, range);
        return textRange;
    }

    // Moves one end by characters (or to the very beginning or end: "textedit"); says how far.
    function moveDocumentPoint(range, end, unit, count) {
        const name = String(unit).toLowerCase();
        const steps = count === undefined ? 1 : Number(count) || 0;
        const container = end === 'start' ? range.startContainer : range.endContainer;
        const offset = end === 'start' ? range.startOffset : range.endOffset;
        const found = textBetween(wholeText());
        const from = characterPosition(container, offset);
        const to = name === 'textedit' ? (steps < 0 ? 0 : found.text.length)
            : name === 'character' ? Math.min(found.text.length, Math.max(0, from + steps)) : from;
        const point = pointAt(found, to, end === 'end');
        if (end === 'start')
            range.setStart(...point);
        else
            range.setEnd(...point);
        return name === 'textedit' ? Math.sign(to - from) : to - from;
    }

    function isTextField(element) {
        return Boolean(element) && (element.localName === 'textarea' ||
            (element.localName === 'input' && element.selectionStart !== null));
    }

    function fieldTextRange(field, start, end) {
        const length = () => field.value.length;
        const clamp = value => Math.min(length(), Math.max(0, value));
        const bounds = { start: clamp(start), end: clamp(end) };
        const moved = (name, unit, count) => {
            const steps = count === undefined ? 1 : Number(count) || 0;
            const kind = String(unit).toLowerCase();
            const before = bounds[name];
            bounds[name] = kind === 'textedit' ? (steps < 0 ? 0 : length())
                : kind === 'character' ? clamp(before + steps) : before;
            if (bounds.start > bounds.end)
                bounds[name === 'start' ? 'end' : 'start'] = bounds[name];
            return kind === 'textedit' ? Math.sign(bounds[name] - before) : bounds[name] - before;
        };
        const textRange = {
            get text() { return field.value.slice(bounds.start, bounds.end); },
            set text(value) {
                const text = String(value);
                field.setRangeText(text, bounds.start, bounds.end);
                bounds.end = bounds.start + text.length;
            },
            get htmlText() { return escapedHtml(textRange.text); },
            parentElement: () => field,
            select() {
                if (document.activeElement !== field)
                    field.focus();
                field.setSelectionRange(bounds.start, bounds.end);
            },
            scrollIntoView(alignToTop) { field.scrollIntoView(alignToTop !== false); },
            moveToElementText(element) {
                if (element === field) {
                    bounds.start = 0;
                    bounds.end = length();
                }
            },
            collapse(toStart) {
                if (toStart === false)
                    bounds.start = bounds.end;
                else
                    bounds.end = bounds.start;
            },
            duplicate: () => fieldTextRange(field, bounds.start, bounds.end),
            findText(search, count, flags) {
                const backward = Number(count) < 0;
                const scopeStart = backward ? 0 : bounds.start;
                const scopeEnd = backward ? (bounds.start === bounds.end ? bounds.start : bounds.end)
                    : bounds.start === bounds.end ? length() : bounds.end;
                const match = findIn(field.value.slice(scopeStart, scopeEnd), search, backward, Number(flags) || 0);
                if (!match)
                    return false;
                bounds.start = scopeStart + match.index;
                bounds.end = bounds.start + match.length;
                return true;
            },
            pasteHTML(html) {
                const box = makeElement('div');
                box.innerHTML = String(html);
                textRange.text = box.textContent;
                bounds.start = bounds.end;
            },
            move(unit, count) {
                textRange.collapse(true);
                const steps = moved('start', unit, count);
                bounds.end = bounds.start;
                return steps;
            },
            moveStart: (unit, count) => moved('start', unit, count),
            moveEnd: (unit, count) => moved('end', unit, count),
            expand(unit) {
                if (String(unit).toLowerCase() !== 'textedit')
                    return false;
                bounds.start = 0;
                bounds.end = length();
                return true;
            },
            compareEndPoints(how, other) {
                const [, mine, theirs] = endPoint(how);
                return Math.sign(bounds[mine] - boundsOf(other)[theirs]);
            },
            setEndPoint(how, other) {
                const [, mine, theirs] = endPoint(how);
                bounds[mine] = boundsOf(other)[theirs];
            },
            isEqual: other => bounds.start === boundsOf(other).start && bounds.end === boundsOf(other).end,
            inRange: other => bounds.start <= boundsOf(other).start && bounds.end >= boundsOf(other).end,
        };
        fieldBounds.set(textRange, bounds);
        return textRange;
    }

    guarded('document.selection', () => {
        const selection = () => window.getSelection();
        const activeField = () => (isTextField(document.activeElement) ? document.activeElement : null);
        function createRange() {
            const field = activeField();
            if (field)
                return fieldTextRange(field, field.selectionStart, field.selectionEnd);
            const current = selection();
            if (current.rangeCount)
                return documentTextRange(current.getRangeAt(0).cloneRange());
            const range = document.createRange();
            range.setStart(textRoot(), 0);
            return documentTextRange(range);
        }
        defineValue(document, 'selection', {
            get type() {
                const field = activeField();
                return (field ? field.selectionStart === field.selectionEnd : selection().isCollapsed) ? 'None' : 'Text';
            },
            createRange: createRange,
            empty() {
                const field = activeField();
                if (field)
                    field.setSelectionRange(field.selectionEnd, field.selectionEnd);
                selection().removeAllRanges();
            },
            clear() {
                const field = activeField();
                if (field)
                    field.setRangeText('');
                else
                    selection().deleteFromDocument();
            },
        });
    });

    guarded('createTextRange', () => {
        defineValue(HTMLBodyElement.prototype, 'createTextRange', function createTextRange() {
            const range = document.createRange();
            range.selectNodeContents(this);
            return documentTextRange(range);
        });
        for (const field of [HTMLInputElement.prototype, HTMLTextAreaElement.prototype]) {
            defineValue(field, 'createTextRange', function createTextRange() {
                return fieldTextRange(this, 0, this.value.length);
            });
        }
    });

