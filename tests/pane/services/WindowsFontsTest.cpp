// The Windows font names as the engine asks fontconfig for them, on a configuration of the
// system's own that the program's rules are given to: each gives a font the engine takes (under
// the first name the rules leave, as the engine checks), with Cyrillic letters where a font of
// Debian has them; a name the system has itself keeps its own font. How the fonts look on the
// screen is PageFontsTest's.
#include "navigation/pane/services/WindowsFonts.h"
#include "navigation/pane/flash/FontFamilyName.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList familiesOf(FcPattern *pattern)
{
    QStringList families;
    FcChar8 *family = nullptr;
    for (int id = 0; FcPatternGetString(pattern, FC_FAMILY, id, &family) == FcResultMatch; ++id)
        families << QString::fromUtf8(reinterpret_cast<const char *>(family));
    return families;
}

// What the engine gets for a family: the first family of the pattern fontconfig's rules leave,
// the font it matches, and whether the engine takes that font (one of its families is that
// first family, or the one asked for).
struct Match
{
    QString asked;
    QStringList families;
    bool taken = false;
    bool cyrillic = false;
};

Match matchOf(FcConfig *config, const QString &family)
{
    Match match;
    FcPattern *pattern = FcPatternCreate();
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.constData()));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    match.asked = familiesOf(pattern).value(0);
    FcResult result = FcResultNoMatch;
    FcFontSet *fonts = FcFontSort(config, pattern, FcTrue, nullptr, &result);
    if (fonts && fonts->nfont > 0) {
        FcPattern *font = FcFontRenderPrepare(config, pattern, fonts->fonts[0]);
        match.families = familiesOf(font);
        match.taken = match.families.contains(match.asked, Qt::CaseInsensitive) ||
                      match.families.contains(family, Qt::CaseInsensitive);
        FcCharSet *letters = nullptr;
        match.cyrillic = FcPatternGetCharSet(font, FC_CHARSET, 0, &letters) == FcResultMatch &&
                         FcCharSetHasChar(letters, 0x0416) && FcCharSetHasChar(letters, 0x044F);
        FcPatternDestroy(font);
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    FcPatternDestroy(pattern);
    return match;
}

// The file of the font that fontconfig gives for pattern (a name and style), as it is installed.
QString fileOfFont(FcConfig *config, const char *pattern)
{
    FcPattern *asked = FcNameParse(reinterpret_cast<const FcChar8 *>(pattern));
    FcConfigSubstitute(config, asked, FcMatchPattern);
    FcDefaultSubstitute(asked);
    FcResult result = FcResultNoMatch;
    FcPattern *found = FcFontMatch(config, asked, &result);
    FcChar8 *file = nullptr;
    QString path;
    if (found && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch)
        path = QFile::decodeName(reinterpret_cast<const char *>(file));
    if (found)
        FcPatternDestroy(found);
    FcPatternDestroy(asked);
    return path;
}

} // namespace

class WindowsFontsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void namesGiveFontsTheEngineTakes_data();
    void namesGiveFontsTheEngineTakes();
    void nameTheSystemHasKeepsItsFont();
    void noRuleWithoutAStandIn();

private:
    QTemporaryDir m_folder;
    FcConfig *m_config = nullptr;
};

// The system's configuration, with a "Georgia" of the user's own: Liberation Serif under that
// name.
void WindowsFontsTest::initTestCase()
{
    m_config = FcInitLoadConfigAndFonts();
    QVERIFY(m_config);
    // Found by fontconfig: Debian 12 and 13 put Liberation in folders of different names.
    QFile serif(fileOfFont(m_config, "Liberation Serif:style=Regular"));
    QVERIFY2(serif.open(QIODevice::ReadOnly), qPrintable(serif.fileName()));
    const QByteArray georgia =
        FontFamilyName::renamed(serif.readAll(), QStringLiteral("Georgia"), false);
    QVERIFY(!georgia.isEmpty());
    QFile own(m_folder.filePath(QStringLiteral("georgia.ttf")));
    QVERIFY(own.open(QIODevice::WriteOnly) && own.write(georgia) == georgia.size());
    own.close();
    QVERIFY(FcConfigAppFontAddFile(m_config, reinterpret_cast<const FcChar8 *>(
                                                 QFile::encodeName(own.fileName()).constData())));
    WindowsFonts::giveTo(m_config);
}

void WindowsFontsTest::cleanupTestCase()
{
    FcConfigDestroy(m_config);
}

void WindowsFontsTest::namesGiveFontsTheEngineTakes_data()
{
    QTest::addColumn<QString>("windows");
    QTest::addColumn<bool>("cyrillic");
    for (const char *name :
         {"Verdana", "Tahoma", "MS Sans Serif", "Trebuchet MS", "Comic Sans MS", "Calibri",
          "Impact", "Lucida Console", "Palatino Linotype", "Book Antiqua", "Segoe UI"})
        QTest::newRow(name) << QString::fromLatin1(name) << true;
    // Caladea, metric-compatible with Cambria, has no Cyrillic letters; the engine takes them
    // from the next font of the page's list. The picture fonts have none either.
    for (const char *name : {"Cambria", "Symbol", "Wingdings", "Webdings"})
        QTest::newRow(name) << QString::fromLatin1(name) << false;
}

void WindowsFontsTest::namesGiveFontsTheEngineTakes()
{
    QFETCH(QString, windows);
    QFETCH(bool, cyrillic);
    const Match match = matchOf(m_config, windows);
    QVERIFY2(match.taken, qPrintable(match.asked + QStringLiteral(" -> ") +
                                     match.families.join(QLatin1Char(','))));
    if (cyrillic)
        QVERIFY2(match.cyrillic, qPrintable(match.families.join(QLatin1Char(','))));
}

void WindowsFontsTest::nameTheSystemHasKeepsItsFont()
{
    const Match match = matchOf(m_config, QStringLiteral("Georgia"));
    QCOMPARE(match.asked, QStringLiteral("Georgia"));
    QCOMPARE(match.families, QStringList{QStringLiteral("Georgia")});
}

// A system without any of a name's stand-ins gets no rule for it, which would name a font that
// is not there.
void WindowsFontsTest::noRuleWithoutAStandIn()
{
    const QByteArray rules = WindowsFonts::rules([](const QString &) { return false; });
    QVERIFY(!rules.contains("<match"));
    QVERIFY(WindowsFonts::rules([](const QString &family) {
                return family == QLatin1String("DejaVu Sans");
            }).contains("<string>Verdana</string>"));
}

QTEST_GUILESS_MAIN(WindowsFontsTest)
#include "WindowsFontsTest.moc"
