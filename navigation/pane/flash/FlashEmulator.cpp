#include "navigation/pane/flash/FlashEmulator.h"

#include <QFileInfo>
#include <QRegularExpression>

QString FlashEmulator::folderPath()
{
    return QStringLiteral(ZERAN_PROGRAM_FOLDER "ruffle/");
}

std::optional<FlashEmulator::File> FlashEmulator::fileNamed(const QString &name)
{
    // Only names of the kind the emulator's files have: no folder, nothing hidden.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]*$"));
    if (!plainName.match(name).hasMatch())
        return std::nullopt;
    Q_INIT_RESOURCE(ruffle);
    const QString resource = QStringLiteral(":/ruffle/") + name;
    if (!QFileInfo(resource).isFile())
        return std::nullopt;
    if (name.endsWith(QLatin1String(".wasm")))
        return File{resource, QByteArrayLiteral("application/wasm")};
    if (name.endsWith(QLatin1String(".js")))
        return File{resource, QByteArrayLiteral("text/javascript; charset=utf-8")};
    return std::nullopt;
}
