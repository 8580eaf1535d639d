#include "WordLesson.h"

QByteArray WordLesson::page()
{
    QByteArray page =
        "<html xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:"
        "office:office\">\r\n<head>\r\n<meta http-equiv=Content-Type content=\"text/html; "
        "charset=windows-1251\">\r\n<title>\xd3\xf0\xee\xea</title>\r\n"
        "<!--[if gte mso 9]><xml><o:DocumentProperties><o:Author>A</o:Author>"
        "</o:DocumentProperties></xml><![endif]-->\r\n"
        "<style>\r\np.MsoNormal { margin:0cm; font-size:12.0pt; font-family:\"Times New Roman\" }"
        "\r\n.fade { filter:alpha(opacity=60) }\r\n</style>\r\n"
        "<!--[if IE]><script>window.oldEngine = true;</script><![endif]-->\r\n"
        "<xml id=quiz><quiz><q n=\"1\">\xc2\xee\xef\xf0\xee\xf1</q></quiz></xml>\r\n"
        "</head>\r\n<body lang=RU>\r\n";
    const QByteArray sentence = "\xc7\xe5\xf0\xe0\xed\xe8\xf1\xf2\xe8\xea\xe0 = "
                                "\xed\xe0\xf3\xea\xe0 \xee \xe7\xe5\xf0\xe0\xed\xe0\xf5. ";
    for (int row = 0; page.size() < 60000; ++row) {
        page +=
            "<p class=MsoNormal style='text-indent:35.4pt'>" + sentence.repeated(4) + "</p>\r\n";
        if (row % 20 == 0)
            page += "<table border=1><tr><td class=fade style=\"filter:alpha(opacity=40)\">" +
                    QByteArray::number(row) + "</td><td>" + sentence + "</td></tr></table>\r\n";
    }
    return page + "<script>document.title = document.title;</script>\r\n</body>\r\n</html>\r\n";
}
