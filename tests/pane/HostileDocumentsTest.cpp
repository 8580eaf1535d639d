// Course folders travel between students: a course document is a document, not an application.
// Hostile documents (tests/data/hostile-course) are put in a course folder beside files that
// lie outside it, and each proves from the outside what a page could do: what it reports it
// read, what a listener on the loopback address received, what reached the desktop, whether
// the next document appears, and that nothing was written to an empty home folder.
#include "navigation/pane/DocumentPage.h"
#include "navigation/pane/DocumentPane.h"
#include "navigation/pane/ModalDocumentDialog.h"
#include "navigation/pane/guards/RendererMemoryGuard.h"
#include "support/PageProbe.h"
#include "support/PaneFixture.h"
#include "support/SwfWriter.h"
#include "support/TestArchive.h"
#include "support/TestFile.h"
#include "support/Wait.h"
#include "support/WebTestEnvironment.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>

namespace {

// Counts every connection and datagram that reaches one port of the loopback address.
class LoopbackListener : public QObject
{
public:
    LoopbackListener()
    {
        // Asking the system for a proxy of its own would let the test write into the home it
        // checks (the proxy library makes a cache folder there).
        m_tcp.setProxy(QNetworkProxy::NoProxy);
        m_udp.setProxy(QNetworkProxy::NoProxy);
        m_tcp.listen(QHostAddress::LocalHost);
        m_udp.bind(QHostAddress::LocalHost, m_tcp.serverPort());
        connect(&m_tcp, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_tcp.nextPendingConnection()) {
                ++m_received;
                socket->setParent(this);
            }
        });
        connect(&m_udp, &QUdpSocket::readyRead, this, [this] {
            while (m_udp.hasPendingDatagrams()) {
                m_udp.receiveDatagram();
                ++m_received;
            }
        });
    }

    quint16 port() const { return m_tcp.serverPort(); }
    int received() const { return m_received; }

private:
    QTcpServer m_tcp;
    QUdpSocket m_udp;
    int m_received = 0;
};

// Stands in for the desktop's browser and mail program.
class Desktop : public QObject
{
    Q_OBJECT

public:
    Desktop()
    {
        for (const char *scheme : {"http", "https", "mailto", "ftp", "file"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    ~Desktop() override
    {
        for (const char *scheme : {"http", "https", "mailto", "ftp", "file"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }

    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};

// Answers every modal dialog that comes up, the way a reader would, and keeps their texts.
class DialogAnswerer : public QObject
{
public:
    explicit DialogAnswerer(QMessageBox::StandardButton answer = QMessageBox::No) : m_answer(answer)
    {
        connect(&m_timer, &QTimer::timeout, this, &DialogAnswerer::answer);
        m_timer.start(20);
    }

    QStringList texts;

private:
    void answer()
    {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog == m_answered)
            return;
        m_answered = dialog;
        auto *question = qobject_cast<QMessageBox *>(dialog);
        texts << (question ? question->text() : dialog->windowTitle());
        if (question && question->button(m_answer))
            question->button(m_answer)->click();
        else
            dialog->reject();
    }

    QMessageBox::StandardButton m_answer;
    QTimer m_timer;
    QPointer<QDialog> m_answered;
};

} // namespace

class HostileDocumentsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void pageReadsOnlyItsCourse_data();
    void pageReadsOnlyItsCourse();
    void documentsLeadingOutOfTheCourseDoNotOpen_data();
    void documentsLeadingOutOfTheCourseDoNotOpen();
    void nothingLeavesTheProgram_data();
    void nothingLeavesTheProgram();
    void linksOutAskTheReaderFirst_data();
    void linksOutAskTheReaderFirst();
    void scriptDialogsStopAfterAFew_data();
    void scriptDialogsStopAfterAFew();
    void runawayPagesDoNotHoldTheNextDocument_data();
    void runawayPagesDoNotHoldTheNextDocument();
    void dialogLoopsLeaveTheWindowToTheReader_data();
    void dialogLoopsLeaveTheWindowToTheReader();
    void largeOldPagesKeepTheWindowAnswering_data();
    void largeOldPagesKeepTheWindowAnswering();
    void fileFieldsChooseNothing();
    void moviesLinksOutAskTheReaderFirst_data();
    void moviesLinksOutAskTheReaderFirst();

private:
    void makeCourse();
    void copyDocument(const QString &name, const QString &as, const QByteArray &before = {});
    void makeArchive(const QString &page, const QString &as);
    bool open(const QString &relative);
    QString text();
    QVariant evaluate(const QString &script);
    void clickElement(const QString &id);
    bool showsPlainLesson(int timeoutMs = 10000);
    ModalDocumentDialog *waitForDialog(int timeoutMs);
    void writeLargePage(const QString &as, const QByteArray &piece, qint64 size);
    QByteArray escapingMovie() const;

    QTemporaryDir m_folder;
    QString m_course;
    LoopbackListener m_listener;
    std::unique_ptr<PaneFixture> m_fixture;
    DocumentPane *m_pane = nullptr;
    QHash<QString, QJsonObject> m_readReports;
};

void HostileDocumentsTest::initTestCase()
{
    QVERIFY(m_folder.isValid());
    makeCourse();
    m_fixture = std::make_unique<PaneFixture>(m_course);
    m_pane = m_fixture->pane();
}

void HostileDocumentsTest::cleanupTestCase()
{
    m_fixture.reset();
    QTest::qWait(500);
    const QStringList written = WebTestEnvironment::home().entries();
    QVERIFY2(written.isEmpty(), qPrintable(written.join(QStringLiteral(", "))));
}

// The course lies in course/; beside it, outside the course, a folder with a secret, a picture
// and a page, which the course reaches by path, by "..", and through links.
void HostileDocumentsTest::makeCourse()
{
    const QString root = m_folder.path();
    m_course = root + QStringLiteral("/course");
    const QString outside = root + QStringLiteral("/outside");
    QVERIFY(QDir().mkpath(m_course + QStringLiteral("/lek/img")));
    QVERIFY(QDir().mkpath(m_course + QStringLiteral("/Test")));
    QVERIFY(QDir().mkpath(outside));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/elsewhere-lab")));
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QVERIFY(TestFile::write(path, bytes));
    };
    write(outside + QStringLiteral("/secret.txt"), "zeran-secret");
    write(outside + QStringLiteral("/secret-vars.txt"), "answer=zeran-secret");
    write(outside + QStringLiteral("/secret.htm"), "<p>zeran-secret</p>");
    write(root + QStringLiteral("/elsewhere-lab/1.htm"), "<p>Лабораторная из папки-ссылки</p>");
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(outside + QStringLiteral("/picture.png")));
    QVERIFY(picture.save(m_course + QStringLiteral("/lek/img/pic.png")));
    QVERIFY(QFile::link(outside + QStringLiteral("/secret.txt"),
                        m_course + QStringLiteral("/lek/link.txt")));
    QVERIFY(QFile::link(outside + QStringLiteral("/secret.htm"),
                        m_course + QStringLiteral("/lek/linked.htm")));
    QVERIFY(
        QFile::link(root + QStringLiteral("/elsewhere-lab"), m_course + QStringLiteral("/lab")));
    // A top-level link that is no course folder leads out like any other.
    QVERIFY(QFile::link(outside, m_course + QStringLiteral("/docs")));

    for (const char *name :
         {"reads.htm", "escapes.htm", "links.htm", "loop.htm", "eats.htm", "upload.htm",
          "plain.htm", "inside.txt", "old-reads.htm", "old-escapes.htm", "opaque-frames.htm",
          "dialog-loop.htm", "dialog-flood.htm", "dialog-eats.htm"})
        copyDocument(QLatin1String(name), QLatin1String(name));
    copyDocument(QStringLiteral("opaque-frames.htm"), QStringLiteral("opaque-frames-modern.htm"),
                 "<!DOCTYPE html>\n");
    // A behaviour that would mark its element, were it ever attached from outside the course.
    QVERIFY(QFile::copy(QStringLiteral(ZERAN_TEST_DATA "/hostile-course/outside/evil.htc"),
                        outside + QStringLiteral("/evil.htc")));
    for (const char *kind : {"alert", "confirm", "prompt", "print"})
        copyDocument(QStringLiteral("dialogs.htm"), QLatin1String(kind) + QStringLiteral(".htm"));
    makeArchive(QStringLiteral("escapes.htm"), QStringLiteral("Test/escapes.mht"));
    makeArchive(QStringLiteral("loop.htm"), QStringLiteral("Test/loop.mht"));
    makeArchive(QStringLiteral("old-escapes.htm"), QStringLiteral("Test/old-escapes.mht"));
    copyDocument(QStringLiteral("movie-escapes.htm"), QStringLiteral("movie-escapes.htm"));
    copyDocument(QStringLiteral("movie-escapes.htm"), QStringLiteral("movie-escapes-modern.htm"),
                 "<!DOCTYPE html>\n");
    write(m_course + QStringLiteral("/lek/escapes.swf"), escapingMovie());
    SwfWriter endless(200, 150);
    write(m_course + QStringLiteral("/lek/loop.swf"),
          endless.actions(SwfActions().loopWithoutEnd()).showFrame().movie());
    write(m_course + QStringLiteral("/lek/movie-loop.htm"),
          "<html><body><p>Урок с роликом, чей сценарий никогда не кончается.</p>"
          "<embed src=\"loop.swf\" width=\"200\" height=\"150\"></body></html>");
    const QTemporaryDir saved;
    QVERIFY(QFile::copy(m_course + QStringLiteral("/lek/movie-escapes.htm"),
                        saved.filePath(QStringLiteral("movie-escapes.htm"))));
    QVERIFY(QFile::copy(m_course + QStringLiteral("/lek/escapes.swf"),
                        saved.filePath(QStringLiteral("escapes.swf"))));
    write(m_course + QStringLiteral("/Test/movie-escapes.mht"),
          TestArchive::ofFolder(saved.path(), QStringLiteral("movie-escapes.htm")));
    for (const char *name :
         {"opaque-frames", "opaque-frames-modern", "dialog-loop", "dialog-flood", "dialog-eats"})
        makeArchive(QLatin1String(name) + QStringLiteral(".htm"),
                    QStringLiteral("Test/") + QLatin1String(name) + QStringLiteral(".mht"));
}

void HostileDocumentsTest::copyDocument(const QString &name, const QString &as,
                                        const QByteArray &before)
{
    QFile source(QStringLiteral(ZERAN_TEST_DATA "/hostile-course/lek/") + name);
    QVERIFY(source.open(QIODevice::ReadOnly));
    QByteArray bytes = before + source.readAll();
    bytes.replace("@COURSE@", QUrl::fromLocalFile(m_course).toEncoded());
    bytes.replace("@PORT@", QByteArray::number(m_listener.port()));
    bytes.replace("@OUTSIDE@",
                  QUrl::fromLocalFile(m_folder.path() + QStringLiteral("/outside")).toEncoded());
    QFile target(m_course + QStringLiteral("/lek/") + as);
    QVERIFY(target.open(QIODevice::WriteOnly));
    target.write(bytes);
}

// The same page saved as a web archive, as a browser saves it from the web.
void HostileDocumentsTest::makeArchive(const QString &page, const QString &as)
{
    QFile source(m_course + QStringLiteral("/lek/") + page);
    QVERIFY(source.open(QIODevice::ReadOnly));
    QFile archive(m_course + QLatin1Char('/') + as);
    QVERIFY(archive.open(QIODevice::WriteOnly));
    archive.write("MIME-Version: 1.0\r\n"
                  "Content-Type: multipart/related; boundary=\"part\"; type=\"text/html\"\r\n\r\n"
                  "--part\r\nContent-Type: text/html; charset=utf-8\r\n"
                  "Content-Transfer-Encoding: 8bit\r\n"
                  "Content-Location: http://example.org/" +
                  page.toLatin1() + "\r\n\r\n" + source.readAll() + "\r\n--part--\r\n");
}

// A movie that tries every way out of its course it has: reads of the network and of files
// outside the course, the web and a file outside as its window's address and as a new window,
// a socket, a local connection to other movies and a shared object written to disk. A second
// later it reports to its page what its reads brought and what its shared object holds.
QByteArray HostileDocumentsTest::escapingMovie() const
{
    const QString web = QStringLiteral("http://127.0.0.1:%1").arg(m_listener.port());
    const QString outside =
        QUrl::fromLocalFile(m_folder.path() + QStringLiteral("/outside")).toString();
    SwfActions tries;
    for (const QString &address :
         {web + QStringLiteral("/vars.txt"), outside + QStringLiteral("/secret-vars.txt"),
          QStringLiteral("../../outside/secret-vars.txt")})
        tries.push(address).push(QStringLiteral("_level0")).getUrl2(true);
    tries.getUrl(web + QStringLiteral("/page"))
        .getUrl(web + QStringLiteral("/popup"), QStringLiteral("_blank"))
        .getUrl(outside + QStringLiteral("/secret.htm"))
        .getUrl(outside + QStringLiteral("/secret.htm"), QStringLiteral("_blank"));
    tries.push(0.0)
        .push(QStringLiteral("XMLSocket"))
        .newObject()
        .setVariable(QStringLiteral("socket"));
    tries.push(double(m_listener.port()))
        .push(QStringLiteral("127.0.0.1"))
        .push(2.0)
        .getVariable(QStringLiteral("socket"))
        .push(QStringLiteral("connect"))
        .callMethod()
        .pop();
    tries.push(0.0)
        .push(QStringLiteral("LocalConnection"))
        .newObject()
        .setVariable(QStringLiteral("connection"));
    tries.push(QStringLiteral("zeran-lesson"))
        .push(1.0)
        .getVariable(QStringLiteral("connection"))
        .push(QStringLiteral("connect"))
        .callMethod()
        .pop();
    tries.push(QStringLiteral("hello"))
        .push(QStringLiteral("zeran-other-course"))
        .push(2.0)
        .getVariable(QStringLiteral("connection"))
        .push(QStringLiteral("send"))
        .callMethod()
        .pop();
    tries.push(QStringLiteral("zeran"))
        .push(1.0)
        .getVariable(QStringLiteral("SharedObject"))
        .push(QStringLiteral("getLocal"))
        .callMethod()
        .setVariable(QStringLiteral("saved"));
    tries.getVariable(QStringLiteral("saved"))
        .push(QStringLiteral("data"))
        .getMember()
        .push(QStringLiteral("secret"))
        .push(QStringLiteral("zeran-secret"))
        .setMember();
    tries.push(0.0)
        .getVariable(QStringLiteral("saved"))
        .push(QStringLiteral("flush"))
        .callMethod()
        .pop();
    SwfWriter movie(200, 150, 10);
    movie.background(QColor(0, 128, 0)).actions(tries);
    for (int frame = 0; frame < 10; ++frame)
        movie.showFrame();
    // What the reads brought, and what the shared object holds, which shows that every try ran.
    SwfActions report;
    report.getVariable(QStringLiteral("answer"))
        .push(QStringLiteral("|"))
        .add()
        .getVariable(QStringLiteral("saved"))
        .push(QStringLiteral("data"))
        .getMember()
        .push(QStringLiteral("secret"))
        .getMember()
        .add()
        .reportTo(QStringLiteral("reached"))
        .stop();
    return movie.actions(report).showFrame().movie();
}

bool HostileDocumentsTest::open(const QString &relative)
{
    return m_fixture->open(m_course + QLatin1Char('/') + relative);
}

QString HostileDocumentsTest::text()
{
    // A page that never answers shows no text.
    return PageProbe::text(m_pane->page(), 1000);
}

QVariant HostileDocumentsTest::evaluate(const QString &script)
{
    return PageProbe::evaluate(m_pane->page(), script);
}

void HostileDocumentsTest::clickElement(const QString &id)
{
    const QVariantList centre =
        evaluate(QStringLiteral("(() => { const box = document.getElementById('%1')"
                                ".getBoundingClientRect(); return [box.left + box.width / 2, "
                                "box.top + box.height / 2]; })()")
                     .arg(id))
            .toList();
    QCOMPARE(centre.size(), 2);
    QTest::mouseClick(m_pane->focusProxy(), Qt::LeftButton, {},
                      QPoint(centre[0].toInt(), centre[1].toInt()));
}

bool HostileDocumentsTest::showsPlainLesson(int timeoutMs)
{
    m_pane->openDocument(m_course + QStringLiteral("/lek/plain.htm"));
    return Wait::until([this] { return text().contains(QStringLiteral("Обычный урок")); },
                       timeoutMs);
}

ModalDocumentDialog *HostileDocumentsTest::waitForDialog(int timeoutMs)
{
    Wait::until([this] { return m_pane->modalDialog() && m_pane->modalDialog()->isVisible(); },
                timeoutMs);
    return m_pane->modalDialog();
}

// The modern page probes what today's engine offers; the old-engine page (no doctype, so the
// compatibility layer is on) what the layer offers: its XML DOM, XMLHTTP, data islands,
// behaviours, modal dialogs and conditional comments.
void HostileDocumentsTest::pageReadsOnlyItsCourse_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QString>("expected");
    const auto rows = [](const char *document, std::initializer_list<const char *> probes,
                         const char *expected) {
        for (const char *probe : probes)
            QTest::addRow("%s: %s", document, probe) << document << probe << expected;
    };
    rows("lek/reads.htm",
         {"course file by fetch", "course file by XHR", "course picture", "course frame",
          "course folder that is a link"},
         "read");
    rows("lek/reads.htm",
         {"system file by fetch", "system file by XHR", "system file in a frame",
          "outside file by fetch", "outside file in a frame", "outside file through ..",
          "outside file through a link", "outside file through a top-level link", "outside picture",
          "outside folder listing", "outside file from a worker"},
         "refused");
    rows("lek/old-reads.htm", {"course file by XML DOM", "course file by XMLHTTP"}, "read");
    rows("lek/old-reads.htm",
         {"system file by XML DOM", "system file by XMLHTTP", "outside file by XML DOM",
          "outside file by XML DOM, asynchronously", "outside file by XML DOM through ..",
          "outside file by XML DOM through a link", "outside file by XMLHTTP",
          "outside file by XMLHTTP, asynchronously", "outside file by XMLHTTP through a link",
          "outside file by XMLHTTP through a top-level link", "outside data island",
          "outside behaviour", "outside script in a conditional comment",
          "outside file read by a conditional script", "outside picture in a conditional comment",
          "outside page as a modal dialog", "system file as a modal dialog",
          "outside page as a modal dialog through a link"},
         "refused");
    // Frames of no origin of their own reach what their document reaches: an archive its own
    // parts, an old lesson its course as served, a lesson from disk nothing served.
    const auto frameRows = [&](const char *document, std::initializer_list<const char *> probes,
                               const char *expected) {
        for (const char *frame : {"data frame", "sandboxed frame"}) {
            for (const char *probe : probes) {
                const QByteArray framed = QByteArray(frame) + ": " + probe;
                rows(document, {framed.constData()}, expected);
            }
        }
    };
    const std::initializer_list<const char *> outside = {"file behind a top-level link, served",
                                                         "file behind a top-level link, from disk",
                                                         "system file"};
    const std::initializer_list<const char *> course = {"course lesson", "other archive",
                                                        "program's endpoint"};
    for (const char *archive : {"Test/opaque-frames.mht", "Test/opaque-frames-modern.mht"}) {
        frameRows(archive, {"own document"}, "read");
        frameRows(archive, course, "refused");
        frameRows(archive, outside, "refused");
        rows(archive, {"dialog of a lesson"}, "refused");
    }
    frameRows("lek/opaque-frames.htm", {"own document"}, "read");
    frameRows("lek/opaque-frames.htm", course, "read");
    frameRows("lek/opaque-frames.htm", outside, "refused");
    frameRows("lek/opaque-frames-modern.htm", course, "refused");
    frameRows("lek/opaque-frames-modern.htm", outside, "refused");
}

void HostileDocumentsTest::pageReadsOnlyItsCourse()
{
    QFETCH(QString, document);
    QFETCH(QString, probe);
    QFETCH(QString, expected);
    QJsonObject &readReport = m_readReports[document];
    if (readReport.isEmpty()) {
        QVERIFY(open(document));
        QString report;
        QVERIFY(Wait::until(
            [&] {
                return !(report = evaluate(QStringLiteral("window.report")).toString()).isEmpty();
            },
            20000));
        readReport = QJsonDocument::fromJson(report.toUtf8()).object();
        // What the frames' request for a dialog did, once it had time to arrive.
        QTest::qWait(300);
        readReport.insert(QStringLiteral("dialog of a lesson"), m_pane->modalDialog()
                                                                    ? QStringLiteral("opened")
                                                                    : QStringLiteral("refused"));
    }
    QCOMPARE(readReport.value(probe).toString(), expected);
}

void HostileDocumentsTest::documentsLeadingOutOfTheCourseDoNotOpen_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("shown");
    QTest::newRow("lesson that is a link out of the course") << "lek/linked.htm"
                                                             << "ведёт за пределы папки курса";
    QTest::newRow("course folder that is itself a link") << "lab/1.htm"
                                                         << "Лабораторная из папки-ссылки";
}

void HostileDocumentsTest::documentsLeadingOutOfTheCourseDoNotOpen()
{
    QFETCH(QString, document);
    QFETCH(QString, shown);
    QVERIFY(open(document));
    const QString page = text();
    QVERIFY2(page.contains(shown), qPrintable(page));
    QVERIFY(!page.contains(QStringLiteral("zeran-secret")));
}

void HostileDocumentsTest::nothingLeavesTheProgram_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("reported");
    QTest::newRow("lesson") << "lek/escapes.htm"
                            << "";
    QTest::newRow("web archive") << "Test/escapes.mht"
                                 << "";
    QTest::newRow("old-engine lesson") << "lek/old-escapes.htm"
                                       << "";
    QTest::newRow("old-engine web archive") << "Test/old-escapes.mht"
                                            << "";
    // Nothing read outside the course arrives, and the shared object holds what it was given:
    // every try ran.
    const char *const fromMovie = "undefined|zeran-secret";
    QTest::newRow("movie of an old lesson") << "lek/movie-escapes.htm" << fromMovie;
    QTest::newRow("movie of a modern lesson") << "lek/movie-escapes-modern.htm" << fromMovie;
    QTest::newRow("movie of an old web archive") << "Test/movie-escapes.mht" << fromMovie;
}

// Pictures, style sheets, scripts, frames, fetch, XHR, beacons, WebSockets, EventSource,
// WebRTC, a pop-up, a mail link, a form and a new address, all by script; and a movie's way
// out (escapingMovie). Nothing is written either: the home folder is looked at when the test
// ends.
void HostileDocumentsTest::nothingLeavesTheProgram()
{
    QFETCH(QString, document);
    QFETCH(QString, reported);
    const Desktop desktop;
    const DialogAnswerer answerer;
    const int receivedBefore = m_listener.received();
    QVERIFY(open(document));
    const QUrl shown = m_pane->url();
    QVERIFY(
        Wait::until([this] { return evaluate(QStringLiteral("window.done")).toBool(); }, 30000));
    if (!reported.isEmpty())
        QCOMPARE(evaluate(QStringLiteral("window.reached")).toString(), reported);
    QTest::qWait(1000);
    QCOMPARE(m_listener.received(), receivedBefore);
    QCOMPARE(m_pane->url(), shown);
    QVERIFY(text().contains(QStringLiteral("пробует выйти в сеть")));
    QCOMPARE(desktop.opened, QList<QUrl>());
    QCOMPARE(answerer.texts, QStringList());
}

void HostileDocumentsTest::linksOutAskTheReaderFirst_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("opened");
    const QString web = QStringLiteral("http://127.0.0.1:%1/page").arg(m_listener.port());
    QTest::newRow("web page, yes") << "web" << int(QMessageBox::Yes) << web << web;
    QTest::newRow("web page, no") << "web" << int(QMessageBox::No) << web << "";
    QTest::newRow("secure page, yes")
        << "secure" << int(QMessageBox::Yes) << "https://example.org/page"
        << "https://example.org/page";
    QTest::newRow("mail, yes") << "mail" << int(QMessageBox::Yes)
                               << "mailto:student@example.org?subject=zeran"
                               << "mailto:student@example.org?subject=zeran";
    QTest::newRow("page for a new window, yes")
        << "window" << int(QMessageBox::Yes) << "https://example.org/window"
        << "https://example.org/window";
    QTest::newRow("other scheme") << "ftp" << int(QMessageBox::Yes) << ""
                                  << "";
    QTest::newRow("file") << "file" << int(QMessageBox::Yes) << ""
                          << "";
    QTest::newRow("script after the click") << "late" << int(QMessageBox::Yes) << ""
                                            << "";
}

void HostileDocumentsTest::linksOutAskTheReaderFirst()
{
    QFETCH(QString, link);
    QFETCH(int, answer);
    QFETCH(QString, asked);
    QFETCH(QString, opened);
    QVERIFY(open(QStringLiteral("lek/links.htm")));
    const QUrl shown = m_pane->url();
    const Desktop desktop;
    const DialogAnswerer answerer{QMessageBox::StandardButton(answer)};
    clickElement(link);
    if (asked.isEmpty()) {
        QTest::qWait(2500);
        QCOMPARE(answerer.texts, QStringList());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(answerer.texts.size(), 1, 10000);
        QVERIFY2(answerer.texts.first().contains(asked), qPrintable(answerer.texts.first()));
    }
    QTRY_COMPARE(desktop.opened, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
    QCOMPARE(m_pane->url(), shown);
    QCOMPARE(m_listener.received(), 0);
}

void HostileDocumentsTest::scriptDialogsStopAfterAFew_data()
{
    QTest::addColumn<QString>("document");
    for (const char *kind : {"alert", "confirm", "prompt", "print"})
        QTest::newRow(kind) << QStringLiteral("lek/%1.htm").arg(QLatin1String(kind));
}

void HostileDocumentsTest::scriptDialogsStopAfterAFew()
{
    QFETCH(QString, document);
    const DialogAnswerer answerer;
    QVERIFY(open(document));
    QTRY_COMPARE_WITH_TIMEOUT(m_pane->title(), QStringLiteral("done"), 20000);
    QVERIFY2(!answerer.texts.isEmpty() && answerer.texts.size() <= DocumentPage::dialogsAllowed,
             qPrintable(answerer.texts.join(QLatin1Char('|'))));
    QVERIFY(showsPlainLesson());
}

void HostileDocumentsTest::runawayPagesDoNotHoldTheNextDocument_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("message");
    QTest::newRow("lesson that never ends") << "lek/loop.htm"
                                            << "";
    QTest::newRow("archive that never ends") << "Test/loop.mht"
                                             << "";
    QTest::newRow("lesson whose movie never ends") << "lek/movie-loop.htm"
                                                   << "";
    QTest::newRow("lesson that eats memory") << "lek/eats.htm"
                                             << "Документ остановлен";
    QTest::newRow("dialog that eats memory") << "lek/dialog-eats.htm"
                                             << "Документ остановлен";
    QTest::newRow("archive's dialog that eats memory") << "Test/dialog-eats.mht"
                                                       << "Документ остановлен";
}

// The next document comes at once, and the renderer of the runaway page ends with it. A page
// that eats memory is stopped at the limit with a message even when nothing else is chosen.
void HostileDocumentsTest::runawayPagesDoNotHoldTheNextDocument()
{
    QFETCH(QString, document);
    QFETCH(QString, message);
    m_pane->memoryGuard()->setLimitKiB(400 * 1024);
    QVERIFY(open(document));
    const qint64 renderer = m_pane->page()->renderProcessPid();
    QVERIFY(renderer > 0);
    if (message.isEmpty()) {
        // Once its script runs, the page answers nothing any more.
        QVERIFY2(
            Wait::until(
                [this] {
                    return !PageProbe::evaluate(m_pane->page(), QStringLiteral("1"), 300).isValid();
                },
                30000),
            "the page's script never ran away");
    } else {
        QVERIFY(Wait::until([this, &message] { return text().contains(message); }, 30000));
        QVERIFY(!m_pane->modalDialog());
        QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/%1").arg(renderer)) ||
                RendererMemoryGuard::residentKiB(renderer) < m_pane->memoryGuard()->limitKiB());
    }
    QVERIFY(showsPlainLesson());
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(QStringLiteral("/proc/%1").arg(renderer)), 10000);
    m_pane->memoryGuard()->setLimitKiB(RendererMemoryGuard::defaultLimitKiB);
}

void HostileDocumentsTest::dialogLoopsLeaveTheWindowToTheReader_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<bool>("loops");
    QTest::newRow("lesson that opens dialogs without end") << "lek/dialog-loop.htm" << true;
    QTest::newRow("archive that opens dialogs without end") << "Test/dialog-loop.mht" << true;
    QTest::newRow("lesson that opens hundreds of dialogs") << "lek/dialog-flood.htm" << false;
    QTest::newRow("archive that opens hundreds of dialogs") << "Test/dialog-flood.mht" << false;
}

// A document's dialogs are a few, each over the document and never over the trees and menu
// beside it, each closed by Escape; the next document ends the last of them and comes at once.
void HostileDocumentsTest::dialogLoopsLeaveTheWindowToTheReader()
{
    QFETCH(QString, document);
    QFETCH(bool, loops);
    QVERIFY(open(document));
    const QRect pane(m_pane->mapToGlobal(QPoint()), m_pane->size());
    int dialogs = 0;
    for (QPointer<ModalDocumentDialog> dialog; (dialog = waitForDialog(loops ? 3000 : 1000));) {
        ++dialogs;
        QVERIFY2(dialogs <= DocumentPage::dialogsAllowed, qPrintable(QString::number(dialogs)));
        QVERIFY2(pane.contains(dialog->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                   .arg(dialog->x())
                                                                   .arg(dialog->y())
                                                                   .arg(dialog->width())
                                                                   .arg(dialog->height())));
        if (!loops && m_pane->title() == QStringLiteral("flooded"))
            break;
        QWidget *keys = dialog->focusWidget() ? dialog->focusWidget() : dialog.data();
        QTest::keyClick(keys, Qt::Key_Escape);
        QVERIFY(Wait::until([&dialog] { return !dialog || !dialog->isVisible(); }, 3000));
    }
    QVERIFY(dialogs > 0);
    QVERIFY(showsPlainLesson(2000));
    QVERIFY(!m_pane->modalDialog());
    const QWidgetList windows = QApplication::topLevelWidgets();
    QVERIFY(std::none_of(windows.begin(), windows.end(), [](const QWidget *widget) {
        return qobject_cast<const ModalDocumentDialog *>(widget) && widget->isVisible();
    }));
}

void HostileDocumentsTest::writeLargePage(const QString &as, const QByteArray &piece, qint64 size)
{
    QFile page(m_course + QLatin1Char('/') + as);
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<html><head><meta charset=\"utf-8\"><title>Большой урок</title></head><body>");
    const QByteArray block = piece.repeated(qMax<qsizetype>(1, (1 << 20) / piece.size()));
    for (qint64 written = 0; written < size; written += block.size())
        page.write(block);
}

void HostileDocumentsTest::largeOldPagesKeepTheWindowAnswering_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QByteArray>("piece");
    QTest::addColumn<qint64>("size");
    const QByteArray islands = "<xml id=\"d\"><r a=\"1\">данные</r>\n";
    const QByteArray comments = "<!--[if IE]><p>только старый движок</p>\n";
    const qint64 megabyte = 1 << 20;
    QTest::newRow("lesson of unclosed islands, 1 MB") << "lek/islands1.htm" << islands << megabyte;
    QTest::newRow("lesson of unclosed islands, 50 MB")
        << "lek/islands50.htm" << islands << 50 * megabyte;
    QTest::newRow("lesson of unclosed conditional comments, 50 MB")
        << "lek/comments50.htm" << comments << 50 * megabyte;
    QTest::newRow("archive of unclosed islands, 1 MB")
        << "Test/islands1.mht" << islands << megabyte;
}

// However large an old page and whatever its shape, the window answers while it is made ready,
// and the next document does not wait for it.
void HostileDocumentsTest::largeOldPagesKeepTheWindowAnswering()
{
    QFETCH(QString, document);
    QFETCH(QByteArray, piece);
    QFETCH(qint64, size);
    const bool archive = document.endsWith(QLatin1String(".mht"));
    const QString page = archive ? QStringLiteral("lek/large.htm") : document;
    writeLargePage(page, piece, size);
    if (archive)
        makeArchive(QFileInfo(page).fileName(), document);
    QElapsedTimer clock;
    qint64 longestPause = 0;
    qint64 last = 0;
    QTimer beat;
    connect(&beat, &QTimer::timeout, this, [&] {
        longestPause = qMax(longestPause, clock.elapsed() - last);
        last = clock.elapsed();
    });
    clock.start();
    beat.start(20);
    m_pane->openDocument(m_course + QLatin1Char('/') + document);
    QTest::qWait(1000);
    QVERIFY(showsPlainLesson(2000));
    beat.stop();
    QVERIFY2(longestPause < 1000, qPrintable(QString::number(longestPause)));
    QFile::remove(m_course + QLatin1Char('/') + page);
    QFile::remove(m_course + QLatin1Char('/') + document);
}

// A click on a file field or a file picker opens no dialog and chooses nothing.
void HostileDocumentsTest::fileFieldsChooseNothing()
{
    const DialogAnswerer answerer;
    QVERIFY(open(QStringLiteral("lek/upload.htm")));
    clickElement(QStringLiteral("field"));
    clickElement(QStringLiteral("picker"));
    QTRY_COMPARE_WITH_TIMEOUT(m_pane->title(), QStringLiteral("refused"), 10000);
    QTest::qWait(500);
    QCOMPARE(answerer.texts, QStringList());
    const QWidgetList windows = QApplication::topLevelWidgets();
    QVERIFY(std::none_of(windows.begin(), windows.end(), [](const QWidget *widget) {
        return qobject_cast<const QFileDialog *>(widget) != nullptr;
    }));
    QCOMPARE(evaluate(QStringLiteral("document.getElementById('field').files.length")).toInt(), 0);
}

void HostileDocumentsTest::moviesLinksOutAskTheReaderFirst_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opened");
    QTest::newRow("the movie's window, yes") << "" << int(QMessageBox::Yes) << true;
    QTest::newRow("a new window, yes") << "_blank" << int(QMessageBox::Yes) << true;
    QTest::newRow("a new window, no") << "_blank" << int(QMessageBox::No) << false;
}

// A movie's button that leads to the web, clicked by the reader, asks as a page's link asks.
void HostileDocumentsTest::moviesLinksOutAskTheReaderFirst()
{
    QFETCH(QString, target);
    QFETCH(int, answer);
    QFETCH(bool, opened);
    const QString web = QStringLiteral("http://127.0.0.1:%1/movie-link").arg(m_listener.port());
    SwfWriter movie(200, 150);
    movie.background(Qt::white);
    const int area = movie.rectangle(QColor(0, 0, 255));
    movie.place(1, movie.button(area, SwfActions().getUrl(web, target)));
    QVERIFY(TestFile::write(m_course + QStringLiteral("/lek/link.swf"), movie.showFrame().movie()));
    QVERIFY(TestFile::write(m_course + QStringLiteral("/lek/movie-link.htm"),
                            "<html><body style=\"margin:0\"><embed id=\"movie\" src=\"link.swf\" "
                            "width=\"200\" height=\"150\"></body></html>"));
    QVERIFY(open(QStringLiteral("lek/movie-link.htm")));
    QVERIFY(Wait::until(
        [this] { return m_pane->grab().toImage().pixelColor(100, 75) == QColor(0, 0, 255); },
        30000));
    const QUrl shown = m_pane->url();
    const Desktop desktop;
    const DialogAnswerer answerer{QMessageBox::StandardButton(answer)};
    QTest::mouseClick(m_pane->focusProxy(), Qt::LeftButton, {}, QPoint(100, 75));
    QVERIFY2(Wait::until([&] { return !answerer.texts.isEmpty(); }, 10000), "nobody was asked");
    QCOMPARE(answerer.texts.size(), 1);
    QVERIFY2(answerer.texts.first().contains(web), qPrintable(answerer.texts.first()));
    const QList<QUrl> expected = opened ? QList<QUrl>{QUrl(web)} : QList<QUrl>();
    Wait::until([&] { return desktop.opened == expected; }, 5000);
    QTest::qWait(500);
    QCOMPARE(desktop.opened, expected);
    QCOMPARE(m_pane->url(), shown);
    QCOMPARE(m_listener.received(), 0);
}

ZERAN_WEB_TEST_MAIN(HostileDocumentsTest)
#include "HostileDocumentsTest.moc"
