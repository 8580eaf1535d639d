// Opens every course document with the home and XDG folders pointing into an empty folder,
// and then finds that neither the program nor its web engine wrote anything there.
#include "navigation/CourseTree.h"
#include "navigation/DocumentPane.h"
#include "shell/main.h"
#include "support/WebTestEnvironment.h"

#include <QDirIterator>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {
QTemporaryDir *home = nullptr;
}

class WritesNothingTest : public QObject
{
    Q_OBJECT

private slots:
    void openingEveryDocumentWritesNothing();

private:
    static QStringList filesUnder(const QString &folder);
};

QStringList WritesNothingTest::filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator entries(folder,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext())
        files << entries.next();
    return files;
}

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
            return QTest::qWaitFor([&] { return loaded.size() > before; }, 20000) &&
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
    QCOMPARE(filesUnder(home->path()), QStringList());
}

int main(int argc, char *argv[])
{
    QTemporaryDir emptyHome;
    home = &emptyHome;
    const QString root = emptyHome.path();
    qputenv("HOME", root.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (root + "/.config").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (root + "/.cache").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root + "/.local/share").toLocal8Bit());
    qputenv("XDG_STATE_HOME", (root + "/.local/state").toLocal8Bit());
    WebTestEnvironment::beforeApplication();
    QApplication application(argc, argv);
    WritesNothingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WritesNothingTest.moc"
