#!/usr/bin/env python3
"""Writes the fidelity archives next to this script, in the styles real tools wrote them.

Each archive is assembled by hand, byte for byte, so that it carries exactly the quirks of its
tool: charsets, transfer encodings, line endings and the forms of its locations. The texts,
picture sizes, colours and script results below are what
tests/pane/archive/ArchiveFidelityTest.cpp expects to see in the page.
"""
import base64
import os
import quopri
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def png(width, height, rgb):
    """A solid-colour PNG of the given size."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    row = b"\x00" + bytes(rgb) * width
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(row * height))
            + chunk(b"IEND", b""))


def qp(data):
    return quopri.encodestring(data)


def b64(data):
    text = base64.b64encode(data)
    return b"\n".join(text[i:i + 76] for i in range(0, len(text), 76)) + b"\n"


def archive(headers, boundary, parts, preamble=b"This is a multi-part message in MIME format.\n"):
    out = headers + b"\n" + preamble + b"\n"
    for part_headers, body in parts:
        out += b"--" + boundary + b"\n" + part_headers + b"\n" + body
        if not body.endswith(b"\n"):
            out += b"\n"
        out += b"\n"
    return out + b"--" + boundary + b"--\n"


def write(name, data, crlf):
    if crlf:
        data = data.replace(b"\n", b"\r\n")
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def internet_explorer():
    """IE 8 "Web Archive, single file": windows-1251 QP page, file:/// locations with Cyrillic,
    pictures referenced relatively, by a differently written absolute file URL and with
    backslashes, a style sheet, an external and an inline script. CRLF."""
    boundary = b"----=_NextPart_000_0000_01D7A1B2.3C4D5E60"
    html = """<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0 Transitional//EN">
<HTML><HEAD><TITLE>Билеты к экзамену</TITLE>
<META http-equiv=Content-Type content="text/html; charset=windows-1251">
<LINK rel=stylesheet type=text/css href="file:///C:\\Курс\\bilet\\style.css">
<SCRIPT src="script.js" type=text/javascript></SCRIPT>
</HEAD>
<BODY>
<P id=ie-text>Билет № 1. Зеранистика: предмет и метод — «основы»</P>
<IMG id=ie-relative src="images/pic.png">
<IMG id=ie-absolute src="file:///C:/%D0%9A%D1%83%D1%80%D1%81/bilet/IMAGES/Pic.PNG">
<P id=ie-script>не выполнен</P>
<P id=ie-inline></P>
<SCRIPT>document.getElementById('ie-inline').textContent = 'Встроенный скрипт: ' + (2 + 3);</SCRIPT>
</BODY></HTML>
""".encode("cp1251")
    css = b"#ie-text { color: rgb(0, 0, 128); font-weight: bold }\n"
    script = "window.addEventListener('load', function () {\n" \
             "  document.getElementById('ie-script').textContent = 'Скрипт выполнен';\n" \
             "});\n".encode("cp1251")
    parts = [
        (b'Content-Type: text/html;\n\tcharset="windows-1251"\n'
         b"Content-Transfer-Encoding: quoted-printable\n"
         + "Content-Location: file:///C:/Курс/bilet/bil.htm\n".encode("cp1251"), qp(html)),
        (b"Content-Type: image/png\nContent-Transfer-Encoding: base64\n"
         b"Content-Location: file:///C:/%D0%9A%D1%83%D1%80%D1%81/bilet/images/pic.png\n",
         b64(png(37, 23, (200, 30, 30)))),
        (b'Content-Type: text/css;\n\tcharset="windows-1251"\nContent-Transfer-Encoding: 7bit\n'
         + "Content-Location: file:///C:/Курс/bilet/style.css\n".encode("cp1251"), css),
        (b"Content-Type: application/octet-stream\nContent-Transfer-Encoding: quoted-printable\n"
         + "Content-Location: file:///C:/Курс/bilet/script.js\n".encode("cp1251"), qp(script)),
    ]
    headers = (b'From: "Saved by Windows Internet Explorer 8"\n'
               b"Subject: =?windows-1251?B?" + base64.b64encode("Билеты".encode("cp1251")) + b"?=\n"
               b"Date: Mon, 12 Apr 2010 10:00:00 +0400\nMIME-Version: 1.0\n"
               b'Content-Type: multipart/related;\n\ttype="text/html";\n\tboundary="' + boundary + b'"\n'
               b"X-MimeOLE: Produced By Microsoft MimeOLE V6.00.2900.5579\n")
    write("ie8-windows-1251.mht", archive(headers, boundary, parts), crlf=True)


def word():
    """Word 2003 "single file web page": koi8-r page in 8bit, file_files/image001.png
    referenced relatively from file:///C:/Docs/test.htm, a file list part, bare LF endings."""
    boundary = b"----=_NextPart_01CA1234.56789ABC"
    html = """<html xmlns:v="urn:schemas-microsoft-com:vml" xmlns:o="urn:schemas-microsoft-com:office:office">
<head>
<meta http-equiv=Content-Type content="text/html; charset=koi8-r">
<meta name=Generator content="Microsoft Word 11">
<link rel=File-List href="test_files/filelist.xml">
<style>
<!--
p.MsoNormal {margin:0cm; font-size:12.0pt}
#word-text {color: rgb(0, 128, 128)}
-->
</style>
</head>
<body lang=RU>
<p class=MsoNormal id=word-text>Тест по зеранистике. Вопрос 1: Что изучает ЗЕРАН?</p>
<p class=MsoNormal><img id=word-image width=64 height=48 src="test_files/image001.png" alt="Рисунок"></p>
</body>
</html>
""".encode("koi8-r")
    filelist = b'<xml xmlns:o="urn:schemas-microsoft-com:office:office">\n' \
               b' <o:MainFile HRef="../test.htm"/>\n <o:File HRef="image001.png"/>\n</xml>\n'
    parts = [
        (b"Content-Location: file:///C:/Docs/test.htm\nContent-Transfer-Encoding: 8bit\n"
         b'Content-Type: text/html; charset="koi8-r"\n', html),
        (b"Content-Location: file:///C:/Docs/test_files/image001.png\n"
         b"Content-Transfer-Encoding: base64\nContent-Type: image/png\n",
         b64(png(64, 48, (30, 160, 30)))),
        (b"Content-Location: file:///C:/Docs/test_files/filelist.xml\n"
         b'Content-Transfer-Encoding: quoted-printable\nContent-Type: text/xml; charset="utf-8"\n',
         qp(filelist)),
    ]
    headers = (b"MIME-Version: 1.0\nX-Document-Type: Document\n"
               b'Content-Type: multipart/related; boundary="' + boundary + b'"\n')
    write("word2003-koi8-r.mht", archive(headers, boundary, parts), crlf=False)


def chrome():
    """Chrome "Save as MHTML": UTF-8 QP page and frame with Content-IDs, style sheet and frame
    reached through cid:, a picture by absolute http: location referenced relatively. CRLF."""
    boundary = b"----MultipartBoundary--Zx9BvQ1kP0aLrM3nYtW8cE5dHgJfUo2iS7----"
    page = """<!DOCTYPE html><html><head><meta http-equiv="Content-Type" content="text/html; charset=UTF-8">
<title>Лекция 2 — Chrome</title>
<link rel="stylesheet" type="text/css" href="cid:css-1b2c3d4e@mhtml.blink" />
</head><body>
<p id="chrome-text">Глава 2. Ёмкость ЗЕРАН: ∑ ≠ ∞, “кавычки” и ёлочки</p>
<img id="chrome-image" src="img/logo.png">
<iframe id="chrome-frame" src="cid:frame-2F2F2F2F@mhtml.blink" width="300" height="120"></iframe>
</body></html>
""".encode()
    frame = """<!DOCTYPE html><html><head><meta charset="utf-8"></head><body>
<p id="chrome-frame-text">Текст во фрейме</p><img id="chrome-frame-image" src="../img/logo.png">
</body></html>
""".encode()
    css = b"#chrome-text { color: rgb(128, 0, 0); }\n"
    parts = [
        (b"Content-Type: text/html\nContent-ID: <frame-1A1A1A1A@mhtml.blink>\n"
         b"Content-Transfer-Encoding: quoted-printable\n"
         b"Content-Location: https://zeran.example.ru/lek/2.html\n", qp(page)),
        (b"Content-Type: text/css\nContent-Transfer-Encoding: quoted-printable\n"
         b"Content-Location: cid:css-1b2c3d4e@mhtml.blink\n", qp(css)),
        (b"Content-Type: image/png\nContent-Transfer-Encoding: base64\n"
         b"Content-Location: https://zeran.example.ru/lek/img/logo.png\n", b64(png(120, 40, (0, 0, 200)))),
        (b"Content-Type: text/html\nContent-ID: <frame-2F2F2F2F@mhtml.blink>\n"
         b"Content-Transfer-Encoding: quoted-printable\n"
         b"Content-Location: https://zeran.example.ru/lek/frames/inner.html\n", qp(frame)),
    ]
    headers = (b"From: <Saved by Blink>\n"
               b"Snapshot-Content-Location: https://zeran.example.ru/lek/2.html\n"
               b"Subject: =?utf-8?Q?=D0=9B=D0=B5=D0=BA=D1=86=D0=B8=D1=8F?=\n"
               b"Date: Tue, 5 Oct 2021 09:00:00 -0000\nMIME-Version: 1.0\n"
               b"Content-Type: multipart/related;\n\ttype=\"text/html\";\n\tboundary=\"" + boundary + b"\"\n")
    write("chrome-utf-8.mhtml", archive(headers, boundary, parts, preamble=b""), crlf=True)


def firefox():
    """UnMHT-style archive from Firefox: a frameset whose frames and picture lie relative to the
    archive's Content-Location; one frame in windows-1251 base64, the other koi8-r QP. LF."""
    boundary = b"----=_Part_9F8E7D6C_5B4A3928.1376472064834"
    top = b"""<html><head><title>Frames</title></head>
<frameset cols="50%,50%"><frame name="left" src="left.html"><frame name="right" src="right.html"></frameset>
</html>
"""
    left = """<html><head><meta http-equiv="Content-Type" content="text/html; charset=windows-1251"></head>
<body><p id="ff-left">Левый фрейм: лабораторная работа</p><img id="ff-image" src="pics/square.png"></body></html>
""".encode("cp1251")
    right = """<html><head></head><body><p id="ff-right">Правый фрейм: кодировка КОИ-8</p></body></html>
""".encode("koi8-r")
    parts = [
        (b"Content-Type: text/html; charset=\"us-ascii\"\nContent-Transfer-Encoding: 7bit\n"
         b"Content-Location: index.html\n", top),
        (b"Content-Type: text/html; charset=\"windows-1251\"\nContent-Transfer-Encoding: base64\n"
         b"Content-Location: left.html\n", b64(left)),
        (b"Content-Type: text/html; charset=\"koi8-r\"\nContent-Transfer-Encoding: quoted-printable\n"
         b"Content-Location: right.html\n", qp(right)),
        (b"Content-Type: image/png\nContent-Transfer-Encoding: base64\n"
         b"Content-Location: pics/square.png\n", b64(png(16, 16, (255, 255, 0)))),
    ]
    headers = (b"From: <Saved by UnMHT>\nSubject: Frames\nMIME-Version: 1.0\n"
               b"Content-Location: http://localhost/lab/\n"
               b"Content-Type: multipart/related;\n\tboundary=\"" + boundary + b"\";\n\ttype=\"text/html\"\n")
    write("firefox-unmht-frameset.mht", archive(headers, boundary, parts, preamble=b""), crlf=False)


def safety():
    """A page that names files on this very machine, relatively and absolutely. Neither may be
    read: only parts of the archive are ever served."""
    boundary = b"----=_NextPart_Safety"
    html = b"""<html><head><title>Safety</title></head><body>
<p id="safe-text">Only the archive</p>
<img id="safe-relative" src="openbox.png">
<img id="safe-absolute" src="file:///usr/share/pixmaps/debian-logo.png">
</body></html>
"""
    parts = [(b"Content-Type: text/html; charset=us-ascii\nContent-Transfer-Encoding: 7bit\n"
              b"Content-Location: file:///usr/share/pixmaps/page.htm\n", html)]
    headers = (b"MIME-Version: 1.0\nContent-Type: multipart/related; type=\"text/html\";"
               b" boundary=\"" + boundary + b"\"\n")
    write("safety.mht", archive(headers, boundary, parts), crlf=False)


def roots():
    """Archives whose main part is no HTML page but what the engine shows all the same: a
    picture saved as a web archive (as Chromium saves one, its type still text/html), a plain
    text, and an XHTML page. Then archives that tools wrote wrongly but whose main part shows:
    a page and a text under a type that is none ("image/com/something"), with no root named, and
    an archive of whole parts that ends with a boundary line that opens a part instead of the
    closing one."""
    related = b"MIME-Version: 1.0\nContent-Type: multipart/related; type=\"text/html\"; boundary=\"" \
              + b"----=_Root" + b"\"\n"
    picture = (b"Content-Type: image/png\nContent-Transfer-Encoding: base64\n"
               b"Content-Location: http://h/square.png\n", b64(png(30, 20, (255, 0, 0))))
    text = (b"Content-Type: text/plain; charset=utf-8\nContent-Transfer-Encoding: 8bit\n"
            b"Content-Location: http://h/notes.txt\n", "Заметки к уроку\n".encode())
    xhtml = (b"Content-Type: application/xhtml+xml\nContent-Location: http://h/page.xhtml\n",
             b"<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><p id=\"x\">XHTML</p></body></html>\n")
    os.makedirs(os.path.join(HERE, "roots"), exist_ok=True)
    for name, part in (("picture-root.mht", picture), ("text-root.mht", text),
                       ("xhtml-root.mht", xhtml)):
        write(os.path.join("roots", name), archive(related, b"----=_Root", [part]), crlf=True)

    untyped = b"MIME-Version: 1.0\nContent-Type: multipart/related; boundary=\"----=_Root\"\n"
    invalid = (b"Content-Type: image/com/something; charset=utf-8\n"
               b"Content-Location: http://h/index.html\n")
    page = (invalid, "<!DOCTYPE html>\n<html><body><p id=\"p\">Страница урока</p>"
                     "<img src=\"square.png\"></body></html>\n".encode())
    text = (invalid, "Заметки к уроку\n".encode())
    for name, part in (("page-of-invalid-type.mht", page), ("text-of-invalid-type.mht", text)):
        write(os.path.join("roots", name), archive(untyped, b"----=_Root", [part, picture]),
              crlf=True)
    whole = archive(related, b"----=_Root", [(page[0].replace(b"image/com/something", b"text/html"),
                                              page[1]), picture])
    write(os.path.join("roots", "ends-with-boundary-line.mht"),
          whole[: -len(b"------=_Root--\n")] + b"------=_Root\n\n", crlf=True)


def careless():
    """Two archives written by careless tools. One types its style sheets "image/css" (one
    linked, one imported) and its page "image/com/something": the page links them as style
    sheets, so they are used as such; a page typed as a picture that it links as a style sheet
    and shows in a frame runs no script either way. The other, written by a test tool, gives its parts
    locations that are no URLs ("http://localhost:(port)/data/...") and names them exactly so,
    and one picture relatively."""
    boundary = b"----=_Careless"
    untyped = b"MIME-Version: 1.0\nContent-Type: multipart/related; boundary=\"" + boundary + b"\"\n"
    page = b"""<!DOCTYPE html>
<html><head><title>Careless types</title>
<link rel="stylesheet" href="linked.css">
<style>@import url("imported.css");</style>
</head><body>
<p id="linked">Linked style sheet</p>
<p id="imported">Imported style sheet</p>
<link rel="stylesheet" href="trap.png"><iframe src="trap.png"></iframe>
</body></html>
"""
    parts = [
        (b"Content-Type: image/com/something; charset=utf-8\n"
         b"Content-Location: http://h/page.html\n", page),
        (b"Content-Type: image/css\nContent-Location: http://h/linked.css\n",
         b"#linked { color: rgb(0, 128, 0); }\n"),
        (b"Content-Type: image/css\nContent-Location: http://h/imported.css\n",
         b"#imported { color: rgb(128, 0, 128); }\n"),
        (b"Content-Type: image/png\nContent-Location: http://h/trap.png\n",
         b"<html><body><script>parent.document.title = 'script ran';</script></body></html>\n"),
    ]
    write("careless-css-type.mht", archive(untyped, boundary, parts), crlf=True)

    base = b"http://localhost:(port)/data/"
    page = b"""<!DOCTYPE html>
<html><head><title>Test tool</title>
<link rel="stylesheet" type="text/css" href=\"""" + base + b"""base.css">
</head><body>
<p id="styled">Styled by the test tool</p>
<img id="absolute" src=\"""" + base + b"""pic.png">
<img id="relative" src="small.png">
</body></html>
"""
    parts = [
        (b"Content-Type: text/html; charset=us-ascii\nContent-Location: " + base + b"page.html\n",
         page),
        (b"Content-Type: text/css\nContent-Location: " + base + b"base.css\n",
         b"#styled { color: rgb(200, 0, 0); }\n"),
        (b"Content-Type: image/png\nContent-Transfer-Encoding: base64\n"
         b"Content-Location: " + base + b"pic.png\n", b64(png(25, 15, (0, 0, 255)))),
        (b"Content-Type: image/png\nContent-Transfer-Encoding: base64\n"
         b"Content-Location: " + base + b"small.png\n", b64(png(5, 3, (0, 255, 0)))),
    ]
    headers = untyped.replace(b"related;", b"related; type=\"text/html\";")
    write("careless-locations.mht", archive(headers, boundary, parts), crlf=False)


def hostile():
    """Files that are no usable archive; each must give a clear message."""
    boundary = b"----=_Hostile"
    page = (b"Content-Type: text/html; charset=us-ascii\nContent-Location: http://h/p.html\n",
            b"<html><body>page</body></html>\n")
    image = (b"Content-Type: image/png\nContent-Transfer-Encoding: base64\n"
             b"Content-Location: http://h/i.png\n", b64(png(4, 4, (0, 0, 0))))
    related = b"MIME-Version: 1.0\nContent-Type: multipart/related; type=\"text/html\"; boundary=\"" \
              + boundary + b"\"\n"
    whole = archive(related, boundary, [page, image])
    cases = {
        "empty.mht": b"",
        "not-an-archive.mht": b"<html><body>A plain page, renamed</body></html>\n",
        "truncated.mht": whole[: whole.index(b"base64\n") + 40],
        "no-boundary-parameter.mht": related.replace(b"; boundary=\"" + boundary + b"\"", b"")
        + b"\n" + whole[len(related) + 1:],
        "wrong-boundary.mht": related.replace(boundary, b"----=_Other") + whole[len(related):],
        "no-root.mht": archive(related, boundary, [
            (b"Content-Type: text/css\nContent-Location: http://h/s.css\n", b"p { color: red }\n")]),
        "undecodable.mht": archive(related, boundary, [
            (b"Content-Type: text/html\nContent-Transfer-Encoding: x-zeran-packed\n"
             b"Content-Location: http://h/p.html\n", b"\x01\x02\x03 packed\n")]),
        "binary.mht": bytes((i * 7919 + 13) % 256 for i in range(4096)),
        "boundary-line-only.mht": related + b"\n--" + boundary + b"\n\n",
        "many-parts.mht": related + b"\n" + (b"--" + boundary + b"\n\n") * 25000
        + b"--" + boundary + b"--\n",
    }
    os.makedirs(os.path.join(HERE, "hostile"), exist_ok=True)
    for name, data in cases.items():
        write(os.path.join("hostile", name), data, crlf=False)


if __name__ == "__main__":
    internet_explorer()
    word()
    chrome()
    firefox()
    safety()
    roots()
    careless()
    hostile()
