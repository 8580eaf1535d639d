// Opens every course document with the home and XDG folders pointing into an empty folder,
// and then finds that neither the program nor its web engine wrote anything there.
#include "navigation/CourseTree.h"
#include "navigation/DocumentPane.h"
#include "shell/main.h"
#include "support/Wait.h"
#include "support/WebTestEnvironment.h"

#include <QMenuBar>
#include <QSignalSpy>
#include <QTabWidget>

#include <functional>
#include <memory>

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
        window.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy loaded(window.Wb, &QWebEngineView::loadFinished);
        QTRY_VERIFY_WITH_TIMEOUT(!window.Wb->page()->isLoading(), 20000);
        loaded.clear();
        auto expectLoad = [&](const std::function<void()> &action) {
            const qsizetype before = loaded.size();
            action();
            return Wait::until([&] { return loaded.size() > before; }, 20000) &&
                   loaded.last().first().toBool();
        };
        const QList<std::pair<int, CourseTree *>> trees{{0, window.TreeView1},
                                                        {1, window.TreeView2}};
        for (const auto &[page, tree] : trees) {
            window.PageControl1->setCurrentIndex(page);
            for (int row = 0; row < tree->topLevelItemCount(); ++row) {
                const QRect item = tree->visualItemRect(tree->topLevelItem(row));
                QVERIFY(expectLoad([&] {
                    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, item.center());
                }));
            }
        }
        QVERIFY(expectLoad([&] { window.N2->trigger(); }));
        QVERIFY(expectLoad([&] { window.N3->trigger(); }));
        QCOMPARE(loaded.size(), 14);
    }
    QTest::qWait(500);
    const QStringList written = WebTestEnvironment::home().entries();
    QVERIFY2(written.isEmpty(), qPrintable(written.join(QStringLiteral(", "))));
}

ZERAN_WEB_TEST_MAIN(WritesNothingTest)
#include "WritesNothingTest.moc"
