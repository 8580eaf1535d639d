    // ---------------------------------------------------------------------------------------
    // Styles: currentStyle, runtimeStyle, pixel* and pos*.

    guarded('styles', () => {
        define(Element.prototype, 'currentStyle', { get() { return getComputedStyle(this); } });
        define(Element.prototype, 'runtimeStyle', { get() { return this.style; } });

        const pixelsPer = { px: 1, pt: 96 / 72, pc: 16, in: 96, cm: 96 / 2.54, mm: 96 / 25.4 };
        const sides = ['left', 'top', 'width', 'height', 'right', 'bottom'];
        const proto = CSSStyleDeclaration.prototype;
        for (const side of sides) {
            const suffix = side.charAt(0).toUpperCase() + side.slice(1);
            define(proto, 'pixel' + suffix, {
                get() {
                    const match = /^(-?[\d.]+)([a-z]*)$/.exec(this.getPropertyValue(side).trim());
                    return match ? Math.round(parseFloat(match[1]) * (pixelsPer[match[2] || 'px'] || 1)) : 0;
                },
                set(value) { this.setProperty(side, Math.round(value) + 'px'); },
            });
            define(proto, 'pos' + suffix, {
                get() { return parseFloat(this.getPropertyValue(side)) || 0; },
                set(value) {
                    const unit = /[a-z%]+$/.exec(this.getPropertyValue(side).trim());
                    this.setProperty(side, value + (unit ? unit[0] : 'px'));
                },
            });
        }
    });

