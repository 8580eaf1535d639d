#include "navigation/pane/compat/PluginPage.h"

#include "navigation/pane/compat/OldEnginePage.h"

#include <QFile>

#include <algorithm>
#include <functional>

namespace {

char folded(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

struct FoldedHash
{
    std::size_t operator()(char c) const { return std::hash<char>()(folded(c)); }
};

struct FoldedEqual
{
    bool operator()(char a, char b) const { return folded(a) == folded(b); }
};

bool containsFolded(QByteArrayView text, QByteArrayView word)
{
    const std::boyer_moore_horspool_searcher searcher(word.begin(), word.end(), FoldedHash(),
                                                      FoldedEqual());
    return std::search(text.begin(), text.end(), searcher) != text.end();
}

} // namespace

bool PluginPage::holdsPlugins(QByteArrayView page)
{
    // Lower case: Flash's class identifier, its MIME type and ActiveX name ("shockwave"), a movie
    // file, Dreamweaver's function (SWFObject and FlashObject name their movie's file), and the
    // class identifiers of Windows Media Player 7 and later and of 6.4.
    static const QByteArrayView words[] = {"d27cdb6e",         "shockwave", ".swf",
                                           "ac_fl_runcontent", "6bf52a52",  "22d6f312"};
    return std::any_of(std::begin(words), std::end(words),
                       [&](QByteArrayView word) { return containsFolded(page, word); });
}

QString PluginPage::scriptPath()
{
    return QStringLiteral(ZERAN_PROGRAM_FOLDER "plug-ins.js");
}

QByteArray PluginPage::script()
{
    Q_INIT_RESOURCE(compat);
    QFile script(QStringLiteral(":/compat/plug-ins.js"));
    return script.open(QIODevice::ReadOnly) ? script.readAll() : QByteArray();
}

QByteArray PluginPage::withScript(const QByteArray &html)
{
    if (html.startsWith("\xFF\xFE") || html.startsWith("\xFE\xFF"))
        return html;
    return OldEnginePage::withScriptFirst(QString::fromLatin1(html), scriptPath()).toLatin1();
}
