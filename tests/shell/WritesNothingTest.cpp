// Opens every course document with the home and XDG folders pointing into an empty folder,
// and then finds that neither the program nor its web engine wrote anything there.
#include "navigation/CourseTree.h"
#include "navigation/pane/DocumentPane.h"
#include "shell/main.h"
#include "support/LoadWait.h"
#include "support/MainWindowParts.h"
#include "support/TreeClicks.h"
#include "support/Wait.h"
#include "support/WebTestEnvironment.h"

#include <QSignalSpy>
#include <QTabWidget>

class WritesNothingTest : public QObject
{
    Q_OBJECT

private slots:
    void openingEveryDocumentWritesNothing();
};

void WritesNothingTest::openingEveryDocumentWritesNothing()
{
    {
        TForm1 window;
        const MainWindowParts parts(window);
        window.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&window, Wait::windowTimeoutMs));
        QVERIFY(Wait::until([&] { return !parts.Wb->page()->isLoading(); }, LoadWait::timeoutMs));
        QSignalSpy loaded(parts.Wb, &QWebEngineView::loadFinished);
        const QList<std::pair<int, CourseTree *>> trees{{0, parts.TreeView1}, {1, parts.TreeView2}};
        for (const auto &[page, tree] : trees) {
            parts.PageControl1->setCurrentIndex(page);
            for (int row = 0; row < tree->topLevelItemCount(); ++row)
                QVERIFY(LoadWait::after(parts.Wb, [&] { TreeClicks::row(tree, row); }));
        }
        QVERIFY(LoadWait::after(parts.Wb, [&] { parts.N2->trigger(); }));
        QVERIFY(LoadWait::after(parts.Wb, [&] { parts.N3->trigger(); }));
        // Each document once, and nothing else.
        QCOMPARE(loaded.size(), 14);
    }
    QTest::qWait(500);
    const QStringList written = WebTestEnvironment::home().entries();
    QVERIFY2(written.isEmpty(), qPrintable(written.join(QStringLiteral(", "))));
}

ZERAN_WEB_TEST_MAIN(WritesNothingTest)
#include "WritesNothingTest.moc"
