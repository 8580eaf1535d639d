#!/usr/bin/python3
"""Draws every picture of the course book from scratch: the program icon in all its sizes,
the fourteen tree images and the About picture. Run it again after changing a drawing; it
writes into the folder that holds it and always produces the same files."""

import math
import os

from PIL import Image, ImageDraw, ImageFilter

HERE = os.path.dirname(os.path.abspath(__file__))

NAVY = (0, 0, 128)
TEAL = (0, 128, 128)
CREAM = (255, 251, 240)
WHITE = (255, 255, 255)
PAPER_EDGE = (120, 110, 90)

# One colour per course topic: lesson n and laboratory work n share their topic's colour.
TOPIC_COLOURS = [
    (52, 101, 164),
    (204, 0, 0),
    (78, 154, 6),
    (245, 121, 0),
    (117, 80, 123),
    (193, 125, 17),
]


def out(*parts):
    path = os.path.join(HERE, *parts)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


# ----------------------------------------------------------------------------- program icon

ICON_MASTER = 512


def draw_icon_master():
    """An open book on a navy rounded tile, with a teal bookmark: drawn large, scaled down."""
    s = ICON_MASTER
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((8, 8, s - 8, s - 8), radius=96, fill=NAVY)
    # A lighter band across the top gives the tile some depth.
    d.rounded_rectangle((24, 24, s - 24, s // 2), radius=80, fill=(24, 40, 168))
    d.rectangle((24, s // 2 - 60, s - 24, s // 2), fill=NAVY)
    d.rounded_rectangle((24, 24, s - 24, s - 24), radius=80, outline=(60, 80, 200), width=6)

    left = [(64, 150), (248, 182), (248, 430), (64, 398)]
    right = [(264, 182), (448, 150), (448, 398), (264, 430)]
    d.polygon([(56, 160), (256, 196), (456, 160), (456, 412), (256, 448), (56, 412)],
              fill=(200, 190, 160))
    d.polygon(left, fill=CREAM)
    d.polygon(right, fill=WHITE)
    for i in range(6):
        y = 214 + i * 30
        d.line((92, y - 8 + i, 222, y + 16 + i), fill=(110, 120, 170), width=9)
        d.line((290, y + 16 + i, 420, y - 8 + i), fill=(110, 120, 170), width=9)
    d.polygon([(370, 160), (410, 153), (410, 262), (390, 240), (370, 266)], fill=TEAL)
    d.line((256, 188, 256, 440), fill=PAPER_EDGE, width=6)
    return img


def icon_svg():
    return """<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">
  <title>zeran</title>
  <rect x="8" y="8" width="496" height="496" rx="96" fill="#000080"/>
  <path d="M104 24 H408 A80 80 0 0 1 488 104 V256 H24 V104 A80 80 0 0 1 104 24 Z"
        fill="#1828a8"/>
  <rect x="24" y="196" width="464" height="60" fill="#000080"/>
  <rect x="24" y="24" width="464" height="464" rx="80" fill="none" stroke="#3c50c8"
        stroke-width="6"/>
  <polygon points="56,160 256,196 456,160 456,412 256,448 56,412" fill="#c8bea0"/>
  <polygon points="64,150 248,182 248,430 64,398" fill="#fffbf0"/>
  <polygon points="264,182 448,150 448,398 264,430" fill="#ffffff"/>
  <g stroke="#6e78aa" stroke-width="9" stroke-linecap="butt">
    <line x1="92" y1="206" x2="222" y2="230"/>
    <line x1="92" y1="237" x2="222" y2="261"/>
    <line x1="92" y1="268" x2="222" y2="292"/>
    <line x1="92" y1="299" x2="222" y2="323"/>
    <line x1="92" y1="330" x2="222" y2="354"/>
    <line x1="92" y1="361" x2="222" y2="385"/>
    <line x1="290" y1="230" x2="420" y2="206"/>
    <line x1="290" y1="261" x2="420" y2="237"/>
    <line x1="290" y1="292" x2="420" y2="268"/>
    <line x1="290" y1="323" x2="420" y2="299"/>
    <line x1="290" y1="354" x2="420" y2="330"/>
    <line x1="290" y1="385" x2="420" y2="361"/>
  </g>
  <polygon points="370,160 410,153 410,262 390,240 370,266" fill="#008080"/>
  <line x1="256" y1="188" x2="256" y2="440" stroke="#786e5a" stroke-width="6"/>
</svg>
"""


def write_icons():
    master = draw_icon_master()
    for size in (16, 24, 32, 48, 64, 128, 256):
        master.resize((size, size), Image.LANCZOS).save(out("icons", f"zeran-{size}.png"))
    master.resize((32, 32), Image.LANCZOS).save(out("zeran.png"))
    with open(out("zeran.svg"), "w", encoding="utf-8") as f:
        f.write(icon_svg())


# ----------------------------------------------------------------------------- tree images
#
# Both trees show item k with image 2k and every selected item with image 0, except the first
# lesson, which shows image 1 when selected. So the shown images are shared between lessons
# and laboratory works; only image 1 belongs to lessons alone. The shared images therefore
# show a page marked with its topic's colour (lesson n and laboratory work n share a topic),
# image 0 is a plain page with a pointer (the "open" page), image 1 an open book (the first
# lesson open). The positions no tree shows hold the laboratory counterparts: a flask on the
# topic's colour (3, 5, 7, 9, 11), and a plain book (12) and flask (13).

SCALE = 8  # drawn at 128 x 128, then reduced for smooth edges


def tree_canvas():
    img = Image.new("RGBA", (16 * SCALE, 16 * SCALE), (0, 0, 0, 0))
    return img, ImageDraw.Draw(img)


def p(*coords):
    return [c * SCALE for c in coords]


def draw_page(d, corner_colour):
    d.polygon(p(3, 1, 10, 1, 13, 4, 13, 15, 3, 15), fill=WHITE, outline=(70, 70, 90),
              width=SCALE)
    d.polygon(p(10, 1, 10, 4, 13, 4), fill=(200, 200, 210))
    for y in (6, 8.5, 11):
        d.line(p(5, y, 11, y), fill=(150, 160, 190), width=SCALE)
    if corner_colour:
        d.rectangle(p(3, 12, 13, 15), fill=corner_colour)


def draw_pointer(d):
    d.polygon(p(0, 5, 5, 9, 0, 13), fill=(0, 160, 0), outline=(0, 90, 0), width=SCALE // 2)


def draw_book(d, cover):
    d.polygon(p(1, 3, 8, 5, 15, 3, 15, 13, 8, 15, 1, 13), fill=cover)
    d.polygon(p(2, 3, 7.5, 4.5, 7.5, 13.5, 2, 12), fill=CREAM)
    d.polygon(p(8.5, 4.5, 14, 3, 14, 12, 8.5, 13.5), fill=WHITE)
    for y in (6.5, 8.5, 10.5):
        d.line(p(3, y - 0.6, 6.5, y + 0.4), fill=(150, 160, 190), width=SCALE)
        d.line(p(9.5, y + 0.4, 13, y - 0.6), fill=(150, 160, 190), width=SCALE)


def draw_flask(d, liquid):
    d.polygon(p(6, 1, 10, 1, 10, 2, 9.5, 2, 9.5, 6, 14, 14, 14, 15, 2, 15, 2, 14, 6.5, 6,
                6.5, 2, 6, 2), fill=(235, 245, 250), outline=(60, 70, 90), width=SCALE)
    d.polygon(p(4.2, 10.5, 11.8, 10.5, 13.5, 14, 2.5, 14), fill=liquid)
    d.ellipse(p(7, 11.5, 8.5, 13), fill=WHITE)


# The tree shows its images at 16 x 16 pixels, and the same on a scaled screen at 1.25, 1.5,
# 1.75, 2, 2.5, 3 and 4 times that: each size is reduced from the large drawing, never enlarged.
TREE_SIZES = (16, 20, 24, 28, 32, 40, 48, 64)


def finish(img):
    return {size: img.resize((size, size), Image.LANCZOS) for size in TREE_SIZES}


def tree_images():
    images = [None] * 14
    img, d = tree_canvas()
    draw_page(d, None)
    draw_pointer(d)
    images[0] = finish(img)
    img, d = tree_canvas()
    draw_book(d, NAVY)
    draw_pointer(d)
    images[1] = finish(img)
    for topic in range(1, 6):
        img, d = tree_canvas()
        draw_page(d, TOPIC_COLOURS[topic])
        images[2 * topic] = finish(img)
        img, d = tree_canvas()
        draw_flask(d, TOPIC_COLOURS[topic])
        images[2 * topic + 1] = finish(img)
    img, d = tree_canvas()
    draw_book(d, TEAL)
    images[12] = finish(img)
    img, d = tree_canvas()
    draw_flask(d, TEAL)
    images[13] = finish(img)
    return images


def write_tree_images():
    for index, sizes in enumerate(tree_images()):
        for size, image in sizes.items():
            folder = ("tree",) if size == 16 else ("tree", str(size))
            image.save(out(*folder, f"{index:02d}.png"))


# ----------------------------------------------------------------------------- About picture

ABOUT_SIZE = (1291, 1200)
ABOUT_SCALE = 2


def vertical_gradient(size, top, bottom):
    w, h = size
    column = Image.new("RGB", (1, h))
    for y in range(h):
        t = y / (h - 1)
        column.putpixel((0, y), tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)))
    return column.resize((w, h))


def draw_about():
    """A desk seen from above: an open course book with diagrams, a pencil and a lamp's light."""
    k = ABOUT_SCALE
    w, h = ABOUT_SIZE[0] * k, ABOUT_SIZE[1] * k
    img = vertical_gradient((w, h), (20, 60, 120), (0, 110, 120))
    d = ImageDraw.Draw(img)

    # Lamp light: a soft bright disc, blurred into the desk.
    glow = Image.new("L", (w, h), 0)
    ImageDraw.Draw(glow).ellipse((w * 0.15, h * 0.05, w * 0.95, h * 0.85), fill=140)
    glow = glow.filter(ImageFilter.GaussianBlur(180))
    img = Image.composite(Image.new("RGB", (w, h), (250, 235, 190)), img, glow)
    d = ImageDraw.Draw(img)

    # A faint grid, as on squared paper.
    for x in range(0, w, 60 * k):
        d.line((x, 0, x, h), fill=(60, 110, 150), width=k)
    for y in range(0, h, 60 * k):
        d.line((0, y, w, y), fill=(60, 110, 150), width=k)

    # Shadow, cover and pages of the open book.
    def pt(x, y):
        return (x * k, y * k)

    shadow = Image.new("L", (w, h), 0)
    ImageDraw.Draw(shadow).polygon(
        [pt(150, 330), pt(650, 400), pt(1160, 330), pt(1160, 1050), pt(650, 1120), pt(150, 1050)],
        fill=160)
    shadow = shadow.filter(ImageFilter.GaussianBlur(30 * k))
    img = Image.composite(Image.new("RGB", (w, h), (10, 30, 50)), img, shadow)
    d = ImageDraw.Draw(img)
    d.polygon([pt(110, 290), pt(645, 360), pt(1180, 290), pt(1180, 1010), pt(645, 1080),
               pt(110, 1010)], fill=(0, 0, 110))
    d.polygon([pt(130, 280), pt(635, 350), pt(635, 1055), pt(130, 985)], fill=CREAM)
    d.polygon([pt(655, 350), pt(1160, 280), pt(1160, 985), pt(655, 1055)], fill=(255, 254, 248))
    d.line((*pt(645, 355), *pt(645, 1070)), fill=(150, 140, 120), width=4 * k)

    # Left page: text lines and a bar chart.
    for i in range(9):
        y0 = 330 + i * 34
        x1 = 590 if i % 4 != 3 else 420
        d.line((*pt(175, y0 + (i * 34) * 0.0 + 10), *pt(x1, y0 + 10 + (x1 - 175) * 0.138)),
               fill=(70, 80, 130), width=7 * k)
    bars = [90, 150, 120, 210, 170]
    for i, bar in enumerate(bars):
        x = 200 + i * 75
        base = 930 + (x - 130) * 0.138
        d.rectangle((*pt(x, base - bar), *pt(x + 50, base)), fill=TOPIC_COLOURS[i])
    d.line((*pt(185, 935), *pt(590, 935 + 405 * 0.138)), fill=(60, 60, 60), width=3 * k)

    # Right page: a graph of a damped wave on axes, and a few lines below.
    ox, oy = 700, 560
    d.line((*pt(ox, oy), *pt(1120, oy - 58)), fill=(60, 60, 60), width=3 * k)
    d.line((*pt(ox + 10, 390), *pt(ox + 10, 740)), fill=(60, 60, 60), width=3 * k)
    wave = []
    for i in range(0, 401, 4):
        x = ox + 10 + i
        y = oy - i * 0.138 - 150 * math.exp(-i / 180) * math.sin(i / 22)
        wave.append(pt(x, y))
    d.line(wave, fill=(204, 0, 0), width=6 * k, joint="curve")
    for i in range(6):
        y0 = 730 + i * 40
        x1 = 1110 if i % 3 != 2 else 960
        d.line((*pt(700, y0 + 24), *pt(x1, y0 + 24 - (x1 - 700) * 0.138)),
               fill=(70, 80, 130), width=7 * k)

    # A pencil lying across the lower right corner.
    def pencil(points, colour):
        d.polygon([pt(x, y) for x, y in points], fill=colour)

    pencil([(820, 1140), (1230, 900), (1248, 930), (838, 1170)], (240, 190, 0))
    pencil([(1230, 900), (1262, 881), (1280, 911), (1248, 930)], (230, 140, 160))
    pencil([(820, 1140), (838, 1170), (780, 1178)], (235, 210, 170))
    pencil([(795, 1164), (802, 1176), (780, 1178)], (40, 40, 40))

    return img.resize(ABOUT_SIZE, Image.LANCZOS)


def write_about():
    draw_about().save(out("about.jpg"), "JPEG", quality=88, progressive=True, optimize=True,
                      subsampling="4:2:0")


def main():
    write_icons()
    write_tree_images()
    write_about()


if __name__ == "__main__":
    main()
