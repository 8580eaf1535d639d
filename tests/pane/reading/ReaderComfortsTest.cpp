#include "navigation/CourseTree.h"
#include "navigation/DocumentPath.h"
#include "navigation/pane/DocumentPane.h"
#include "navigation/pane/reading/DocumentFinder.h"
#include "navigation/pane/reading/DocumentPrinter.h"
#include "navigation/pane/reading/DocumentZoom.h"
#include "navigation/pane/reading/FindBar.h"
#include "navigation/pane/reading/ZoomSteps.h"
#include "shell/main.h"
#include "support/MainWindowParts.h"
#include "support/PageProbe.h"
#include "support/PaneFixture.h"
#include "support/Wait.h"
#include "support/WebTestEnvironment.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWebEngineFindTextResult>
#include <QWheelEvent>

#include <memory>

class ReaderComfortsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void findCountsMatches_data();
    void findCountsMatches();
    void findKeysMoveAndEscapeReturnsFocus();
    void zoomKeysHoldAcrossDocuments();
    void ctrlWheelZoomsByWholeNotches();
    void printsToPdf_data();
    void printsToPdf();
    void contextMenuOffersOnlyReading();
    void keyboardReachesTreesAndPane();

private:
    void open(const QString &relative);
    // Types into the field that has the focus; test key clicks know only ASCII letters.
    static void type(const QString &text);
    // How often the word stands in the page's text, in any letter case.
    int occurrencesInPage(const QString &word);

    TForm1 *window = nullptr;
    std::unique_ptr<MainWindowParts> parts;
};

void ReaderComfortsTest::initTestCase()
{
    window = new TForm1;
    parts = std::make_unique<MainWindowParts>(*window);
    window->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(window, Wait::windowTimeoutMs));
}

void ReaderComfortsTest::cleanupTestCase()
{
    parts.reset();
    delete window;
}

void ReaderComfortsTest::open(const QString &relative)
{
    QVERIFY(PaneFixture::open(parts->Wb, DocumentPath::of(relative)));
}

void ReaderComfortsTest::type(const QString &text)
{
    auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(field);
    field->insert(text);
}

int ReaderComfortsTest::occurrencesInPage(const QString &word)
{
    const QString script =
        QStringLiteral("document.body.innerText.toLowerCase().split('%1').length - 1")
            .arg(word.toLower());
    return PageProbe::evaluate(parts->Wb->page(), script).toInt();
}

void ReaderComfortsTest::findCountsMatches_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("matches");
    QTest::addColumn<QString>("shown");
    QTest::newRow("cyrillic") << "lek\\3.htm"
                              << "зеран" << 6 << "1 из 6";
    QTest::newRow("other letter case") << "lek\\3.htm"
                                       << "ЗЕРАНОВ" << 3 << "1 из 3";
    QTest::newRow("absent") << "lek\\3.htm"
                            << "квазар" << 0 << "Не найдено";
    QTest::newRow("in an archive") << "bilet\\bil.mht"
                                   << "билет" << 8 << "1 из 8";
}

void ReaderComfortsTest::findCountsMatches()
{
    QFETCH(QString, document);
    QFETCH(QString, word);
    QFETCH(int, matches);
    QFETCH(QString, shown);
    open(document);
    QCOMPARE(occurrencesInPage(word), matches);
    parts->Wb->finder()->show();
    type(word);
    const QList<QLabel *> labels = parts->Wb->finder()->bar()->findChildren<QLabel *>();
    QTRY_VERIFY(std::any_of(labels.begin(), labels.end(),
                            [&](const QLabel *label) { return label->text() == shown; }));
    parts->Wb->finder()->close();
}

void ReaderComfortsTest::findKeysMoveAndEscapeReturnsFocus()
{
    open("lek\\3.htm");
    QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(parts->Wb->finder()->bar()->isVisible());
    QSignalSpy found(parts->Wb->page(), &QWebEnginePage::findTextFinished);
    type("зеран");
    QTRY_VERIFY(!found.isEmpty());
    auto activeMatch = [&] {
        return found.last().first().value<QWebEngineFindTextResult>().activeMatch();
    };
    QTRY_COMPARE(activeMatch(), 1);

    found.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!found.isEmpty());
    QTRY_COMPARE(activeMatch(), 2);
    found.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    QTRY_VERIFY(!found.isEmpty());
    QTRY_COMPARE(activeMatch(), 3);
    found.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3, Qt::ShiftModifier);
    QTRY_VERIFY(!found.isEmpty());
    QTRY_COMPARE(activeMatch(), 2);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!parts->Wb->finder()->bar()->isVisible());
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus == parts->Wb || focus == parts->Wb->focusProxy());
}

void ReaderComfortsTest::zoomKeysHoldAcrossDocuments()
{
    open("lek\\1.htm");
    QTest::keyClick(window, Qt::Key_Equal, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(parts->Wb->zoom()->percent(), 125);
    QTRY_COMPARE(parts->Wb->zoomFactor(), 1.25);

    open("lab\\2.htm");
    QTRY_COMPARE(parts->Wb->zoomFactor(), 1.25);
    open("Test\\test.mht");
    QTRY_COMPARE(parts->Wb->zoomFactor(), 1.25);

    for (int step = 0; step < 20; ++step)
        QTest::keyClick(window, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(parts->Wb->zoom()->percent(), ZoomSteps::smallest);
    QTRY_COMPARE(parts->Wb->zoomFactor(), 0.25);
    QTest::keyClick(window, Qt::Key_0, Qt::ControlModifier);
    QTRY_COMPARE(parts->Wb->zoomFactor(), 1.0);
}

// A touchpad sends many small deltas: they add up to a notch before the zoom moves a step.
void ReaderComfortsTest::ctrlWheelZoomsByWholeNotches()
{
    open("lek\\1.htm");
    QWidget *document = parts->Wb->focusProxy();
    QVERIFY(document);
    auto turn = [&](int delta, Qt::KeyboardModifiers modifiers) {
        const QPointF centre = document->rect().center();
        QWheelEvent wheel(centre, document->mapToGlobal(centre), QPoint(), QPoint(0, delta),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(document, &wheel);
        return parts->Wb->zoom()->percent();
    };
    QCOMPARE(turn(40, Qt::ControlModifier), 100);
    QCOMPARE(turn(40, Qt::ControlModifier), 100);
    QCOMPARE(turn(40, Qt::ControlModifier), 110);
    QCOMPARE(turn(-60, Qt::ControlModifier), 110);
    QCOMPARE(turn(-60, Qt::ControlModifier), 100);
    QCOMPARE(turn(360, Qt::ControlModifier), 150);
    QCOMPARE(turn(-360, Qt::ControlModifier), 100);
    QCOMPARE(turn(120, Qt::NoModifier), 100);
    QTRY_COMPARE(parts->Wb->zoomFactor(), 1.0);
}

void ReaderComfortsTest::printsToPdf_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("text");
    QTest::newRow("lesson") << "lek\\3.htm"
                            << "Зерановы ряды и их свойства";
    QTest::newRow("archive") << "bilet\\bil.mht"
                             << "Экзаменационные билеты";
}

void ReaderComfortsTest::printsToPdf()
{
    QFETCH(QString, document);
    QFETCH(QString, text);
    open(document);
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("printed.pdf"));
    QSignalSpy printed(parts->Wb->printer(), &DocumentPrinter::printed);
    parts->Wb->printer()->printTo(&printer);
    QTRY_VERIFY_WITH_TIMEOUT(!printed.isEmpty(), 30000);
    QVERIFY(printed.first().first().toBool());

    QProcess pdftotext;
    pdftotext.start("pdftotext", {folder.filePath("printed.pdf"), "-"});
    QVERIFY(pdftotext.waitForFinished(20000));
    const QString printedText = QString::fromUtf8(pdftotext.readAllStandardOutput());
    QVERIFY2(printedText.contains(text), qPrintable(printedText.left(500)));
}

void ReaderComfortsTest::contextMenuOffersOnlyReading()
{
    std::unique_ptr<QMenu> menu(parts->Wb->createContextMenu());
    QStringList items;
    for (QAction *item : menu->actions()) {
        if (!item->isSeparator())
            items << item->text();
    }
    QCOMPARE(items.size(), 4);
    QCOMPARE(items.mid(2), QStringList({"Найти…", "Печать…"}));
    QCOMPARE(menu->actions().first(), parts->Wb->page()->action(QWebEnginePage::Copy));
    QCOMPARE(menu->actions().at(1), parts->Wb->page()->action(QWebEnginePage::SelectAll));
}

// Tab leads from the sections to the lessons to the document, and a screen reader names each.
void ReaderComfortsTest::keyboardReachesTreesAndPane()
{
    QList<QWidget *> chain;
    QWidget *widget = parts->PageControl1;
    for (int step = 0; step < 50 && !chain.contains(widget); ++step) {
        chain << widget;
        widget = widget->nextInFocusChain();
    }
    const qsizetype tabs = chain.indexOf(parts->PageControl1);
    const qsizetype tree = chain.indexOf(parts->TreeView1);
    const qsizetype pane = chain.indexOf(parts->Wb);
    QVERIFY(tabs >= 0 && tree > tabs && pane > tree);
    const QList<std::pair<QWidget *, QString>> named{{parts->PageControl1, "Разделы курса"},
                                                     {parts->TreeView1, "Уроки"},
                                                     {parts->TreeView2, "Лабораторные работы"},
                                                     {parts->MainMenu1, "Главное меню"},
                                                     {parts->Wb, "Документ"}};
    for (const auto &[part, name] : named) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(part);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), name);
    }
}

ZERAN_WEB_TEST_MAIN(ReaderComfortsTest)
#include "ReaderComfortsTest.moc"
