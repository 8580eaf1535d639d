#pragma once

#include <QByteArray>
#include <QString>

// Web archives the tests write, as the old browser saved a page.
class TestArchive
{
public:
    // The folder saved as Internet Explorer saved a page: the page first, then every other file
    // of the folder, text quoted-printable and the rest in base64, each under the Windows path
    // it had (file:///C:/Kurs/lek/...). Empty when a file cannot be read.
    static QByteArray ofFolder(const QString &folder, const QString &page);

private:
    static QByteArray quotedPrintable(const QByteArray &bytes);
};
