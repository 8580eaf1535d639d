#include "about/Unit2.h"
#include "components/ClockBar.h"
#include "components/DockPanel.h"
#include "components/HeaderStrip.h"
#include "components/SplitterBar.h"
#include "navigation/CourseTree.h"
#include "navigation/DocumentPath.h"
#include "navigation/pane/DocumentPane.h"
#include "shell/WindowSizeGuard.h"
#include "shell/main.h"
#include "support/MainWindowParts.h"
#include "support/PageProbe.h"
#include "support/TreeClicks.h"
#include "support/Wait.h"
#include "support/WebTestEnvironment.h"

#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QWebEnginePage>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <memory>

class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void elementsAtCreation_data();
    void elementsAtCreation();
    void laterElementsLieAbove();
    void menuBar();
    void treeItems();
    void aboutCommandShowsOneWindow();
    void menuHighlightsTheItemChosenByKeyboard();
    void qtAndEngineTextsAreRussian();

    void startsMaximizedAndRestoresToCreationSize();
    void borderDragIsTakenBack();
    void startsMaximizedWhenTheStateIsReportedLate();
    void paneFillsTheWidthAfterEverySizeChange();

    void documentAskedForBeforeTheWindowShowsStays();
    void treeClickLoadsDocument_data();
    void treeClickLoadsDocument();
    void clickRules();
    void menuCommandsOpenArchives();
    void missingDocumentShowsMessageAndNextClickWorks();
    void burstOfClicksEndsOnTheLastDocument();
    void rendererCrashShowsMessageAndNextClickWorks();

private:
    void showMaximizedAndSettle();
    void reportWindowState(const QByteArrayList &states);
    QString pageText();
    bool highlighted(QAction *item);
    static bool isRussian(const QString &text);

    TForm1 *window = nullptr;
    std::unique_ptr<MainWindowParts> parts;
};

void MainWindowTest::init()
{
    window = new TForm1;
    parts = std::make_unique<MainWindowParts>(*window);
}

void MainWindowTest::cleanup()
{
    parts.reset();
    delete window;
    window = nullptr;
}

// The places are written out on purpose: they pin the window's fixed design, so that a change
// of the code that builds the window cannot move an element unnoticed.
void MainWindowTest::elementsAtCreation_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::newRow("Wb") << "Wb" << QRect(324, 72, 181, 241);
    QTest::newRow("PageControl1") << "PageControl1" << QRect(8, 29, 193, 783);
    QTest::newRow("RzSplitter1") << "RzSplitter1" << QRect(0, 29, 12, 588);
    QTest::newRow("RzToolbar1") << "RzToolbar1" << QRect(0, 0, 985, 29);
    QTest::newRow("RzSplitter2") << "RzSplitter2" << QRect(200, 28, 15, 753);
    QTest::newRow("JvClock1") << "JvClock1" << QRect(0, 617, 985, 36);
}

void MainWindowTest::elementsAtCreation()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    const QHash<QString, QWidget *> elements{{"Wb", parts->Wb},
                                             {"PageControl1", parts->PageControl1},
                                             {"RzSplitter1", parts->RzSplitter1},
                                             {"RzToolbar1", parts->RzToolbar1},
                                             {"RzSplitter2", parts->RzSplitter2},
                                             {"JvClock1", parts->JvClock1}};
    QCOMPARE(parts->client->size(), TForm1::clientSizeAtCreation);
    QCOMPARE(elements.value(name)->geometry(), place);
}

void MainWindowTest::laterElementsLieAbove()
{
    QList<QWidget *> stacking;
    for (QObject *child : parts->client->children()) {
        if (auto *widget = qobject_cast<QWidget *>(child))
            stacking << widget;
    }
    const QList<QWidget *> creationOrder{parts->Wb,         parts->PageControl1, parts->RzSplitter1,
                                         parts->RzToolbar1, parts->RzSplitter2,  parts->JvClock1};
    QCOMPARE(stacking, creationOrder);
    QCOMPARE(parts->RzSplitter1->barRect(), QRect(QPoint(2, 2), QPoint(5, 585)));
    QCOMPARE(parts->RzSplitter2->barRect(), QRect(QPoint(3, 2), QPoint(8, 750)));
}

void MainWindowTest::menuBar()
{
    QStringList captions;
    for (QAction *item : parts->MainMenu1->actions()) {
        QVERIFY(!item->menu());
        captions << item->text();
    }
    QCOMPARE(captions, QStringList({"Выход", "Билеты", "Тесты", "О программе"}));
    QCOMPARE(parts->PageControl1->tabText(0), QStringLiteral("Теория"));
    QCOMPARE(parts->PageControl1->tabText(1), QStringLiteral("Практика"));
    QCOMPARE(parts->PageControl1->currentIndex(), 0);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window, Wait::windowTimeoutMs));
    QCOMPARE(parts->TreeView1->geometry(), parts->TabSheet1->rect());
}

void MainWindowTest::treeItems()
{
    for (int k = 0; k < 6; ++k) {
        QCOMPARE(parts->TreeView1->topLevelItem(k)->text(0), QString("Урок %1").arg(k + 1));
        QCOMPARE(parts->TreeView2->topLevelItem(k)->text(0),
                 QString("Лабораторная работа №%1").arg(k + 1));
    }
    QCOMPARE(parts->TreeView1->topLevelItemCount(), 6);
    QCOMPARE(parts->TreeView2->topLevelItemCount(), 6);
}

void MainWindowTest::aboutCommandShowsOneWindow()
{
    TForm2 about;
    window->setAboutWindow(&about);
    window->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(window, Wait::windowTimeoutMs));
    for (int shown = 0; shown < 3; ++shown) {
        parts->N4->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(&about, Wait::windowTimeoutMs));
        QVERIFY(!about.isModal());
        about.close();
        QVERIFY(!about.isVisible());
    }
    parts->N4->trigger();
    int aboutWindows = 0;
    for (QWidget *topLevel : QApplication::topLevelWidgets())
        aboutWindows += qobject_cast<TForm2 *>(topLevel) && topLevel->isVisible();
    QCOMPARE(aboutWindows, 1);
    window->setAboutWindow(nullptr);
}

// Whether the item is drawn highlighted on the screen: most of its place in the menu bar has
// the highlight's colour.
bool MainWindowTest::highlighted(QAction *item)
{
    const QRect place = parts->MainMenu1->actionGeometry(item).translated(
        parts->MainMenu1->mapTo(window, QPoint(0, 0)));
    const QImage shot =
        window->screen()
            ->grabWindow(window->winId(), place.x(), place.y(), place.width(), place.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    const QRgb highlight = parts->MainMenu1->palette().color(QPalette::Highlight).rgb();
    int painted = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x)
            painted += shot.pixel(x, y) == highlight;
    }
    return painted > shot.width() * shot.height() / 2;
}

// Alt chooses the first item of the menu bar, the arrows the others, and the item chosen is
// seen: Enter would act on it. Escape leaves the menu bar with nothing chosen.
void MainWindowTest::menuHighlightsTheItemChosenByKeyboard()
{
    showMaximizedAndSettle();
    window->activateWindow();
    QVERIFY(Wait::until([this] { return window->isActiveWindow(); }, 5000));
    const QList<QAction *> items{parts->N1, parts->N2, parts->N3, parts->N4};
    auto onlyHighlighted = [&](QAction *chosen) {
        return Wait::until(
            [&] {
                for (QAction *item : items) {
                    if (highlighted(item) != (item == chosen))
                        return false;
                }
                return true;
            },
            5000);
    };
    QVERIFY(onlyHighlighted(nullptr));
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyPress(focus, Qt::Key_Alt);
    QTest::keyRelease(focus, Qt::Key_Alt, Qt::AltModifier);
    QVERIFY(onlyHighlighted(parts->N1));
    QTest::keyClick(parts->MainMenu1, Qt::Key_Right);
    QVERIFY(onlyHighlighted(parts->N2));
    QTest::keyClick(parts->MainMenu1, Qt::Key_Right);
    QTest::keyClick(parts->MainMenu1, Qt::Key_Right);
    QVERIFY(onlyHighlighted(parts->N4));
    QTest::keyClick(parts->MainMenu1, Qt::Key_Escape);
    QVERIFY(onlyHighlighted(nullptr));
}

bool MainWindowTest::isRussian(const QString &text)
{
    static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    return text.contains(cyrillic) && !text.contains(latin);
}

// Qt's texts and the engine's speak Russian, as the program does, whatever the locale: the
// document's context menu, the print dialog and a form field's message.
void MainWindowTest::qtAndEngineTextsAreRussian()
{
    showMaximizedAndSettle();
    QSignalSpy loaded(parts->Wb, &QWebEngineView::loadFinished);
    TreeClicks::row(parts->TreeView1, 0);
    QVERIFY(Wait::until([&] { return !loaded.isEmpty(); }, 20000));

    auto shownMenu = [] {
        for (QWidget *topLevel : QApplication::topLevelWidgets()) {
            if (auto *menu = qobject_cast<QMenu *>(topLevel); menu && menu->isVisible())
                return menu;
        }
        return static_cast<QMenu *>(nullptr);
    };
    QTest::mouseClick(parts->Wb->focusProxy(), Qt::RightButton, {}, QPoint(100, 100));
    QVERIFY(Wait::until([&] { return shownMenu() != nullptr; }, 10000));
    QMenu *menu = shownMenu();
    for (QAction *item : menu->actions()) {
        if (!item->isSeparator())
            QVERIFY2(isRussian(item->text()), qPrintable(item->text()));
    }
    QTest::keyClick(menu, Qt::Key_Escape);
    QVERIFY(Wait::until([&] { return shownMenu() == nullptr; }, 5000));

    // The dialog waits for the reader in a loop of its own; it is read and closed from there.
    QStringList dialogTexts;
    QTimer reader;
    connect(&reader, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        dialogTexts << dialog->windowTitle();
        for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
            if (button->isVisible())
                dialogTexts << button->text().remove('&').remove(QStringLiteral(" >>"));
        }
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    reader.start(50);
    QTest::keyClick(parts->Wb->focusProxy(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(Wait::until([&] { return !dialogTexts.isEmpty(); }, 20000));
    reader.stop();
    QVERIFY(dialogTexts.size() > 2);
    for (const QString &text : dialogTexts)
        QVERIFY2(isRussian(text), qPrintable(dialogTexts.join(" | ")));

    const QString fieldMessage =
        PageProbe::evaluate(parts->Wb->page(), QStringLiteral("(() => { const field = "
                                                              "document.createElement('input'); "
                                                              "field.required = true; return "
                                                              "field.validationMessage; })()"))
            .toString();
    QVERIFY2(isRussian(fieldMessage), qPrintable(fieldMessage));
}

void MainWindowTest::showMaximizedAndSettle()
{
    window->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(window, Wait::windowTimeoutMs));
    // Maximized, and as wide as the work area allows with the frame the window manager gave it:
    // the frame may come after the state.
    QVERIFY(Wait::until(
        [this] {
            const QMargins frame = window->windowHandle()->frameMargins();
            return window->isMaximized() && window->width() + frame.left() + frame.right() ==
                                                window->screen()->availableGeometry().width();
        },
        Wait::windowTimeoutMs));
}

void MainWindowTest::startsMaximizedAndRestoresToCreationSize()
{
    showMaximizedAndSettle();
    QVERIFY(window->isMaximized());

    window->showNormal();
    QVERIFY(Wait::until([&] { return !window->isMaximized(); }, Wait::windowTimeoutMs));
    QVERIFY(Wait::until([&] { return parts->client->size() == TForm1::clientSizeAtCreation; },
                        Wait::windowTimeoutMs));
    const QPoint desktopCentre = window->screen()->availableGeometry().center();
    QVERIFY(Wait::until(
        [&] { return (window->frameGeometry().center() - desktopCentre).manhattanLength() <= 24; },
        Wait::windowTimeoutMs));

    window->showMaximized();
    QVERIFY(Wait::until([&] { return window->isMaximized(); }, Wait::windowTimeoutMs));
    QVERIFY(Wait::until(
        [&] { return window->width() == window->screen()->availableGeometry().width(); },
        Wait::windowTimeoutMs));
}

// A window manager that lets a window be maximized also lets its border be dragged; the window
// takes such a size back.
void MainWindowTest::borderDragIsTakenBack()
{
    showMaximizedAndSettle();
    window->showNormal();
    QVERIFY(Wait::until([&] { return parts->client->size() == TForm1::clientSizeAtCreation; },
                        Wait::windowTimeoutMs));
    window->windowHandle()->resize(1200, 800);
    QVERIFY(Wait::until([&] { return parts->client->size() == TForm1::clientSizeAtCreation; },
                        Wait::windowTimeoutMs));
}

// A window manager reports a window's state in the window's _NET_WM_STATE property; the test
// writes the property itself, as a window manager would that reports late.
void MainWindowTest::reportWindowState(const QByteArrayList &states)
{
    xcb_connection_t *connection =
        qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    auto atom = [connection](const QByteArray &name) {
        const xcb_intern_atom_cookie_t cookie =
            xcb_intern_atom(connection, false, name.size(), name.constData());
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    };
    QList<xcb_atom_t> atoms;
    for (const QByteArray &name : states)
        atoms << atom(name);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()),
                        atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32, atoms.size(), atoms.constData());
    xcb_flush(connection);
}

// The window manager maximizes the window at once but reports the normal state first and the
// maximized state only long after the size.
void MainWindowTest::startsMaximizedWhenTheStateIsReportedLate()
{
    window->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(window, Wait::windowTimeoutMs));
    QVERIFY(Wait::until([this] { return window->width() > TForm1::clientSizeAtCreation.width(); },
                        Wait::windowTimeoutMs));
    const QSize maximizedSize = window->size();
    reportWindowState({});
    QVERIFY(Wait::until([this] { return !window->isMaximized(); }, Wait::windowTimeoutMs));
    QTest::qWait(4 * WindowSizeGuard::settleMs);
    QCOMPARE(window->size(), maximizedSize);

    reportWindowState({"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"});
    QVERIFY(Wait::until([this] { return window->isMaximized(); }, Wait::windowTimeoutMs));
    QTest::qWait(2 * WindowSizeGuard::settleMs);
    QCOMPARE(window->size(), maximizedSize);
    QCOMPARE(window->width(), window->screen()->availableGeometry().width());

    // A drag of the border is still taken back.
    window->showNormal();
    QVERIFY(Wait::until([this] { return parts->client->size() == TForm1::clientSizeAtCreation; },
                        Wait::windowTimeoutMs));
    window->windowHandle()->resize(1200, 800);
    QVERIFY(Wait::until([this] { return window->width() == 1200; }, Wait::windowTimeoutMs));
    QVERIFY(Wait::until([this] { return parts->client->size() == TForm1::clientSizeAtCreation; },
                        Wait::windowTimeoutMs));
}

void MainWindowTest::paneFillsTheWidthAfterEverySizeChange()
{
    // The frame is read anew while waiting, as the window manager may still change it.
    const auto paneWidthExpected = [this] {
        const QMargins frame = window->windowHandle()->frameMargins();
        const int outerWidth = window->width() + frame.left() + frame.right();
        const int leftColumn =
            parts->RzSplitter1->width() + parts->RzSplitter2->width() + parts->TreeView1->width();
        return outerWidth - leftColumn;
    };
    auto checkPane = [&] {
        QVERIFY2(Wait::until([&] { return parts->Wb->width() == paneWidthExpected(); },
                             Wait::windowTimeoutMs),
                 qPrintable(QStringLiteral("Wb %1 wide, %2 expected")
                                .arg(parts->Wb->width())
                                .arg(paneWidthExpected())));
        QCOMPARE(parts->client->dock(parts->Wb), DockPanel::Dock::Right);
        QCOMPARE(parts->Wb->geometry().right(), parts->client->width() - 1);
        QCOMPARE(parts->Wb->y(), 29);
        QCOMPARE(parts->Wb->geometry().bottom(), parts->client->height() - 36 - 1);
    };
    showMaximizedAndSettle();
    checkPane();
    window->showNormal();
    QVERIFY(Wait::until([&] { return parts->client->size() == TForm1::clientSizeAtCreation; },
                        Wait::windowTimeoutMs));
    checkPane();
    showMaximizedAndSettle();
    checkPane();
}

QString MainWindowTest::pageText()
{
    return PageProbe::text(parts->Wb->page());
}

// The renderer for the first lesson is made ready once the window is on the screen, unless a
// document has been asked for by then: that document stays.
void MainWindowTest::documentAskedForBeforeTheWindowShowsStays()
{
    parts->Wb->openDocument(DocumentPath::programFolder() + "lek/2.htm");
    showMaximizedAndSettle();
    QVERIFY(Wait::until([this] { return pageText().startsWith("Урок 2."); }, 20000));
    QTest::qWait(1000);
    QVERIFY(parts->Wb->url().toLocalFile().endsWith("lek/2.htm"));
    QVERIFY2(pageText().startsWith("Урок 2."), qPrintable(pageText()));
}

void MainWindowTest::treeClickLoadsDocument_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("title");
    QTest::newRow("Урок 3") << 0 << 2 << "lek/3.htm"
                            << "Урок 3.";
    QTest::newRow("Лабораторная работа №6") << 1 << 5 << "lab/6.htm"
                                            << "Лабораторная работа 6.";
}

void MainWindowTest::treeClickLoadsDocument()
{
    QFETCH(int, page);
    QFETCH(int, row);
    QFETCH(QString, document);
    QFETCH(QString, title);
    showMaximizedAndSettle();
    parts->PageControl1->setCurrentIndex(page);
    CourseTree *tree = page == 0 ? parts->TreeView1 : parts->TreeView2;
    QSignalSpy loaded(parts->Wb, &QWebEngineView::loadFinished);
    TreeClicks::row(tree, row);
    QVERIFY(Wait::until([&] { return loaded.size() == 1; }, 20000));
    QVERIFY(loaded.first().first().toBool());
    QCOMPARE(parts->Wb->url().toLocalFile(), DocumentPath::programFolder() + document);
    QVERIFY2(pageText().startsWith(title), qPrintable(pageText()));
}

void MainWindowTest::clickRules()
{
    showMaximizedAndSettle();
    QSignalSpy requested(parts->Wb, &DocumentPane::documentRequested);
    CourseTree *lessons = parts->TreeView1;
    const QPoint belowItems(20, lessons->viewport()->height() - 5);

    TreeClicks::at(lessons, belowItems);
    QCOMPARE(requested.size(), 0);

    TreeClicks::row(lessons, 1);
    QCOMPARE(requested.size(), 1);
    QVERIFY(requested.last().first().toString().endsWith("lek/2.htm"));

    TreeClicks::row(lessons, 1);
    QCOMPARE(requested.size(), 2);

    TreeClicks::at(lessons, belowItems);
    QCOMPARE(requested.size(), 3);
    QCOMPARE(lessons->selectedRow(), 1);
    QVERIFY(requested.last().first().toString().endsWith("lek/2.htm"));

    lessons->setFocus();
    QTest::keyClick(lessons, Qt::Key_Down);
    QCOMPARE(lessons->selectedRow(), 2);
    parts->PageControl1->setCurrentIndex(1);
    parts->PageControl1->setCurrentIndex(0);
    QCOMPARE(requested.size(), 3);
    QCOMPARE(lessons->selectedRow(), 2);

    // Enter acts on the entry the arrow keys moved to, as a click does; so does the keypad's.
    QTest::keyClick(lessons, Qt::Key_Return);
    QCOMPARE(requested.size(), 4);
    QVERIFY(requested.last().first().toString().endsWith("lek/3.htm"));
    QTest::keyClick(lessons, Qt::Key_Down);
    QTest::keyClick(lessons, Qt::Key_Down);
    QCOMPARE(requested.size(), 4);
    QTest::keyClick(lessons, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(requested.size(), 5);
    QVERIFY(requested.last().first().toString().endsWith("lek/5.htm"));
}

void MainWindowTest::menuCommandsOpenArchives()
{
    showMaximizedAndSettle();
    TreeClicks::row(parts->TreeView1, 0);
    QSignalSpy requested(parts->Wb, &DocumentPane::documentRequested);
    parts->N2->trigger();
    parts->N2->trigger();
    parts->N3->trigger();
    const QString folder = DocumentPath::programFolder();
    QCOMPARE(requested.size(), 3);
    QCOMPARE(requested[0].first().toString(), folder + "bilet/bil.mht");
    QCOMPARE(requested[1].first().toString(), folder + "bilet/bil.mht");
    QCOMPARE(requested[2].first().toString(), folder + "Test/test.mht");
    QCOMPARE(parts->TreeView1->selectedRow(), 0);
    QVERIFY(
        Wait::until([&] { return pageText().startsWith("Тесты по курсу «Зеранистика»"); }, 20000));
}

void MainWindowTest::missingDocumentShowsMessageAndNextClickWorks()
{
    showMaximizedAndSettle();
    QSignalSpy loaded(parts->Wb, &QWebEngineView::loadFinished);
    const QString missing = DocumentPath::programFolder() + "lek/нет такого #1.htm";
    parts->Wb->openDocument(missing);
    QVERIFY(Wait::until([&] { return loaded.size() == 1; }, 20000));
    const QString message = pageText();
    QVERIFY2(message.contains("Документ не найден"), qPrintable(message));
    QVERIFY2(message.contains(missing), qPrintable(message));

    TreeClicks::row(parts->TreeView1, 3);
    QVERIFY(Wait::until([&] { return loaded.size() == 2; }, 20000));
    QVERIFY(parts->Wb->url().toLocalFile().endsWith("lek/4.htm"));
}

void MainWindowTest::burstOfClicksEndsOnTheLastDocument()
{
    showMaximizedAndSettle();
    // Lessons and archives by turns, quicker than the engine shows them.
    for (int round = 0; round < 5; ++round) {
        for (int row = 0; row < 6; ++row) {
            TreeClicks::row(parts->TreeView1, row);
            parts->N2->trigger();
        }
    }
    TreeClicks::row(parts->TreeView1, 2);
    auto showsLessonThree = [this] {
        return parts->Wb->url().toLocalFile().endsWith("lek/3.htm") &&
               !parts->Wb->page()->isLoading();
    };
    QVERIFY(Wait::until([&] { return showsLessonThree(); }, 20000));
    // No request of the burst comes after it.
    QTest::qWait(1000);
    QVERIFY(showsLessonThree());
    QVERIFY2(pageText().contains("Урок 3"), qPrintable(pageText()));
}

void MainWindowTest::rendererCrashShowsMessageAndNextClickWorks()
{
    showMaximizedAndSettle();
    QSignalSpy loaded(parts->Wb, &QWebEngineView::loadFinished);
    TreeClicks::row(parts->TreeView1, 0);
    QVERIFY(Wait::until([&] { return loaded.size() == 1; }, 20000));

    QSignalSpy ended(parts->Wb, &QWebEngineView::renderProcessTerminated);
    const qint64 renderer = parts->Wb->page()->renderProcessPid();
    QVERIFY(renderer > 0);
    QVERIFY(::kill(pid_t(renderer), SIGKILL) == 0);
    QVERIFY(Wait::until([&] { return ended.size() == 1; }, 20000));
    QVERIFY(Wait::until([&] { return pageText().contains("Показ документа прервался"); }, 20000));

    loaded.clear();
    TreeClicks::row(parts->TreeView1, 4);
    QVERIFY(
        Wait::until([&] { return parts->Wb->url().toLocalFile().endsWith("lek/5.htm"); }, 20000));
    QVERIFY(Wait::until([&] { return pageText().startsWith("Урок 5."); }, 20000));
}

ZERAN_WEB_TEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
