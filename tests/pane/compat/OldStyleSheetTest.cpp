// Style declarations of the old engine become what today's engine keeps for the layer.
#include "navigation/pane/compat/OldStyleSheet.h"
#include "navigation/pane/compat/VisualFilters.h"

#include <QTest>

// Checks two string conversions: OldStyleSheet::rewrite, which takes whole CSS text, and
// VisualFilters::declarationsFor, which takes the value of a filter and returns declarations that
// draw it. Qt Test pairs a slot with the slot of the same name ending in _data and runs it once
// per row, so a new case is a new row. The gray and flip rows of the first table expect the same
// kind of text that the second table checks on its own. Rows that expect their input back fix what
// must stay untouched.
class OldStyleSheetTest : public QObject
{
    Q_OBJECT

private slots:
    void rewritesOldDeclarations_data();
    void rewritesOldDeclarations();
    void drawsStaticVisualFilters_data();
    void drawsStaticVisualFilters();
    void carriesSvgFiltersWhole_data();
    void carriesSvgFiltersWhole();
};

// A filter declaration stays and gains text behind it, whereas an expression or behavior that can
// be read to its end is replaced.
void OldStyleSheetTest::rewritesOldDeclarations_data()
{
    QTest::addColumn<QString>("css");
    QTest::addColumn<QString>("rewritten");
    // Opacity goes from percent to a fraction, 50 becoming 0.5, and the old value is repeated as a
    // quoted string in a custom property.
    QTest::newRow("alpha opacity")
        << ".a{filter:alpha(opacity=50)}"
        << ".a{filter:alpha(opacity=50);--zeran-filter:\"alpha(opacity=50)\";opacity:0.5}";
    QTest::newRow("progid alpha, last declaration without semicolon")
        << "filter: progid:DXImageTransform.Microsoft.Alpha(Opacity=80)"
        << "filter: progid:DXImageTransform.Microsoft.Alpha(Opacity=80);--zeran-filter:"
           "\"progid:DXImageTransform.Microsoft.Alpha(Opacity=80)\";opacity:0.8";
    // An upper-case FILTER is matched too. No opacity follows, as the value holds no alpha, and
    // the semicolon already there closes the added property.
    QTest::newRow("transition filter kept for the layer")
        << "#p { FILTER: revealTrans(duration=2, transition=12); color: red }"
        << "#p { FILTER: revealTrans(duration=2, transition=12);--zeran-filter:"
           "\"revealTrans(duration=2, transition=12)\"; color: red }";
    QTest::newRow("vendor filter untouched") << "-ms-filter: x; -moz-opacity: .5"
                                             << "-ms-filter: x; -moz-opacity: .5";
    // The parentheses of Math.max are counted, so the last one ends the expression, and the quotes
    // around px are escaped to stay inside the new string.
    QTest::newRow("expression with nested calls and strings")
        << "div { width: expression(Math.max(document.body.clientWidth, 100) + \"px\"); }"
        << "div { --zeran-expression-width:\"Math.max(document.body.clientWidth, 100) + "
           "\\\"px\\\"\"; }";
    // A CSS string cannot hold a raw line break, so it becomes \A and a space that ends the
    // escape; with the two spaces of indentation, three follow the first \A. The parenthesis
    // inside ')' does not end the expression.
    QTest::newRow("expression over two lines")
        << "top:expression(\n  this.offsetTop + ')'\n)"
        << "--zeran-expression-top:\"\\A   this.offsetTop + ')'\\A \"";
    QTest::newRow("unclosed expression stays") << "width: expression(a("
                                               << "width: expression(a(";
    // From c on, the depth goes to 1, to 2 at d(, to 3 at the expression( of e and back to 2 at
    // the last parenthesis, so c never closes and e inside it is left alone.
    QTest::newRow("expressions after an unclosed one stay")
        << "a:expression(b); c:expression(d(; e:expression(f)"
        << "--zeran-expression-a:\"b\"; c:expression(d(; e:expression(f)";
    // The one closing parenthesis is part of the quoted "a)", so the expression has no end.
    QTest::newRow("expression with a string that never ends stays")
        << "width: expression(\"a)\" + b"
        << "width: expression(\"a)\" + b";
    QTest::newRow("vendor expression stays") << "-ms-width:expression(a)"
                                             << "-ms-width:expression(a)";
    // Unlike an unclosed expression, an unclosed alpha still yields its opacity: 40 gives 0.4.
    QTest::newRow("alpha whose parenthesis never closes")
        << "filter:alpha(opacity=40"
        << "filter:alpha(opacity=40;--zeran-filter:\"alpha(opacity=40\";opacity:0.4";
    // The alpha without an opacity is passed over; in the next one the later of two values wins,
    // 30 giving 0.3. The brace ends the value.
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
    // A url that cannot be read does not stop the search: the first two stay as text, and the
    // third, found inside them, is still rewritten.
    QTest::newRow("behaviors that never close, then one that does")
        << "behavior:url(behavior:url(behavior: url( \"b.htc\" )"
        << "behavior:url(behavior:url(--zeran-behavior:\"b.htc\"";
    QTest::newRow("behavior") << "A { behavior: url('hover.htc') }"
                              << "A { --zeran-behavior:\"hover.htc\" }";
    // The backslash is doubled because a CSS string would read \m as a plain m and lose the folder
    // separator.
    QTest::newRow("behavior with a Windows path") << "behavior:url(beh\\menu.htc)"
                                                  << "--zeran-behavior:\"beh\\\\menu.htc\"";
    QTest::newRow("behavior with a comment a site-saving tool wrote into its url")
        << "A { behavior: url(hilite.htc /*tpa=http://www.example.ru/kurs/hilite.htc*/) }"
        << "A { --zeran-behavior:\"hilite.htc\" }";
    QTest::newRow("behavior with a comment after its quote")
        << "behavior:url('hilite.htc' /*tpa=http://x/hilite.htc*/ )"
        << "--zeran-behavior:\"hilite.htc\"";
    // The closing parenthesis belongs to the open comment, so the url has no end.
    QTest::newRow("behavior with a comment after its quote that never closes stays")
        << "behavior:url('hilite.htc' /*tpa=http://x/hilite.htc)"
        << "behavior:url('hilite.htc' /*tpa=http://x/hilite.htc)";
    // The drawn filter has to come after the old one: of two declarations of a property, the later
    // valid one counts in CSS.
    QTest::newRow("gray drawn")
        << ".menu img { filter: gray }"
        << ".menu img { filter: gray;--zeran-filter:\"gray\";filter:grayscale(1) }";
    // A flip becomes a transform, as CSS filter functions have no mirroring.
    QTest::newRow("alpha and a flip in a style attribute")
        << "filter:alpha(opacity=50) flipH"
        << "filter:alpha(opacity=50) flipH;--zeran-filter:\"alpha(opacity=50) flipH\";"
           "opacity:0.5;transform:scaleX(-1)";
    QTest::newRow("nothing old") << "p { color: red; background: url(filter.png) }"
                                 << "p { color: red; background: url(filter.png) }";
}

void OldStyleSheetTest::rewritesOldDeclarations()
{
    QFETCH(QString, css);
    QFETCH(QString, rewritten);
    // The whole text is compared, so the spaces and rules around a rewritten declaration must come
    // out unchanged as well.
    QCOMPARE(OldStyleSheet::rewrite(css), rewritten);
}

void OldStyleSheetTest::drawsStaticVisualFilters_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("declarations");
    // Names match in any case, with or without parentheses, and the functions keep the order of
    // the value. The leading semicolon lets the result follow another declaration.
    QTest::newRow("gray, invert") << "Gray Invert()"
                                  << ";filter:grayscale(1) invert(1)";
    QTest::newRow("both flips") << "flipH flipV"
                                << ";transform:scaleX(-1) scaleY(-1)";
    // Strength becomes the blur radius of a shadow without offset.
    QTest::newRow("glow with its colour quoted") << "glow(color='#00FF00', strength=3)"
                                                 << ";filter:drop-shadow(0px 0px 3px #00ff00)";
    QTest::newRow("glow as the old engine gave it by default") << "Glow"
                                                               << ";filter:drop-shadow(0px 0px 5px "
                                                                  "#ff0000)";
    // The eight digits put the opacity first: 80 in hexadecimal is 128, and 128 / 255 gives 0.502.
    // CSS would read it from the last two digits, hence rgba().
    QTest::newRow("drop shadow of a colour with its opacity first")
        << "progid:DXImageTransform.Microsoft.DropShadow(OffX=4, OffY=-2, Color=#80000000)"
        << ";filter:drop-shadow(4px -2px 0px rgba(0,0,0,0.502))";
    // The direction is an angle clockwise from the top: 4 * sin(135) and -4 * cos(135) are both
    // about 2.83, rounded to 3.
    QTest::newRow("shadow to the bottom right") << "shadow(color=navy, direction=135, strength=4)"
                                                << ";filter:drop-shadow(3px 3px 0px #000080)";
    // The radius is half the strength, 6 giving 3px; the progid form has no parameters here and
    // gets 2px.
    QTest::newRow("first blur by its strength, progid blur by its radius")
        << "blur(add=1, direction=90, strength=6) progid:DXImageTransform.Microsoft.Blur()"
        << ";filter:blur(3px) blur(2px)";
    // Rotation counts quarter turns, so 2 is 180deg. One filter feeds two properties here, with
    // the filter written before the transform.
    QTest::newRow("BasicImage: rotation, mirror, gray")
        << "progid:DXImageTransform.Microsoft.BasicImage(rotation=2, mirror=1, grayScale=1)"
        << ";filter:grayscale(1);transform:rotate(180deg) scaleX(-1)";
    QTest::newRow("a filter disabled draws nothing") << "gray(enabled=false) invert(enabled=1)"
                                                     << ";filter:invert(1)";
    QTest::newRow("alpha and transitions draw nothing here")
        << "alpha(opacity=50) revealTrans(duration=1, transition=3)"
        << "";
    // Blur is the name of an old filter as well, so the name alone cannot decide. An empty result
    // adds nothing that could override the page's own declaration.
    QTest::newRow("a value of today's CSS is left to the engine") << "blur(2px) grayscale(1)"
                                                                  << "";
    // Nothing is drawn from a value that breaks off, whereas rewrite still takes the opacity of an
    // unclosed alpha.
    QTest::newRow("parameters that never close") << "glow(color=red"
                                                 << "";
}

void OldStyleSheetTest::drawsStaticVisualFilters()
{
    QFETCH(QString, value);
    QFETCH(QString, declarations);
    QCOMPARE(VisualFilters::declarationsFor(value), declarations);
}

void OldStyleSheetTest::carriesSvgFiltersWhole_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("xray") << "xray";
    QTest::newRow("mask of a colour") << "mask(color=#FFFF00)";
    // The colour has its opacity in front, as in the drop shadow row, and brings in a # that must
    // not reach the URL as it is.
    QTest::newRow("BasicImage's mask") << "progid:DXImageTransform.Microsoft.BasicImage(mask=1, "
                                          "maskColor=#8000FF00)";
    QTest::newRow("chroma of white") << "chroma(color=white)";
    QTest::newRow("chroma of three digits") << "Chroma(Color=#f0f)";
}

// The SVG filter goes in its URL: a "#", "<", ">" or quote left in it would end the URL or the
// declaration where it stands, and the filter would draw nothing.
void OldStyleSheetTest::carriesSvgFiltersWhole()
{
    QFETCH(QString, value);
    const QString declarations = VisualFilters::declarationsFor(value);
    const QString start = QStringLiteral(";filter:url(\"data:image/svg+xml,");
    QVERIFY2(declarations.startsWith(start) && declarations.endsWith(QLatin1String("#f\")")),
             qPrintable(declarations));
    // The four characters cut from the end are #f") and hold the one # that belongs there, the
    // fragment that picks the filter; left in, it would fail the search below.
    const QString data = declarations.sliced(start.size(), declarations.size() - start.size() - 4);
    for (const QChar c : {u'#', u'<', u'>', u'"', u';'})
        QVERIFY2(!data.contains(c), qPrintable(data));
    // %3C is an encoded "<". The id must be f to match the fragment, and its single quotes can
    // stand inside the double-quoted url.
    QVERIFY(data.contains(QLatin1String("%3Cfilter id='f'")));
}

QTEST_APPLESS_MAIN(OldStyleSheetTest)
#include "OldStyleSheetTest.moc"
