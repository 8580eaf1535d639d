// The scripts the program gives pages (the old-engine layer, its plug-in parts alone, the
// cookies) compile, with nothing used before its declaration; and each part of the layer uses
// only what the parts before it in the join define, so that the order CMakeLists.txt gives them
// is one they can run in. In a tenth of a second, before any window starts.
#include "navigation/pane/compat/OldEnginePage.h"
#include "navigation/pane/compat/PluginPage.h"

#include <QFile>
#include <QHash>
#include <QJSEngine>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// What the script compiler warns of while the script compiles, as "line:column: text".
QStringList compilerWarnings;

void keepCompilerWarnings(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (QByteArray(context.category ? context.category : "").startsWith("qt.qml"))
        compilerWarnings << message;
}

QByteArray sourceOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The names a part declares for the parts after it: those at the top of the layer's one
// closure, indented once.
QSet<QString> declaredNames(const QString &part)
{
    static const QRegularExpression declaration(
        QStringLiteral(
            "^    (?:async\\s+)?(?:function\\*?|const|let|class)\\s+([A-Za-z_$][\\w$]*)"),
        QRegularExpression::MultilineOption);
    QSet<QString> names;
    for (auto found = declaration.globalMatch(part); found.hasNext();)
        names.insert(found.next().captured(1));
    return names;
}

// The names a part refers to: identifiers outside comments, strings and regular expressions,
// neither properties (after a dot) nor keys of object literals.
QSet<QString> usedNames(const QString &part)
{
    QSet<QString> names;
    QChar significant; // the last character of code before this one, spaces aside
    qsizetype at = 0;
    const qsizetype end = part.size();
    const auto skipQuoted = [&](QChar quote) {
        for (++at; at < end && part.at(at) != quote; ++at) {
            if (part.at(at) == QLatin1Char('\\'))
                ++at;
        }
        ++at;
    };
    while (at < end) {
        const QChar c = part.at(at);
        if (c.isSpace()) {
            ++at;
        } else if (part.mid(at, 2) == QLatin1String("//")) {
            at = part.indexOf(QLatin1Char('\n'), at);
            at = at < 0 ? end : at;
        } else if (part.mid(at, 2) == QLatin1String("/*")) {
            at = part.indexOf(QLatin1String("*/"), at + 2);
            at = at < 0 ? end : at + 2;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            skipQuoted(c);
            significant = c;
        } else if (c == QLatin1Char('/') &&
                   !(significant.isLetterOrNumber() || significant == QLatin1Char(')') ||
                     significant == QLatin1Char(']') || significant == QLatin1Char('_'))) {
            // A regular expression: its classes may hold a slash.
            bool inClass = false;
            for (++at; at < end && (inClass || part.at(at) != QLatin1Char('/')); ++at) {
                if (part.at(at) == QLatin1Char('\\'))
                    ++at;
                else if (part.at(at) == QLatin1Char('['))
                    inClass = true;
                else if (part.at(at) == QLatin1Char(']'))
                    inClass = false;
            }
            ++at;
            significant = QLatin1Char('/');
        } else if (c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('$')) {
            const qsizetype start = at;
            while (at < end && (part.at(at).isLetterOrNumber() || part.at(at) == QLatin1Char('_') ||
                                part.at(at) == QLatin1Char('$')))
                ++at;
            qsizetype next = at;
            while (next < end && part.at(next).isSpace())
                ++next;
            const bool key = next < end && part.at(next) == QLatin1Char(':') &&
                             (significant == QLatin1Char('{') || significant == QLatin1Char(','));
            if (significant != QLatin1Char('.') && !key)
                names.insert(part.mid(start, at - start));
            significant = part.at(at - 1);
        } else {
            significant = c;
            ++at;
        }
    }
    return names;
}

} // namespace

class LayerScriptsTest : public QObject
{
    Q_OBJECT

private slots:
    void compileWithNothingUsedBeforeItIsDeclared_data();
    void compileWithNothingUsedBeforeItIsDeclared();
    void partsUseOnlyWhatPartsBeforeThemDefine_data();
    void partsUseOnlyWhatPartsBeforeThemDefine();
};

void LayerScriptsTest::compileWithNothingUsedBeforeItIsDeclared_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::newRow("old-engine.js") << OldEnginePage::layerScript();
    QTest::newRow("plug-ins.js") << PluginPage::script();
    QTest::newRow("document-cookies.js") << sourceOf(QStringLiteral(ZERAN_DOCUMENT_COOKIES_SCRIPT));
}

// Compiled, not run: the script, made the body of a function no one calls.
void LayerScriptsTest::compileWithNothingUsedBeforeItIsDeclared()
{
    QFETCH(QByteArray, script);
    QVERIFY(!script.isEmpty());
    QJSEngine engine;
    compilerWarnings.clear();
    const QtMessageHandler before = qInstallMessageHandler(keepCompilerWarnings);
    const QJSValue compiled = engine.evaluate(QStringLiteral("(function () {\n") +
                                              QString::fromUtf8(script) + QStringLiteral("\n})"));
    qInstallMessageHandler(before);
    QVERIFY2(!compiled.isError(),
             qPrintable(compiled.toString() + QStringLiteral(" at line ") +
                        compiled.property(QStringLiteral("lineNumber")).toString()));
    QVERIFY2(compilerWarnings.isEmpty(), qPrintable(compilerWarnings.join(QLatin1Char('\n'))));
}

void LayerScriptsTest::partsUseOnlyWhatPartsBeforeThemDefine_data()
{
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("old-engine.js")
        << QString::fromLatin1(ZERAN_LAYER_PARTS).split(QLatin1Char(','));
    QTest::newRow("plug-ins.js") << QString::fromLatin1(ZERAN_PLUGIN_PARTS).split(QLatin1Char(','));
}

void LayerScriptsTest::partsUseOnlyWhatPartsBeforeThemDefine()
{
    QFETCH(QStringList, parts);
    QHash<QString, qsizetype> definedBy;
    QList<QString> texts;
    for (const QString &part : parts) {
        texts << QString::fromUtf8(
            sourceOf(QStringLiteral(ZERAN_LAYER_DIR "/") + part + QStringLiteral(".js")));
        QVERIFY2(!texts.constLast().isEmpty(), qPrintable(part));
        for (const QString &name : declaredNames(texts.constLast()))
            definedBy.insert(name, texts.size() - 1);
    }
    QStringList late;
    for (qsizetype index = 0; index < texts.size(); ++index) {
        const QSet<QString> own = declaredNames(texts.at(index));
        for (const QString &name : usedNames(texts.at(index))) {
            const qsizetype definer = definedBy.value(name, -1);
            if (definer > index && !own.contains(name))
                late << parts.at(index) + QStringLiteral(" uses ") + name +
                            QStringLiteral(", which ") + parts.at(definer) +
                            QStringLiteral(" defines after it");
        }
    }
    QVERIFY2(late.isEmpty(), qPrintable(late.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(LayerScriptsTest)
#include "LayerScriptsTest.moc"
