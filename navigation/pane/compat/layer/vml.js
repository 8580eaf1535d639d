    // ---------------------------------------------------------------------------------------
    // VML: simple shapes drawn as inline SVG at the place and size their style gives.

    const svgNamespace = 'http://www.w3.org/2000/svg';
    const vmlShapes = 'v\\:rect, v\\:roundrect, v\\:oval, v\\:line, v\\:polyline, v\\:shape';
    const vmlEmptyParts = /^v:(fill|stroke|path|shadow|imagedata|textpath|formulas|f|handles|h|lock|extrusion|skew|callout)$/;
    const vmlParts = /^v:(fill|stroke|path|shadow|imagedata|textpath|formulas|handles|lock|extrusion|skew|callout|textbox)$/;
    const drawnShapes = new WeakSet();

    // Shapes and their parts were written as empty XML elements (<v:oval/>); the HTML parser
    // put what followed inside them. What is not a part of the shape goes back after it.
    function moveOutAfter(element, children) {
        let place = element;
        for (const child of children) {
            place.after(child);
            place = child;
        }
    }

    function unnest(shape) {
        for (const part of Array.from(shape.querySelectorAll('*'))) {
            if (vmlEmptyParts.test(part.localName) && part.firstChild)
                moveOutAfter(part, Array.from(part.childNodes));
        }
        moveOutAfter(shape, Array.from(shape.childNodes).filter(
            child => !(child.nodeType === 1 && vmlParts.test(child.localName))));
    }

    function vmlLength(text, fallback) {
        const match = /^\s*(-?[\d.]+)\s*([a-z]*)/i.exec(text || '');
        if (!match)
            return fallback;
        const perUnit = { pt: 96 / 72, in: 96, cm: 96 / 2.54, mm: 96 / 25.4, pc: 16, emu: 96 / 914400 };
        return parseFloat(match[1]) * (perUnit[match[2].toLowerCase()] || 1);
    }

    function vmlFraction(text, fallback) {
        if (!text)
            return fallback;
        const value = parseFloat(text);
        return /%$/.test(text) ? value / 100 : /f$/i.test(text) ? value / 65536 : value;
    }

    function vmlColor(text, fallback) {
        const color = String(text || '').replace(/\s*\[\d+\]\s*$/, '').trim();
        return color && CSS.supports('color', color) ? color : fallback;
    }

    function isOff(text) {
        return /^(f|false|0)$/i.test(String(text || '').trim());
    }

    function vmlPoints(text) {
        const numbers = String(text || '').split(/[\s,]+/).filter(Boolean).map(part => vmlLength(part, 0));
        const points = [];
        for (let i = 0; i + 1 < numbers.length; i += 2)
            points.push([numbers[i], numbers[i + 1]]);
        return points;
    }

    // VML path commands as SVG ones: m l c x e, and the relative t r v.
    function svgPath(vmlPath) {
        const commands = { m: 'M', l: 'L', c: 'C', x: 'Z', e: '', t: 'm', r: 'l', v: 'c', nf: '', ns: '' };
        return String(vmlPath).replace(/[a-z]+|-?[\d.]+/gi, token =>
            (/^[a-z]+$/i.test(token) ? (commands[token.toLowerCase()] || '') : token) + ' ')
            .replace(/,/g, ' ').replace(/\s+/g, ' ').trim();
    }

    function svgElement(name, attributes) {
        const element = document.createElementNS(svgNamespace, name);
        for (const key of Object.keys(attributes))
            element.setAttribute(key, attributes[key]);
        return element;
    }

    function paintOf(shape, svg) {
        const fill = shape.querySelector('v\\:fill');
        const stroke = shape.querySelector('v\\:stroke');
        const at = (element, name) => (element ? element.getAttribute(name) : null);
        const filled = !isOff(shape.getAttribute('filled')) && !isOff(at(fill, 'on'));
        const stroked = !isOff(shape.getAttribute('stroked')) && !isOff(at(stroke, 'on'));
        const paint = {
            fill: 'none',
            stroke: stroked ? vmlColor(at(stroke, 'color') || shape.getAttribute('strokecolor'), 'black') : 'none',
            'stroke-width': vmlLength(at(stroke, 'weight') || shape.getAttribute('strokeweight'), 1),
            'vector-effect': 'non-scaling-stroke',
        };
        if (filled) {
            paint.fill = vmlColor(at(fill, 'color') || shape.getAttribute('fillcolor'), 'white');
            paint['fill-opacity'] = vmlFraction(at(fill, 'opacity'), 1);
            if (/^gradient/i.test(at(fill, 'type') || '')) {
                const id = 'zeran-vml-' + Math.random().toString(36).slice(2);
                const gradient = svgElement('linearGradient', {
                    id: id, x1: 0, y1: 0, x2: 0, y2: 1,
                    gradientTransform: 'rotate(' + (parseFloat(at(fill, 'angle')) || 0) + ', .5, .5)',
                });
                gradient.appendChild(svgElement('stop', { offset: 0, 'stop-color': paint.fill }));
                gradient.appendChild(svgElement('stop', {
                    offset: 1, 'stop-color': vmlColor(at(fill, 'color2'), 'white'),
                }));
                svg.appendChild(svgElement('defs', {})).appendChild(gradient);
                paint.fill = 'url(#' + id + ')';
            }
        }
        const dashes = { dash: '4 3', dot: '1 3', dashdot: '4 3 1 3', longdash: '8 3', shortdash: '3 1' };
        const dash = dashes[(at(stroke, 'dashstyle') || '').toLowerCase()];
        if (dash)
            paint['stroke-dasharray'] = dash.split(' ').map(n => n * paint['stroke-width']).join(' ');
        return paint;
    }

    function drawShape(shape) {
        unnest(shape);
        const kind = shape.localName.slice(2);
        const svg = svgElement('svg', {
            style: 'position:absolute;left:0;top:0;overflow:visible;pointer-events:none',
        });
        const paint = paintOf(shape, svg);
        let width = shape.offsetWidth;
        let height = shape.offsetHeight;
        let figure;
        if (kind === 'line' || kind === 'polyline') {
            const points = kind === 'line'
                ? [vmlPoints(shape.getAttribute('from') || '0,0')[0], vmlPoints(shape.getAttribute('to') || '0,0')[0]]
                : vmlPoints(shape.getAttribute('points'));
            figure = svgElement('polyline', { points: points.map(point => point.join(',')).join(' ') });
            if (kind === 'line')
                paint.fill = 'none';
            // A line has no size of its own: it takes the room its points need.
            if (!width && !height) {
                width = Math.max(0, ...points.map(point => point[0]));
                height = Math.max(0, ...points.map(point => point[1]));
                shape.style.width = width + 'px';
                shape.style.height = height + 'px';
            }
        } else if (kind === 'shape') {
            const size = vmlPoints(shape.getAttribute('coordsize') || '1000,1000')[0] || [1000, 1000];
            const origin = vmlPoints(shape.getAttribute('coordorigin') || '0,0')[0] || [0, 0];
            const pathPart = shape.querySelector('v\\:path');
            svg.setAttribute('viewBox', origin.concat(size).join(' '));
            svg.setAttribute('preserveAspectRatio', 'none');
            figure = svgElement('path', {
                d: svgPath(shape.getAttribute('path') || (pathPart && pathPart.getAttribute('v')) || ''),
            });
        } else if (kind === 'oval') {
            figure = svgElement('ellipse', { cx: '50%', cy: '50%', rx: '50%', ry: '50%' });
        } else {
            const radius = kind === 'roundrect'
                ? vmlFraction(shape.getAttribute('arcsize'), 0.2) * Math.min(width, height) / 2 : 0;
            figure = svgElement('rect', { width: '100%', height: '100%', rx: radius, ry: radius });
        }
        for (const key of Object.keys(paint))
            figure.setAttribute(key, paint[key]);
        svg.setAttribute('width', width);
        svg.setAttribute('height', height);
        svg.appendChild(figure);
        shape.insertBefore(svg, shape.firstChild);
    }

    function drawVml(root) {
        const shapes = Array.from(root.querySelectorAll(vmlShapes));
        if (root.nodeType === 1 && root.matches(vmlShapes))
            shapes.unshift(root);
        for (const shape of shapes) {
            if (!drawnShapes.has(shape)) {
                drawnShapes.add(shape);
                guarded('VML ' + shape.localName, () => drawShape(shape));
            }
        }
    }

