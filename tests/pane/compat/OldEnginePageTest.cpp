// Which pages are old-engine pages, and what the program makes of one before the engine's parser
// sees it.
#include "navigation/pane/compat/OldEnginePage.h"
#include "navigation/pane/compat/OldEngineRule.h"
#include "navigation/pane/compat/PageEncoding.h"
#include "navigation/pane/compat/PluginPage.h"

#include <QTest>

// Feeds short HTML byte strings to the static functions that judge and rewrite a page, and
// compares each returned verdict, encoding name or byte string with the expected one; no page is
// loaded. A slot ending in _data fills a table, and QtTest runs the slot of the same name once for
// each row. The slots share no members, so they can run in any order. Most rewriting tests compare
// the whole output, so a byte changed where nothing should change fails as surely as a missing
// change.
class OldEnginePageTest : public QObject
{
    Q_OBJECT

private slots:
    void recognisesOldEnginePages_data();
    void recognisesOldEnginePages();
    void findsTheEncoding_data();
    void findsTheEncoding();
    void layerComesBeforeThePagesScripts_data();
    void layerComesBeforeThePagesScripts();
    void dataIslandsStayData();
    void eventScriptsAreKeptForTheLayer_data();
    void eventScriptsAreKeptForTheLayer();
    void rewritesWhatClosesOnly_data();
    void rewritesWhatClosesOnly();
    void styleAttributesKeepTheirQuoting();
    void bytesBeyondAsciiSurvive();
    void hasTheLayerScript();
    void tellsPagesThatHoldPlugins_data();
    void tellsPagesThatHoldPlugins();
    void modernPagesWithPluginsGetThePluginPartsFirst();
};

// A page counts as old unless an HTML5 doctype stands at its top, and an X-UA-Compatible meta
// overrides the doctype in either direction.
void OldEnginePageTest::recognisesOldEnginePages_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<bool>("old");
    QTest::newRow("no doctype") << QByteArray("<html><head><title>x</title>") << true;
    QTest::newRow("HTML 4.01 transitional")
        << QByteArray("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">") << true;
    // The XML declaration before the doctype must not hide it. The name html is the same as in
    // HTML5, so the name alone cannot decide: the public identifier makes this one old.
    QTest::newRow("XHTML 1.0") << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE html PUBLIC "
                                             "\"-//W3C//DTD XHTML 1.0 Strict//EN\" \"x.dtd\">")
                               << true;
    QTest::newRow("HTML5 doctype") << QByteArray("<!DOCTYPE html>\n<html>") << false;
    // The byte order mark and the comment have to be skipped before the doctype is looked for, and
    // its letters compared without regard to case.
    QTest::newRow("HTML5 doctype, lower case, after a comment and a BOM")
        << QByteArray("\xEF\xBB\xBF<!-- saved -->\n<!doctype html><html>") << false;
    QTest::newRow("HTML5 doctype asking for IE 7")
        << QByteArray("<!DOCTYPE html><meta http-equiv=\"X-UA-Compatible\" content=\"IE=7\">")
        << true;
    // The attributes come in the other order and one has no quotes, so matching the usual spelling
    // of the meta as one fixed string would miss it.
    QTest::newRow("emulating IE 8")
        << QByteArray("<!DOCTYPE html><META content=\"IE=EmulateIE8\" http-equiv=X-UA-Compatible>")
        << true;
    QTest::newRow("no doctype asking for the newest engine")
        << QByteArray("<html><meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge,chrome=1\">")
        << false;
    // By the time this doctype comes, the page has already begun with other tags, so it is only
    // content and the page stays old.
    QTest::newRow("HTML5 doctype later in the page")
        << QByteArray("<html><p>text about <!DOCTYPE html>") << true;
}

void OldEnginePageTest::recognisesOldEnginePages()
{
    QFETCH(QByteArray, head);
    QFETCH(bool, old);
    QCOMPARE(OldEngineRule::isOldEngine(head), old);
}

// A declared encoding or a byte order mark settles the answer. Without either, bytes that form
// valid UTF-8 give utf-8, and others give windows-1251.
void OldEnginePageTest::findsTheEncoding_data()
{
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<QByteArray>("encoding");
    QTest::newRow("meta http-equiv")
        << QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; "
                      "charset=windows-1251\"><p>\xD3\xF0\xEE\xEA")
        << QByteArray("windows-1251");
    // The declaration is needed here: F5 never occurs in UTF-8, so the same bytes undeclared would
    // fall to the windows-1251 guess.
    QTest::newRow("meta charset, KOI8-R")
        << QByteArray("<meta charset='koi8-r'><p>\xF5\xD2\xCF\xCB") << QByteArray("koi8-r");
    QTest::newRow("byte order mark")
        << QByteArray("\xEF\xBB\xBF<p>\xD0\xA3") << QByteArray("utf-8");
    QTest::newRow("undeclared UTF-8")
        << QByteArray("<p>\xD0\xA3\xD1\x80\xD0\xBE\xD0\xBA") << QByteArray("utf-8");
    // D3 opens a two-byte UTF-8 character and must be followed by a byte from 80 to BF; F0 is
    // outside that range, so the text cannot be UTF-8.
    QTest::newRow("undeclared Windows Cyrillic")
        << QByteArray("<p>\xD3\xF0\xEE\xEA") << QByteArray("windows-1251");
    // ASCII bytes are valid UTF-8 as well, so nothing points to the Cyrillic guess.
    QTest::newRow("plain ASCII") << QByteArray("<p>lesson") << QByteArray("utf-8");
}

void OldEnginePageTest::findsTheEncoding()
{
    QFETCH(QByteArray, html);
    QFETCH(QByteArray, encoding);
    QCOMPARE(PageEncoding::of(html), encoding);
}

void OldEnginePageTest::layerComesBeforeThePagesScripts_data()
{
    // The macro is joined to its neighbours by the compiler, so it has to be a string literal and
    // must end with whatever separates the folder from the file name.
    const QByteArray layer = "<script src=\"" ZERAN_PROGRAM_FOLDER "old-engine.js\"></script>";
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<QByteArray>("rewritten");
    QTest::newRow("no doctype") << QByteArray("<html><script>a()</script>")
                                << layer + "<html><script>a()</script>";
    // A script tag in front of the doctype would make the parser ignore the doctype and choose
    // quirks mode. The layer goes straight after the closing bracket, so the line break ends up
    // behind it.
    QTest::newRow("after the doctype, so the mode stays")
        << QByteArray("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\">\r\n<html>")
        << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\">" + layer + "\r\n<html>";
    // The mark counts only as the first bytes of the file, so the layer may not come before it.
    // Unlike after a doctype, the line break after the comment stays in front of the layer.
    QTest::newRow("after the byte order mark and the mark of the web")
        << QByteArray("\xEF\xBB\xBF<!-- saved from url=(0014)about:internet -->\n<html>")
        << "\xEF\xBB\xBF<!-- saved from url=(0014)about:internet -->\n" + layer + "<html>";
    // Taking away the conditional markers turns the comment's script into one that runs. Skipping
    // this comment like an ordinary one would put the layer after that script.
    QTest::newRow("before a script in a conditional comment at the top")
        << QByteArray("<!--[if IE]><script>a()</script><![endif]--><html>")
        << layer + "<script>a()</script><html>";
}

void OldEnginePageTest::layerComesBeforeThePagesScripts()
{
    QFETCH(QByteArray, html);
    QFETCH(QByteArray, rewritten);
    QCOMPARE(OldEnginePage::rewrite(html), rewritten);
}

// Inside a script element the HTML parser makes no elements, so the island's own p stays text
// instead of becoming a paragraph of the page. The outer xml tag keeps its id.
void OldEnginePageTest::dataIslandsStayData()
{
    const QByteArray page = OldEnginePage::rewrite(
        "<xml id=\"q\"><quiz><p>1</p></quiz></xml><XML ID=f SRC=\"a.xml\"></XML>"
        "<?xml:namespace prefix=o ns=\"urn:x\" /><xmp>x</xmp>");
    QVERIFY2(page.contains("<xml id=\"q\"><script type=\"text/x-zeran-xml\"><quiz><p>1</p></quiz>"
                           "</script></xml>"),
             page);
    // An island with nothing between its tags is not wrapped. The namespace instruction and xmp
    // only resemble the island's tag, so the tag's name has to be matched whole.
    QVERIFY2(page.contains("<XML ID=f SRC=\"a.xml\"></XML><?xml:namespace prefix=o ns=\"urn:x\" />"
                           "<xmp>x</xmp>"),
             page);
}

void OldEnginePageTest::eventScriptsAreKeptForTheLayer_data()
{
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<QByteArray>("rewritten");
    // Ends before the space, so that the page's own attributes follow unchanged. The type has no
    // quotes, which lets the same bytes stand inside a script's string of either quote without
    // ending it.
    const QByteArray kept = "<script type=text/x-zeran-event";
    QTest::newRow("for the window's load, as PowerPoint wrote it")
        << QByteArray("<script for=window event=onload>\r\n<!--\r\nreturn;\r\n//-->\r\n</script>")
        << kept + " for=window event=onload>\r\n<!--\r\nreturn;\r\n//-->\r\n</script>";
    // The new type comes before the page's own because the parser keeps the first of two
    // attributes with one name. Put last, it would be ignored and the script would run at once as
    // JavaScript. The tag's name keeps its letter case.
    QTest::newRow("for an element, quoted, with the page's own type and language")
        << QByteArray("<SCRIPT LANGUAGE=\"JavaScript\" TYPE='text/javascript' FOR=\"NextBtn\" "
                      "EVENT=\"onclick()\">GoToNextSld()</SCRIPT>")
        << QByteArray("<SCRIPT type=text/x-zeran-event LANGUAGE=\"JavaScript\" "
                      "TYPE='text/javascript' FOR=\"NextBtn\" EVENT=\"onclick()\">GoToNextSld()"
                      "</SCRIPT>");
    QTest::newRow("for a movie's FSCommand")
        << QByteArray("<script for=\"quiz\" event=\"FSCommand(command, args)\">f()</script>")
        << kept + " for=\"quiz\" event=\"FSCommand(command, args)\">f()</script>";
    QTest::newRow("written by a script, in a string of either quote")
        << QByteArray("<script>document.write(\"<script for='b' event='onclick'>x<\\/script>\")"
                      "</script>")
        << "<script>document.write(\"" + kept + " for='b' event='onclick'>x<\\/script>\")</script>";
    QTest::newRow("VBScript, which no engine runs, stays")
        << QByteArray("<script language=\"VBScript\" for=window event=onload>MsgBox 1</script>")
        << QByteArray("<script language=\"VBScript\" for=window event=onload>MsgBox 1</script>");
    // Both attributes are needed and for must not be empty; the last tag has both, but its name is
    // longer than script.
    QTest::newRow("a plain script, one for nothing and one of no event stay")
        << QByteArray("<script src=a.js></script><script for=\"\" event=onclick></script>"
                      "<script for=b>x</script><scripts for=b event=c>")
        << QByteArray("<script src=a.js></script><script for=\"\" event=onclick></script>"
                      "<script for=b>x</script><scripts for=b event=c>");
    QTest::newRow("names that only end as for and event stay")
        << QByteArray("<script data-for=b onevent=x>y</script>")
        << QByteArray("<script data-for=b onevent=x>y</script>");
    QTest::newRow("a tag that never ends stays") << QByteArray("<p>a<script for=b event=onclick")
                                                 << QByteArray("<p>a<script for=b event=onclick");
    // The parser reads them as one tag, whose attributes are read once.
    QTest::newRow("thousands of tags within one tag")
        << "<script " + QByteArray("<script for=b event=c ").repeated(3000) + ">"
        << "<script type=text/x-zeran-event " +
               QByteArray("<script for=b event=c ").repeated(3000) + ">";
}

void OldEnginePageTest::eventScriptsAreKeptForTheLayer()
{
    QFETCH(QByteArray, html);
    QFETCH(QByteArray, rewritten);
    // No row starts with a doctype, a byte order mark or a complete comment, so the layer always
    // stands at the very front and the rows can leave it out.
    QCOMPARE(OldEnginePage::rewrite(html),
             "<script src=\"" ZERAN_PROGRAM_FOLDER "old-engine.js\"></script>" + rewritten);
}

void OldEnginePageTest::rewritesWhatClosesOnly_data()
{
    // Islands, style sheets, style attributes and comments that never close are left as they
    // are, and so is what they would have taken in; what closes before them is rewritten.
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<QByteArray>("rewritten");
    QTest::newRow("island that never closes")
        << QByteArray("<p>a<xml id=q><quiz><p>1</p>") << QByteArray("<p>a<xml id=q><quiz><p>1</p>");
    QTest::newRow("island after a closed one")
        << QByteArray("<xml id=a><q/></xml><xml id=b><q/>")
        << QByteArray("<xml id=a><script type=\"text/x-zeran-xml\"><q/></script></xml>"
                      "<xml id=b><q/>");
    QTest::newRow("island whose start tag never ends")
        << QByteArray("<p>a</p><xml id=q") << QByteArray("<p>a</p><xml id=q");
    // The input is 24,000 bytes. Searching to its end for a closing tag from each of the 3000
    // islands would make the work grow with the square of the page's size.
    QTest::newRow("thousands of islands that never close")
        << QByteArray("<xml><q>").repeated(3000) << QByteArray("<xml><q>").repeated(3000);
    QTest::newRow("style sheet that never closes")
        << QByteArray("<style>.a{filter:alpha(opacity=50)}")
        << QByteArray("<style>.a{filter:alpha(opacity=50)}");
    // The filter's text is copied into a custom property as a string, because a browser drops a
    // filter value it does not know but keeps a custom property. The second sheet has no end, so
    // it gets no copy.
    QTest::newRow("style sheet after a closed one")
        << QByteArray("<style>a{filter:x}</style><style>b{filter:y}")
        << QByteArray("<style>a{filter:x;--zeran-filter:\"x\"}</style><style>b{filter:y}");
    QTest::newRow("style attribute whose quote never closes")
        << QByteArray("<p style=\"filter:alpha(opacity=50)>text")
        << QByteArray("<p style=\"filter:alpha(opacity=50)>text");
    // The double quote opened first has no partner, so the search goes on inside the same tag and
    // finds the single-quoted attribute. Its opacity of 20 percent becomes 0.2, and its quotes
    // become double.
    QTest::newRow("unclosed style attribute gives way to the next in the tag")
        << QByteArray("<p style=\"x style='filter:alpha(opacity=20)'>")
        << QByteArray("<p style=\"x style=\"filter:alpha(opacity=20);--zeran-filter:&quot;"
                      "alpha(opacity=20)&quot;;opacity:0.2\">");
    // Here the attribute itself is closed, which is enough for it to be rewritten even though no
    // tag around it ends.
    QTest::newRow("tags that never end keep their style attribute")
        << QByteArray("<p<p<p style='filter:x'")
        << QByteArray("<p<p<p style=\"filter:x;--zeran-filter:&quot;x&quot;\"");
    QTest::newRow("no style attribute after the tag's end")
        << QByteArray("<p>x style='filter:x'") << QByteArray("<p>x style='filter:x'");
    QTest::newRow("thousands of tags that never end")
        << QByteArray("<a filter ").repeated(3000) << QByteArray("<a filter ").repeated(3000);
    // Without its end the markers cannot be taken away in a pair, so they stay, and the script
    // inside remains part of the comment.
    QTest::newRow("comment that never ends at the top")
        << QByteArray("<!--[if IE]><script>a()</script>")
        << QByteArray("<!--[if IE]><script>a()</script>");
}

void OldEnginePageTest::rewritesWhatClosesOnly()
{
    QFETCH(QByteArray, html);
    QFETCH(QByteArray, rewritten);
    QCOMPARE(OldEnginePage::rewrite(html),
             "<script src=\"" ZERAN_PROGRAM_FOLDER "old-engine.js\"></script>" + rewritten);
}

void OldEnginePageTest::styleAttributesKeepTheirQuoting()
{
    // The value passes through two layers of quoting. &quot;1px&quot; is read as "1px", gets
    // backslashes for the CSS string, and is written back as \&quot;1px\&quot; for the attribute.
    // Missing either step would end the string or the attribute too early.
    const QByteArray page = OldEnginePage::rewrite(
        "<div style=\"width:expression(a ? &quot;1px&quot; : '2px')\">"
        "<img style='filter:alpha(opacity=30)' alt=\"filter:x\">"
        "<style>.t { filter: alpha(opacity=10) }</style><p>filter: alpha(opacity=10)");
    // An expression's declaration is replaced by the custom property, whereas a filter's
    // declaration stays and has its copy added behind it.
    QVERIFY2(page.contains("<div style=\"--zeran-expression-width:&quot;a ? \\&quot;1px\\&quot; : "
                           "&#39;2px&#39;&quot;\">"),
             page);
    QVERIFY2(page.contains("<img style=\"filter:alpha(opacity=30);--zeran-filter:&quot;alpha("
                           "opacity=30)&quot;;opacity:0.3\" alt=\"filter:x\">"),
             page);
    // A style sheet is not an attribute, so its quotes are written plainly and not as entities.
    // The opacity of 10 percent becomes 0.1, and the space before the closing brace is kept.
    QVERIFY2(
        page.contains("<style>.t { filter: alpha(opacity=10);--zeran-filter:\"alpha(opacity=10)"
                      "\";opacity:0.1 }</style>"),
        page);
    QVERIFY2(page.endsWith("<p>filter: alpha(opacity=10)"), page);
}

void OldEnginePageTest::bytesBeyondAsciiSurvive()
{
    const QByteArray cp1251 = "<p>\xD3\xF0\xEE\xEA<!--[if IE]>\xC4\xE0<![endif]-->";
    // Rewriting an empty page gives the layer's tag alone, so its length cuts the tag off the
    // result. What remains shows the conditional markers gone and the Cyrillic bytes not converted
    // to another encoding.
    QCOMPARE(OldEnginePage::rewrite(cp1251).mid(OldEnginePage::rewrite("").size()),
             QByteArray("<p>\xD3\xF0\xEE\xEA\xC4\xE0"));
    const QByteArray utf16 = "\xFF\xFE<\0p\0>\0";
    QCOMPARE(OldEnginePage::rewrite(utf16), utf16);
}

void OldEnginePageTest::hasTheLayerScript()
{
    // An empty script would fail here, so this also shows that the script can be read at run time.
    QVERIFY(OldEnginePage::layerScript().contains("use strict"));
}

// The names are looked for in the page's bytes without regard to letter case, and need not stand
// in a complete tag, as the call to Dreamweaver's function and the bare classid show.
void OldEnginePageTest::tellsPagesThatHoldPlugins_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<bool>("holds");
    QTest::newRow("Flash's class")
        << QByteArray("<OBJECT CLASSID=\"clsid:D27CDB6E-AE6D-11CF-96B8-444553540000\">") << true;
    QTest::newRow("Flash's type") << QByteArray("<embed type=\"application/x-shockwave-flash\">")
                                  << true;
    QTest::newRow("a movie in another letter case")
        << QByteArray("<param name=movie value=\"Anim.SWF\">") << true;
    QTest::newRow("Dreamweaver's function")
        << QByteArray("AC_FL_RunContent('movie', 'anim');") << true;
    QTest::newRow("Windows Media Player 7")
        << QByteArray("<object classid=\"CLSID:6BF52A52-394A-11d3-B153-00C04F79FAA6\">") << true;
    QTest::newRow("Windows Media Player 6.4")
        << QByteArray("classid=clsid:22d6f312-b0f6-11d0-94ab-0080c74c7e95") << true;
    // The name comes after 4 << 20, or 4,194,304, other bytes, so looking only at the head of a
    // page would miss it.
    QTest::newRow("a movie at the end of a large page")
        << QByteArray(4 << 20, 'a') + QByteArray("<embed src=x.swf>") << true;
    // The words are close to the names looked for but none is one: swf lacks its dot and shock
    // waves is not the type.
    QTest::newRow("a page that speaks of Flash")
        << QByteArray("<p>Flash, swf files and shock waves</p>") << false;
    QTest::newRow("pictures and sound")
        << QByteArray("<img src=a.gif><bgsound src=b.wav>") << false;
    // The page ends one letter before .swf is complete; a partial match at the end must neither
    // count nor read beyond the last byte.
    QTest::newRow("a name cut short") << QByteArray("<embed src=\"anim.sw") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void OldEnginePageTest::tellsPagesThatHoldPlugins()
{
    QFETCH(QByteArray, page);
    QFETCH(bool, holds);
    QCOMPARE(PluginPage::holdsPlugins(page), holds);
}

void OldEnginePageTest::modernPagesWithPluginsGetThePluginPartsFirst()
{
    // The address is taken from the function under test, so these checks are about where the tag
    // goes and hold for whatever path it returns.
    const QByteArray parts =
        "<script src=\"" + PluginPage::scriptPath().toLatin1() + "\"></script>";
    QCOMPARE(PluginPage::withScript("<!DOCTYPE html>\n<script>a()</script><p>\xD0\xD3</p>"),
             "<!DOCTYPE html>" + parts + "\n<script>a()</script><p>\xD0\xD3</p>");
    QCOMPARE(PluginPage::withScript("<embed src=a.swf>"), parts + "<embed src=a.swf>");
    // The length is given because the bytes contain zeros, and a plain C string would end at the
    // first of them. A tag in single-byte letters would be unreadable in a page of two-byte units,
    // so such a page has to come back unchanged.
    const QByteArray utf16("\xFF\xFE<\0e\0", 6);
    QCOMPARE(PluginPage::withScript(utf16), utf16);
    QVERIFY(PluginPage::script().contains("zeran-flash:movie"));
}

// Runs the slots without creating an application object, so a test added here cannot rely on an
// event loop or on widgets.
QTEST_APPLESS_MAIN(OldEnginePageTest)
#include "OldEnginePageTest.moc"
