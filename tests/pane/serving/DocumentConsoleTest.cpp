// What pages say on their console reaches a course author who asks for it: with the rule
// "zeran.document=true" each message is logged with its level, document, line and text, from a
// modern lesson, a lesson for the old engine and a web archive alike; without the rule nothing.
// The document is named as the author finds it: the course file, also of a page the program
// serves, and of an archive's part the archive's file and the part's location.
#include "navigation/pane/DocumentPane.h"
#include "support/PaneFixture.h"
#include "support/TestFile.h"
#include "support/Wait.h"
#include "support/WebTestEnvironment.h"

#include <QDir>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <memory>

namespace {

QStringList logged;

void keepDocumentMessages(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (QLatin1String(context.category) == QLatin1String("zeran.document"))
        logged << message;
}

} // namespace

class DocumentConsoleTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void logsEachMessageWhenAsked_data();
    void logsEachMessageWhenAsked();
    void logsNothingUnlessAsked();

private:
    QString path(const QString &relative) const { return m_course.filePath(relative); }

    QTemporaryDir m_course;
    std::unique_ptr<PaneFixture> m_fixture;
    QtMessageHandler m_previousHandler = nullptr;
};

void DocumentConsoleTest::initTestCase()
{
    QVERIFY(QDir(m_course.path()).mkpath(QStringLiteral("lek/js")));
    QVERIFY(QDir(m_course.path()).mkpath(QStringLiteral("Test")));
    QVERIFY(TestFile::write(path("lek/1.htm"), "<!DOCTYPE html>\n<title>Урок</title>\n"
                                               "<script>console.log('Ответ: ' + 42);</script>\n"
                                               "<img src=\"IMG/нет.png\">\n"));
    QVERIFY(TestFile::write(path("lek/2.htm"),
                            "<html><body>\n<p>Урок</p>\n"
                            "<script>\nconsole.warn('нет ответа');\n</script></body></html>\n"));
    QVERIFY(TestFile::write(
        path("lek/3.mht"),
        "MIME-Version: 1.0\nContent-Type: multipart/related; boundary=\"B\"\n\n--B\n"
        "Content-Type: text/html; charset=utf-8\nContent-Location: http://h/quiz.html\n\n"
        "<!DOCTYPE html>\n<script>console.error('ошибка\\n\\u001b[31mкрасная');</script>\n"
        "--B--\n"));
    QVERIFY(TestFile::write(path("lek/4.htm"),
                            "<!DOCTYPE html>\n<script>console.log('молчание');</script>\n"));
    QVERIFY(TestFile::write(path("lek/5.htm"), "<html><body><p>Тест</p>\n"
                                               "<script src=\"JS/QUIZ.JS\"></script>\n"
                                               "<img src=\"img/нет.gif\"></body></html>\n"));
    QVERIFY(TestFile::write(path("lek/js/quiz.js"), "var answers = [];\nconsole.log('вопросов: ' + "
                                                    "answers.length);\n"));
    QVERIFY(TestFile::write(
        path("Test/test.mht"),
        "MIME-Version: 1.0\nContent-Type: multipart/related; boundary=\"B\"\n\n--B\n"
        "Content-Type: text/html; charset=utf-8\nContent-Location: file:///C:/Курс/test.htm\n\n"
        "<html><script src=\"quiz.js\"></script></html>\n--B\n"
        "Content-Type: application/x-javascript\nContent-Location: file:///C:/Курс/quiz.js\n\n"
        "\n\nconsole.info('вопрос 3');\n--B--\n"));
    m_fixture = std::make_unique<PaneFixture>(m_course.path());
    m_previousHandler = qInstallMessageHandler(keepDocumentMessages);
}

void DocumentConsoleTest::cleanupTestCase()
{
    qInstallMessageHandler(m_previousHandler);
    QLoggingCategory::setFilterRules(QString());
    m_fixture.reset();
}

void DocumentConsoleTest::init()
{
    logged.clear();
}

void DocumentConsoleTest::logsEachMessageWhenAsked_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("line");
    const QString folder = QUrl::fromLocalFile(m_course.path()).toString();
    QTest::newRow("modern lesson") << "lek/1.htm"
                                   << "info " + folder + "/lek/1.htm:3: Ответ: 42";
    QTest::newRow("old-engine lesson") << "lek/2.htm"
                                       << "warning " + folder + "/lek/2.htm:4: нет ответа";
    QTest::newRow("old-engine lesson's script in another letter case")
        << "lek/5.htm"
        << "info " + folder + "/lek/js/quiz.js:2: вопросов: 0";
    // The program's own line, of a picture a page names in vain.
    const QString missing =
        QStringLiteral("Файла «%1», на который ссылается страница, в папке курса нет.");
    QTest::newRow("modern lesson's missing picture")
        << "lek/1.htm"
        << "error " + folder + "/lek/IMG/нет.png:0: " + missing.arg(path("lek/IMG/нет.png"));
    QTest::newRow("old-engine lesson's missing picture")
        << "lek/5.htm"
        << "error " + folder + "/lek/img/нет.gif:0: " + missing.arg(path("lek/img/нет.gif"));
    // A line break stays in the line, and an escape sequence cannot colour the author's terminal.
    QTest::newRow("archive") << "lek/3.mht"
                             << "error " + folder +
                                    "/lek/3.mht (http://h/quiz.html):2: ошибка\\n\uFFFD[31m"
                                    "красная";
    QTest::newRow("archive saved the old way, its script")
        << "Test/test.mht"
        << "info " + folder + "/Test/test.mht (file:///C:/Курс/quiz.js):3: вопрос 3";
}

void DocumentConsoleTest::logsEachMessageWhenAsked()
{
    QFETCH(QString, document);
    QFETCH(QString, line);
    QLoggingCategory::setFilterRules(QStringLiteral("zeran.document=true"));
    QVERIFY(m_fixture->open(path(document)));
    QVERIFY2(Wait::until([&] { return logged.contains(line); }, 10000),
             qPrintable(logged.join(QLatin1Char('\n'))));
}

// The rule is what a course author sets; without it a reader's terminal stays quiet.
void DocumentConsoleTest::logsNothingUnlessAsked()
{
    QLoggingCategory::setFilterRules(QString());
    QVERIFY(m_fixture->open(path("lek/4.htm")));
    QLoggingCategory::setFilterRules(QStringLiteral("zeran.document=true"));
    QVERIFY(m_fixture->open(path("lek/1.htm")));
    QVERIFY(Wait::until([&] { return !logged.isEmpty(); }, 10000));
    QVERIFY2(!logged.join(QLatin1Char('\n')).contains(QStringLiteral("молчание")),
             qPrintable(logged.join(QLatin1Char('\n'))));
}

ZERAN_WEB_TEST_MAIN(DocumentConsoleTest)
#include "DocumentConsoleTest.moc"
