#!/usr/bin/python3
"""Writes the sample course: six lessons, six laboratory works, the tickets and the tests.

The pages are laid out the way real course folders made on Windows are: some pages in
windows-1251 and some in UTF-8, and the two web archives in the form old Windows browsers saved
them (quoted-printable windows-1251 HTML, base64 pictures, file:///C:/... locations, CRLF).
Run it again to make the files anew: python3 course/make-course.py
"""
import base64
import io
import os
import quopri

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))

TOPICS = [
    "Предмет и задачи зеранистики",
    "Основные понятия и обозначения",
    "Зерановы ряды и их свойства",
    "Преобразования зерановых структур",
    "Методы расчёта зерановых систем",
    "Приложения зеранистики",
]
LABS = [
    "Знакомство с лабораторным стендом",
    "Измерение зерановых коэффициентов",
    "Построение зерановых рядов",
    "Исследование преобразований",
    "Расчёт простой зерановой системы",
    "Итоговая работа",
]
COLOURS = ["#1f4e79", "#7b2c2c", "#2d6a2d", "#6b4f1d", "#4b2d6b", "#1d5f6b"]


def picture_png(number, colour, label):
    """A small diagram for the page: a framed chart with bars."""
    image = Image.new("RGB", (240, 140), "white")
    draw = ImageDraw.Draw(image)
    draw.rectangle([0, 0, 239, 139], outline=colour, width=3)
    for bar in range(6):
        height = 20 + ((bar * 37 + number * 23) % 90)
        x = 20 + bar * 35
        draw.rectangle([x, 125 - height, x + 22, 125], fill=colour)
    font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 14)
    draw.text((10, 8), label, fill=colour, font=font)
    buffer = io.BytesIO()
    image.save(buffer, "PNG")
    return buffer.getvalue()


def page(kind, number, title, charset, picture, neighbours):
    links = " | ".join(f'<a href="{n}.htm">{kind} {n}</a>' for n in neighbours)
    return f"""<!DOCTYPE html>
<html lang="ru">
<head>
<meta http-equiv="Content-Type" content="text/html; charset={charset}">
<title>{kind} {number}. {title}</title>
<style>
body {{ font-family: Verdana, sans-serif; margin: 1.5em; color: #000040; }}
h1 {{ color: #000080; font-size: 1.5em; }}
table {{ border-collapse: collapse; margin: 1em 0; }}
td, th {{ border: 1px solid #000080; padding: 4px 10px; }}
th {{ background: #dde4f0; }}
.note {{ color: #7b2c2c; font-style: italic; }}
</style>
</head>
<body>
<h1 id="title">{kind} {number}. {title}</h1>
<p class="note">Учебный пример: этот текст лишь показывает, как выглядит страница курса.</p>
<p>В этом разделе курса «Зеранистика» рассматривается тема «{title}».
Прочитайте текст, рассмотрите рисунок и таблицу, затем переходите к следующему разделу.</p>
<p><img id="picture" src="img/{picture}" width="240" height="140" alt="Рисунок {number}"></p>
<table id="facts">
<tr><th>Понятие</th><th>Обозначение</th><th>Единица</th></tr>
<tr><td>Зеран</td><td>Z</td><td>зр</td></tr>
<tr><td>Зерановый поток</td><td>&Phi;<sub>z</sub></td><td>зр/с</td></tr>
<tr><td>Плотность зерана</td><td>&rho;<sub>z</sub></td><td>зр/м&sup3;</td></tr>
</table>
<p>Другие разделы: {links}</p>
</body>
</html>
"""


def write_pages(folder, kind, titles, charsets):
    os.makedirs(os.path.join(HERE, folder, "img"), exist_ok=True)
    for index, title in enumerate(titles):
        number = index + 1
        picture = f"{folder}{number}.png"
        with open(os.path.join(HERE, folder, "img", picture), "wb") as out:
            out.write(picture_png(number, COLOURS[index], f"{kind} {number}"))
        neighbours = [n for n in (number - 1, number + 1) if 1 <= n <= len(titles)]
        text = page(kind, number, title, charsets[index], picture, neighbours)
        with open(os.path.join(HERE, folder, f"{number}.htm"), "wb") as out:
            out.write(text.replace("\n", "\r\n").encode(charsets[index]))


def quoted_printable(text, charset):
    return quopri.encodestring(text.encode(charset)).decode("ascii").replace("\n", "\r\n")


def base64_lines(data):
    encoded = base64.b64encode(data).decode("ascii")
    return "\r\n".join(encoded[i:i + 76] for i in range(0, len(encoded), 76))


def archive(html, location, pictures):
    """A web archive in the form Internet Explorer saved single-file pages.

    pictures: (path relative to the page, PNG bytes) pairs.
    """
    boundary = "----=_NextPart_000_0000_01CD2A3B.4C5D6E70"
    parts = [
        "From: <Saved by Windows Internet Explorer 8>",
        "Subject: =?windows-1251?B?" + base64.b64encode("Зеранистика".encode("cp1251")).decode() + "?=",
        "Date: Tue, 15 May 2012 10:00:00 +0400",
        "MIME-Version: 1.0",
        f'Content-Type: multipart/related;\r\n\ttype="text/html";\r\n\tboundary="{boundary}"',
        "X-MimeOLE: Produced By Microsoft MimeOLE V6.00.2900.5931",
        "",
        "This is a multi-part message in MIME format.",
        "",
        f"--{boundary}",
        'Content-Type: text/html;\r\n\tcharset="windows-1251"',
        "Content-Transfer-Encoding: quoted-printable",
        f"Content-Location: {location}",
        "",
        quoted_printable(html, "cp1251"),
    ]
    for name, data in pictures:
        parts += [
            "",
            f"--{boundary}",
            "Content-Type: image/png",
            "Content-Transfer-Encoding: base64",
            f"Content-Location: {location.rsplit('/', 1)[0]}/{name}",
            "",
            base64_lines(data),
        ]
    parts += ["", f"--{boundary}--", ""]
    return "\r\n".join(parts).encode("ascii")


TICKETS = """<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0 Transitional//EN">
<HTML><HEAD><TITLE>Экзаменационные билеты</TITLE>
<META http-equiv=Content-Type content="text/html; charset=windows-1251">
<STYLE>BODY {{ FONT-FAMILY: Verdana; COLOR: #000040 }} H1 {{ COLOR: #000080 }}
.ticket {{ BORDER: 1px solid #000080; MARGIN: 8px 0; PADDING: 6px }}</STYLE></HEAD>
<BODY>
<H1 id=title>Экзаменационные билеты по курсу «Зеранистика»</H1>
<P><IMG id=picture src="bil_files/image001.png" width=240 height=140></P>
<P><I>Учебный пример билетов.</I></P>
{tickets}
</BODY></HTML>
"""

TESTS = """<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0 Transitional//EN">
<HTML><HEAD><TITLE>Тесты</TITLE>
<META http-equiv=Content-Type content="text/html; charset=windows-1251">
<STYLE>BODY {{ FONT-FAMILY: Verdana; COLOR: #000040 }} H1 {{ COLOR: #000080 }}
#result {{ FONT-WEIGHT: bold; COLOR: #7b2c2c }}</STYLE>
<SCRIPT type="text/javascript">
function check() {{
  var right = 0;
  var answers = {answers};
  for (var q = 0; q < answers.length; q++) {{
    var chosen = document.querySelector('input[name="q' + q + '"]:checked');
    if (chosen && chosen.value == answers[q]) right++;
  }}
  document.getElementById('result').innerHTML =
    'Верных ответов: ' + right + ' из ' + answers.length;
  return right;
}}
</SCRIPT></HEAD>
<BODY>
<H1 id=title>Тесты по курсу «Зеранистика»</H1>
<P><IMG id=picture src="test_files/image001.png" width=240 height=140></P>
<P><I>Учебный пример теста: выберите ответы и нажмите «Проверить».</I></P>
<FORM id=quiz onsubmit="check(); return false;">
{questions}
<P><INPUT id=answer type=submit value="Проверить"></P>
</FORM>
<P id=result></P>
</BODY></HTML>
"""

QUESTIONS = [
    ("Как обозначается зеран?", ["Z", "&Phi;", "&rho;"], 0),
    ("В чём измеряется зерановый поток?", ["зр", "зр/с", "зр/м&sup3;"], 1),
    ("Сколько уроков в курсе?", ["четыре", "пять", "шесть"], 2),
]


def write_archives():
    tickets = "\n".join(
        f'<DIV class=ticket><B>Билет №{n}</B><OL><LI>{TOPICS[(n - 1) % 6]}.</LI>'
        f'<LI>{TOPICS[n % 6]}: основные формулы.</LI><LI>Задача по теме «{LABS[(n - 1) % 6]}».</LI></OL></DIV>'
        for n in range(1, 7))
    os.makedirs(os.path.join(HERE, "bilet"), exist_ok=True)
    with open(os.path.join(HERE, "bilet", "bil.mht"), "wb") as out:
        out.write(archive(TICKETS.format(tickets=tickets), "file:///C:/Course/bilet/bil.htm",
                          [("bil_files/image001.png", picture_png(7, "#1f4e79", "Билеты"))]))

    questions = "\n".join(
        f'<P class=question>{q + 1}. {text}<BR>' + " ".join(
            f'<LABEL><INPUT type=radio name=q{q} value={v}> {option}</LABEL>'
            for v, option in enumerate(options)) + "</P>"
        for q, (text, options, _) in enumerate(QUESTIONS))
    answers = "[" + ", ".join(str(a) for _, _, a in QUESTIONS) + "]"
    os.makedirs(os.path.join(HERE, "Test"), exist_ok=True)
    with open(os.path.join(HERE, "Test", "test.mht"), "wb") as out:
        out.write(archive(TESTS.format(questions=questions, answers=answers),
                          "file:///C:/Course/Test/test.htm",
                          [("test_files/image001.png", picture_png(8, "#2d6a2d", "Тесты"))]))


def main():
    write_pages("lek", "Урок", TOPICS, ["windows-1251", "utf-8"] * 3)
    write_pages("lab", "Лабораторная работа", LABS, ["utf-8", "windows-1251"] * 3)
    write_archives()


if __name__ == "__main__":
    main()
