// Starts the real program the way a user does and ends it the two ways a user can; the program
// runs its web engine with the engine's sandbox on, says what to do where the sandbox cannot run,
// and prints nothing on a start.
#include "support/ProcessTreeMemory.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

class ProgramProcessTest : public QObject
{
    Q_OBJECT

private slots:
    void endsWithExitCodeZero_data();
    void endsWithExitCodeZero();
    void keepsTheEngineSandboxOn();
    void startPrintsNothing();
    void startedAsRootSaysWhatToDo();

private:
    static QString run(const QStringList &xdotoolArguments);
    static QStringList visibleWindows(qint64 processId);
    static QList<QByteArray> procFilesBelow(qint64 processId, const char *name);
    static void startAsOrdinaryUser(QProcess &process, const QString &program,
                                    const QStringList &arguments);
    static bool ordinaryUserGetsUserNamespaces();
    static bool hasEngineProcess(qint64 processId);
};

QString ProgramProcessTest::run(const QStringList &xdotoolArguments)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), xdotoolArguments);
    xdotool.waitForFinished(20000);
    return QString::fromLocal8Bit(xdotool.readAllStandardOutput()).trimmed();
}

QStringList ProgramProcessTest::visibleWindows(qint64 processId)
{
    return run({"search", "--onlyvisible", "--pid", QString::number(processId)})
        .split('\n', Qt::SkipEmptyParts);
}

void ProgramProcessTest::endsWithExitCodeZero_data()
{
    QTest::addColumn<bool>("aboutShown");
    QTest::addColumn<QStringList>("action");
    // The menu item "Выход" is the first item of the menu bar, at its left end.
    const QStringList exitItem{"mousemove", "--window", "%1", "20", "10", "click", "1"};
    const QStringList closeButton{"windowactivate",   "--sync", "%1", "key",
                                  "--clearmodifiers", "alt+F4"};
    QTest::newRow("menu Выход") << false << exitItem;
    QTest::newRow("close button") << false << closeButton;
    QTest::newRow("menu Выход while About is shown") << true << exitItem;
    QTest::newRow("close button while About is shown") << true << closeButton;
}

void ProgramProcessTest::endsWithExitCodeZero()
{
    QFETCH(bool, aboutShown);
    QFETCH(QStringList, action);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (geteuid() == 0)
        environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/zeran"), {});
    QVERIFY(program.waitForStarted());

    QString window;
    QTRY_VERIFY_WITH_TIMEOUT(
        !(window = run({"search", "--onlyvisible", "--pid", QString::number(program.processId())}))
             .isEmpty(),
        20000);
    window = window.section('\n', -1);
    QTest::qWait(1500);
    if (aboutShown) {
        // "О программе" is the last of the four items of the menu bar.
        run({"windowactivate", "--sync", window, "key", "alt", "Right", "Right", "Right",
             "Return"});
        QTRY_COMPARE_WITH_TIMEOUT(visibleWindows(program.processId()).size(), 2, 10000);
    }
    for (QString &argument : action)
        argument.replace(QStringLiteral("%1"), window);
    run(action);

    // A program still running says which it is: its window never closed (the close never
    // reached it) or it did not end once closed.
    QVERIFY2(program.waitForFinished(10000), visibleWindows(program.processId()).isEmpty()
                                                 ? "closed, but still running"
                                                 : "its window is still shown");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

QList<QByteArray> ProgramProcessTest::procFilesBelow(qint64 processId, const char *name)
{
    QList<QByteArray> files;
    for (const qint64 pid : ProcessTreeMemory::processTree(processId)) {
        QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
        if (file.open(QIODevice::ReadOnly))
            files << file.readAll().replace('\0', ' ');
    }
    return files;
}

// As root, the user nobody stands for an ordinary user.
void ProgramProcessTest::startAsOrdinaryUser(QProcess &process, const QString &program,
                                             const QStringList &arguments)
{
    if (geteuid() == 0)
        process.start(QStringLiteral("setpriv"), QStringList{"--reuid=nobody", "--regid=nogroup",
                                                             "--clear-groups", "--", program} +
                                                     arguments);
    else
        process.start(program, arguments);
}

// The engine's sandbox needs user namespaces, which the system refuses inside a chroot (such as
// a brand-new Debian made by debootstrap for a test run).
bool ProgramProcessTest::ordinaryUserGetsUserNamespaces()
{
    QProcess unshare;
    startAsOrdinaryUser(unshare, QStringLiteral("unshare"), {"--user", "true"});
    return unshare.waitForFinished(10000) && unshare.exitStatus() == QProcess::NormalExit &&
           unshare.exitCode() == 0;
}

// Only the tests switch the sandbox off, and only as root, where the engine refuses it; the
// program itself, started as an ordinary user, shows its window with its renderer under the
// engine's system call filter, and no engine process is told to go without the sandbox.
void ProgramProcessTest::keepsTheEngineSandboxOn()
{
    if (!ordinaryUserGetsUserNamespaces())
        QSKIP("an ordinary user cannot make user namespaces here (not inside a chroot, for one), "
              "and the engine's sandbox cannot run without them");
    const QString zeran = QCoreApplication::applicationDirPath() + QStringLiteral("/zeran");
    const QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    environment.insert(QStringLiteral("HOME"), home.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    startAsOrdinaryUser(program, zeran, {});
    QVERIFY(program.waitForStarted());

    auto hasSandboxedRenderer = [&] {
        const QList<QByteArray> states = procFilesBelow(program.processId(), "status");
        return std::any_of(states.begin(), states.end(), [](const QByteArray &state) {
            return state.contains("\nSeccomp:\t2\n");
        });
    };
    QTRY_VERIFY_WITH_TIMEOUT(!visibleWindows(program.processId()).isEmpty(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(hasSandboxedRenderer(), 20000);
    for (const QByteArray &line : procFilesBelow(program.processId(), "cmdline"))
        QVERIFY2(!line.contains("--no-sandbox"), line.constData());
    program.terminate();
    QVERIFY(program.waitForFinished(10000));
}

bool ProgramProcessTest::hasEngineProcess(qint64 processId)
{
    const QList<QByteArray> lines = procFilesBelow(processId, "cmdline");
    return std::any_of(lines.begin(), lines.end(),
                       [](const QByteArray &line) { return line.contains("QtWebEngineProcess"); });
}

// A start in a desktop session (which has its runtime folder) up to the first lesson's renderer,
// and the end by the close button: nothing on standard output or standard error. As root the
// program runs as `make run` runs it there, with the sandbox off by the engine's own switch.
void ProgramProcessTest::startPrintsNothing()
{
    if (geteuid() != 0 && !ordinaryUserGetsUserNamespaces())
        QSKIP("the engine's sandbox cannot run here (no user namespaces), and says so");
    const QTemporaryDir home;
    QTemporaryDir runtime;
    QVERIFY(QFile::setPermissions(runtime.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    if (geteuid() == 0)
        environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"),
                           QStringLiteral("--no-sandbox"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/zeran"), {});
    QVERIFY(program.waitForStarted());

    QTRY_VERIFY_WITH_TIMEOUT(!visibleWindows(program.processId()).isEmpty(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(hasEngineProcess(program.processId()), 20000);
    QTest::qWait(1000);
    run({"windowactivate", "--sync", visibleWindows(program.processId()).last(), "key",
         "--clearmodifiers", "alt+F4"});
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()), QString());
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardOutput()), QString());
}

// Root with the sandbox on: the program says in its own words why it does not start and what
// to do, in a message window and on standard error, starts no engine, and ends once the reader
// has read the message (Enter).
void ProgramProcessTest::startedAsRootSaysWhatToDo()
{
    if (geteuid() != 0)
        QSKIP("only root meets this");
    const QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    environment.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
    environment.insert(QStringLiteral("HOME"), home.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/zeran"), {});
    QVERIFY(program.waitForStarted());

    QTRY_VERIFY_WITH_TIMEOUT(!visibleWindows(program.processId()).isEmpty(), 20000);
    const QString message = visibleWindows(program.processId()).last();
    QCOMPARE(run({"getwindowname", message}), QStringLiteral("Зеранистика"));
    QTest::qWait(500);
    QVERIFY(!hasEngineProcess(program.processId()));
    QVERIFY(program.state() == QProcess::Running);
    run({"windowactivate", "--sync", message, "key", "--clearmodifiers", "Return"});
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitCode(), 1);
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    QVERIFY2(errors.contains(QStringLiteral("zeran: started as root")), qPrintable(errors));
    QVERIFY2(errors.contains(QStringLiteral("as an ordinary user")), qPrintable(errors));
    QVERIFY2(!errors.contains(QStringLiteral("--no-sandbox is not supported")), qPrintable(errors));
}

QTEST_GUILESS_MAIN(ProgramProcessTest)
#include "ProgramProcessTest.moc"
