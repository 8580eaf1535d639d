#pragma once

#include <QByteArray>

// The character set of a page, for pages the program serves itself: the one the page declares
// (a byte order mark or a charset in a meta), or else what its bytes show: UTF-8 when they are
// valid UTF-8 beyond ASCII, windows-1251 otherwise, as the Russian Windows of the old engine
// read them.
class PageEncoding
{
public:
    static QByteArray of(const QByteArray &html);

private:
    static QByteArray declared(const QByteArray &html);
};
