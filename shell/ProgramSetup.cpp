#include "shell/ProgramSetup.h"

#include "navigation/pane/services/WindowsFonts.h"
#include "navigation/pane/serving/ArchiveSchemeHandler.h"
#include "navigation/pane/serving/CourseSchemeHandler.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QQuickWindow>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

namespace {

const char platformVariable[] = "QT_QPA_PLATFORM";
bool platformChosenHere = false;
QtMessageHandler messageHandlerBefore = nullptr;

} // namespace

void ProgramSetup::beforeApplication()
{
    // Mesa and Qt keep compiled shaders under ~/.cache unless told not to; the program writes
    // nothing to disk.
    qputenv("MESA_SHADER_CACHE_DISABLE", "true");
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    // Screen readers on Linux see the documents' content only when the engine is asked to
    // expose it.
    qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The document pane draws through the scene graph, and with OpenGL every small repaint of
    // the window (the blinking caption, the clock) redraws the whole window. Without a GPU that
    // costs a quarter of a core at rest; the software scene graph repaints just what changed.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QCoreApplication::setApplicationName(QStringLiteral("zeran"));
    // The pictures live in a static library; the linker keeps them only when asked for.
    Q_INIT_RESOURCE(assets);
    ArchiveSchemeHandler::registerScheme();
    CourseSchemeHandler::registerScheme();
    WindowsFonts::giveToEngine();
    keepEngineOffline();
    keepSoundOffTheDisk();
    keepStartQuiet();
    preferX11();
}

void ProgramSetup::afterApplication()
{
    qInstallMessageHandler(messageHandlerBefore);
    if (platformChosenHere)
        qunsetenv(platformVariable);
    speakRussian();
}

void ProgramSetup::keepStartQuiet()
{
    // The engine reports its settings on every start, at the level of information. Rules set
    // here come before those of QT_LOGGING_RULES, so a user's own rule still turns it on.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
}

void ProgramSetup::speakRussian()
{
    // Qt's own texts (the print dialog, the buttons of message windows) and the engine's menu
    // texts come from Qt's translations; the engine's other texts (a form field's message, the
    // media controls) from the locale it starts with.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char *catalogue : {"qtbase_ru", "qtwebengine_ru"}) {
        auto *translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(QLatin1String(catalogue), folder))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
}

void ProgramSetup::keepEngineOffline()
{
    // Course documents are offline, and the request filter refuses what they ask of the
    // network. What no request passes through is closed here: every connection the engine
    // could open goes to a proxy whose name resolves nowhere (loopback included), no name is
    // looked up, and WebRTC sends nothing that does not go through that proxy.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    flags += " --proxy-server=http://offline.invalid:1 --proxy-bypass-list=<-loopback>"
             " \"--host-resolver-rules=MAP * ~NOTFOUND\""
             " --force-webrtc-ip-handling-policy=disable_non_proxied_udp";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

void ProgramSetup::keepSoundOffTheDisk()
{
    // The sound server's library keeps its runtime folder in the one the session gives
    // (XDG_RUNTIME_DIR). Where there is none, as in a session started without a login, it makes
    // a folder in /tmp and a link to it in the home (~/.config/pulse) as soon as a page plays a
    // sound or a movie; the program writes nothing, so the library is given a folder that cannot
    // be made, and the engine plays to the sound card directly.
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR") &&
        !qEnvironmentVariableIsSet("PULSE_RUNTIME_PATH"))
        qputenv("PULSE_RUNTIME_PATH", "/nonexistent/zeran-no-runtime-folder");
}

void ProgramSetup::preferX11()
{
    // The windows centre themselves and the About window comes to the front on request; under
    // X11 they can, under Wayland the compositor decides. A Wayland desktop runs Xwayland for
    // X11 programs, so X11 comes first, and Wayland alone still works. A user's own choice wins.
    if (!qEnvironmentVariableIsSet(platformVariable)) {
        qputenv(platformVariable, "xcb;wayland");
        platformChosenHere = true;
    }
    // Where no window system can start, Qt ends the process with an abort and the advice to
    // reinstall; the program ends with a message of its own instead.
    messageHandlerBefore = qInstallMessageHandler(endWhereNoWindowCanOpen);
}

void ProgramSetup::endWhereNoWindowCanOpen(QtMsgType type, const QMessageLogContext &context,
                                           const QString &message)
{
    if (type != QtFatalMsg) {
        messageHandlerBefore(type, context, message);
        return;
    }
    const QByteArray platforms = qgetenv(platformVariable);
    std::fprintf(stderr,
                 "zeran: no window can open here: the window system (%s) could not be reached.\n"
                 "Start the course book on a desktop (X11, or Wayland with the package "
                 "qt6-wayland installed).\n",
                 platforms.constData());
    std::_Exit(EXIT_FAILURE);
}
