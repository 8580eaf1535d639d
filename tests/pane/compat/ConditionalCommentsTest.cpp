// Conditional comments resolve as the old engine in its IE 7 mode resolved them, before the
// parser sees the page.
#include "navigation/pane/compat/ConditionalComments.h"

#include <QTest>

// Runs two tables against ConditionalComments, which turns a page's conditional comments into
// plain markup or removes them. The first table gives holds() the bare text between the brackets
// and expects the answer of IE 7; the second gives resolve() whole pages and compares the result
// character by character. Both functions are called statically and nothing is kept between rows,
// so rows can be added or run alone in any order. Input that cannot be read is part of the
// contract: such a condition does not hold, and such a page text stays as it was.
class ConditionalCommentsTest : public QObject
{
    Q_OBJECT

private slots:
    void conditionsHoldAsForIe7_data();
    void conditionsHoldAsForIe7();
    void commentsResolveInPlace_data();
    void commentsResolveInPlace();
};

void ConditionalCommentsTest::conditionsHoldAsForIe7_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("holds");
    // Versions compare as numbers, so "IE 7.0" equals 7 and "(gt IE 5)&(lt IE 8)" holds because 5
    // < 7 < 8. Features such as mso and vml count as absent, which makes their negations true. A
    // broken condition ("lt", "(IE", "IE 7)") is simply false.
    const std::pair<const char *, bool> rows[] = {
        {"IE", true},
        {"IE 7", true},
        {"IE 7.0", true},
        {"IE 6", false},
        {"IE 5.5", false},
        {"lt IE 8", true},
        {"lt IE 7", false},
        {"lte IE 7", true},
        {"gt IE 6", true},
        {"gt IE 7", false},
        {"gte IE 6", true},
        {"gte IE 5.5", true},
        {"gte IE 8", false},
        {"!IE", false},
        {"!(IE 6)", true},
        {"(gt IE 5)&(lt IE 8)", true},
        {"(IE 6)|(IE 8)", false},
        {"(IE 6)|(IE 7)", true},
        {"true", true},
        {"false", false},
        {"mso", false},
        {"gte mso 9", false},
        {"gte vml 1", false},
        {"!vml", true},
        {"!mso", true},
        {"!supportLists", true},
        {"supportFields", false},
        {"lt", false},
        {"(IE", false},
        {"IE 7)", false},
        {"", false},
    };
    // The empty condition gets the row name "empty", since its own text would leave a failure
    // without a name.
    for (const auto &[condition, holds] : rows)
        QTest::newRow(condition[0] ? condition : "empty")
            << QString::fromLatin1(condition) << holds;
    // Nested or long beyond any real condition: not read, so it does not hold.
    QTest::newRow("nested 64 deep")
        << QString(64, QLatin1Char('(')) + QStringLiteral("IE") + QString(64, QLatin1Char(')'))
        << false;
    // The count is even on purpose: worked out in full, 64 negations of a true IE would be true
    // again, so false here can only come from the limit.
    QTest::newRow("64 negations") << QString(64, QLatin1Char('!')) + QStringLiteral("IE") << false;
    QTest::newRow("2000 characters")
        << QStringLiteral("IE") + QString(1998, QLatin1Char(' ')) << false;
}

// A false answer stands both for a condition that does not hold and for one that could not be
// read; callers cannot tell the two apart.
void ConditionalCommentsTest::conditionsHoldAsForIe7()
{
    QFETCH(QString, condition);
    QFETCH(bool, holds);
    QCOMPARE(ConditionalComments::holds(condition), holds);
}

void ConditionalCommentsTest::commentsResolveInPlace_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("resolved");
    QTest::newRow("script for IE runs in place")
        << "<p>a<!--[if IE]><script>x()</script><![endif]-->b"
        << "<p>a<script>x()</script>b";
    QTest::newRow("style sheet for old IE")
        << "<head><!--[if lt IE 8]><link rel=stylesheet href=ie.css><![endif]--></head>"
        << "<head><link rel=stylesheet href=ie.css></head>";
    QTest::newRow("other browsers only") << "a<!--[if !IE]>not IE<![endif]-->b"
                                         << "ab";
    // Keywords are recognised in any letter case, the closing marker included; otherwise this text
    // would stay in the page.
    QTest::newRow("newer IE only") << "a<!--[IF GTE IE 8]>new<![ENDIF]-->b"
                                   << "ab";
    // Here the extra <!--> and <!-- around the text belong to the markers and must go with them,
    // or stray comment openings would remain in the page.
    QTest::newRow("revealed variant for IE") << "a<!--[if IE 7]><!-->seven<!--<![endif]-->b"
                                             << "asevenb";
    QTest::newRow("revealed variant for other browsers")
        << "a<!--[if !IE]><!-->other<!--<![endif]-->b"
        << "ab";
    // The two blocks are opposites: "gte vml 1" is false, so its picture goes with its markers,
    // while "!vml" is true, so only the markers go and the img stays.
    QTest::newRow("Word's picture: VML left out, fallback kept")
        << "<!--[if gte vml 1]><v:shape><v:imagedata src=\"a.png\"/></v:shape><![endif]-->"
           "<![if !vml]><img src=\"a.gif\"><![endif]>"
        << "<img src=\"a.gif\">";
    QTest::newRow("Word's document properties left out")
        << "<!--[if gte mso 9]><xml><o:DocumentProperties/></xml><![endif]--><p>text"
        << "<p>text";
    QTest::newRow("revealed block for other browsers") << "<![if !IE]><p>other</p><![endif]><p>all"
                                                       << "<p>all";
    QTest::newRow("several in a row")
        << "<!--[if IE 6]>6<![endif]--><!--[if IE 7]>7<![endif]--><!--[if IE 8]>8<![endif]-->"
        << "7";
    QTest::newRow("ordinary comments stay") << "<!-- [note] -->a<!--if IE-->"
                                            << "<!-- [note] -->a<!--if IE-->";
    QTest::newRow("unclosed stays as it is") << "a<!--[if IE]>b"
                                             << "a<!--[if IE]>b";
    // The last <![endif]> lacks the dashes that end a hidden comment, so the second opening has no
    // end and everything from it on is kept, even the inner opening.
    QTest::newRow("unclosed after a closed one stays, and all after it")
        << "<!--[if IE]>x<![endif]-->a<!--[if IE]>b<!--[if !IE]>c<![endif]>"
        << "xa<!--[if IE]>b<!--[if !IE]>c<![endif]>";
    QTest::newRow("condition that never closes stays") << "a<!--[if IE>b<![endif]-->c"
                                                       << "a<!--[if IE>b<![endif]-->c";
    QTest::newRow("condition whose bracket no \">\" follows stays") << "a<!--[if IE]b<![endif]-->c"
                                                                    << "a<!--[if IE]b<![endif]-->c";
    // The outer comment ends at the endif after "c", the first one with dashes. Its content is
    // copied without being resolved again, so the inner opening survives, as does the endif left
    // over after "d".
    QTest::newRow("the first endif of its form ends the comment")
        << "<!--[if IE]>a<![endif]>b<!--[if !IE]>c<![endif]-->d<![endif]-->"
        << "a<![endif]>b<!--[if !IE]>cd<![endif]-->";
    // The reverse case: an endif with dashes does not end a revealed block.
    QTest::newRow("revealed, never closed") << "a<![if !IE]>b<![endif]--><![if IE]>"
                                            << "a<![if !IE]>b<![endif]--><![if IE]>";
    // 36,000 characters with no endif must come back unchanged. Looking for the end afresh from
    // each opening would read the rest of the page 3000 times.
    QTest::newRow("thousands of openings")
        << QString(QStringLiteral("<!--[if IE]>")).repeated(3000)
        << QString(QStringLiteral("<!--[if IE]>")).repeated(3000);
}

void ConditionalCommentsTest::commentsResolveInPlace()
{
    QFETCH(QString, page);
    QFETCH(QString, resolved);
    QCOMPARE(ConditionalComments::resolve(page), resolved);
}

QTEST_APPLESS_MAIN(ConditionalCommentsTest)
#include "ConditionalCommentsTest.moc"
