#include "shell/ProgramSetup.h"

#include "navigation/ArchiveSchemeHandler.h"

#include <QCoreApplication>
#include <QQuickWindow>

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
}
