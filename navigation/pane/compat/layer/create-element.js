    // ---------------------------------------------------------------------------------------
    // document.createElement("<input type='radio' name='q1'>"): the old engine's HTML form.

    guarded('createElement', () => {
        defineValue(Document.prototype, 'createElement', function (tag) {
            if (typeof tag === 'string' && /^\s*</.test(tag)) {
                const box = createElement.call(this, 'div');
                box.innerHTML = tag;
                const element = box.firstElementChild;
                if (element)
                    return box.removeChild(element);
            }
            return createElement.apply(this, arguments);
        });
    });

