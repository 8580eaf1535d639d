// Style declarations of the old engine become what today's engine keeps for the layer.
#include "navigation/pane/oldengine/OldStyleSheet.h"

#include <QTest>

class OldStyleSheetTest : public QObject
{
    Q_OBJECT

private slots:
    void rewritesOldDeclarations_data();
    void rewritesOldDeclarations();
};

void OldStyleSheetTest::rewritesOldDeclarations_data()
{
    QTest::addColumn<QString>("css");
    QTest::addColumn<QString>("rewritten");
    QTest::newRow("alpha opacity")
        << ".a{filter:alpha(opacity=50)}"
        << ".a{filter:alpha(opacity=50);--zeran-filter:\"alpha(opacity=50)\";opacity:0.5}";
    QTest::newRow("progid alpha, last declaration without semicolon")
        << "filter: progid:DXImageTransform.Microsoft.Alpha(Opacity=80)"
        << "filter: progid:DXImageTransform.Microsoft.Alpha(Opacity=80);--zeran-filter:"
           "\"progid:DXImageTransform.Microsoft.Alpha(Opacity=80)\";opacity:0.8";
    QTest::newRow("transition filter kept for the layer")
        << "#p { FILTER: revealTrans(duration=2, transition=12); color: red }"
        << "#p { FILTER: revealTrans(duration=2, transition=12);--zeran-filter:"
           "\"revealTrans(duration=2, transition=12)\"; color: red }";
    QTest::newRow("vendor filter untouched") << "-ms-filter: x; -moz-opacity: .5"
                                             << "-ms-filter: x; -moz-opacity: .5";
    QTest::newRow("expression with nested calls and strings")
        << "div { width: expression(Math.max(document.body.clientWidth, 100) + \"px\"); }"
        << "div { --zeran-expression-width:\"Math.max(document.body.clientWidth, 100) + "
           "\\\"px\\\"\"; }";
    QTest::newRow("expression over two lines")
        << "top:expression(\n  this.offsetTop + ')'\n)"
        << "--zeran-expression-top:\"\\A   this.offsetTop + ')'\\A \"";
    QTest::newRow("unclosed expression stays") << "width: expression(a("
                                               << "width: expression(a(";
    QTest::newRow("expressions after an unclosed one stay")
        << "a:expression(b); c:expression(d(; e:expression(f)"
        << "--zeran-expression-a:\"b\"; c:expression(d(; e:expression(f)";
    QTest::newRow("expression with a string that never ends stays")
        << "width: expression(\"a)\" + b"
        << "width: expression(\"a)\" + b";
    QTest::newRow("vendor expression stays") << "-ms-width:expression(a)"
                                             << "-ms-width:expression(a)";
    QTest::newRow("alpha whose parenthesis never closes")
        << "filter:alpha(opacity=40"
        << "filter:alpha(opacity=40;--zeran-filter:\"alpha(opacity=40\";opacity:0.4";
    QTest::newRow("first alpha that has an opacity")
        << "filter:alpha(style=1) alpha(opacity=20 opacity=30)}"
        << "filter:alpha(style=1) alpha(opacity=20 opacity=30);--zeran-filter:\"alpha(style=1) "
           "alpha(opacity=20 opacity=30)\";opacity:0.3}";
    QTest::newRow("alphas that never close, without an opacity")
        << "filter:" + QString(QStringLiteral("alpha(")).repeated(3)
        << "filter:alpha(alpha(alpha(;--zeran-filter:\"alpha(alpha(alpha(\"";
    QTest::newRow("filter without a value") << "filter: ;filter:}"
                                            << "filter: ;filter:}";
    QTest::newRow("behavior whose url never closes stays") << "behavior:url(a.htc"
                                                           << "behavior:url(a.htc";
    QTest::newRow("behavior with something after its quote stays") << "behavior:url('a.htc' x)"
                                                                   << "behavior:url('a.htc' x)";
    QTest::newRow("behaviors that never close, then one that does")
        << "behavior:url(behavior:url(behavior: url( \"b.htc\" )"
        << "behavior:url(behavior:url(--zeran-behavior:\"b.htc\"";
    QTest::newRow("behavior") << "A { behavior: url('hover.htc') }"
                              << "A { --zeran-behavior:\"hover.htc\" }";
    QTest::newRow("behavior with a Windows path") << "behavior:url(beh\\menu.htc)"
                                                  << "--zeran-behavior:\"beh\\\\menu.htc\"";
    QTest::newRow("behavior with a comment a site-saving tool wrote into its url")
        << "A { behavior: url(hilite.htc /*tpa=http://www.example.ru/kurs/hilite.htc*/) }"
        << "A { --zeran-behavior:\"hilite.htc\" }";
    QTest::newRow("behavior with a comment after its quote")
        << "behavior:url('hilite.htc' /*tpa=http://x/hilite.htc*/ )"
        << "--zeran-behavior:\"hilite.htc\"";
    QTest::newRow("behavior with a comment after its quote that never closes stays")
        << "behavior:url('hilite.htc' /*tpa=http://x/hilite.htc)"
        << "behavior:url('hilite.htc' /*tpa=http://x/hilite.htc)";
    QTest::newRow("nothing old") << "p { color: red; background: url(filter.png) }"
                                 << "p { color: red; background: url(filter.png) }";
}

void OldStyleSheetTest::rewritesOldDeclarations()
{
    QFETCH(QString, css);
    QFETCH(QString, rewritten);
    QCOMPARE(OldStyleSheet::rewrite(css), rewritten);
}

QTEST_APPLESS_MAIN(OldStyleSheetTest)
#include "OldStyleSheetTest.moc"
