#include "navigation/pane/flash/DeviceFonts.h"

#include "navigation/pane/flash/FontFamilyName.h"

#include <QFile>
#include <QHash>
#include <QStandardPaths>

namespace {

struct Face
{
    QLatin1String served;
    QLatin1String family;
    bool bold;
    QLatin1String file;
};

// The names the layer's Flash part asks for (flash.js), each with the font that stands in.
const Face faces[] = {
    {QLatin1String("arial.ttf"), QLatin1String("Arial"), false,
     QLatin1String("LiberationSans-Regular.ttf")},
    {QLatin1String("arial-bold.ttf"), QLatin1String("Arial"), true,
     QLatin1String("LiberationSans-Bold.ttf")},
    {QLatin1String("times.ttf"), QLatin1String("Times New Roman"), false,
     QLatin1String("LiberationSerif-Regular.ttf")},
    {QLatin1String("times-bold.ttf"), QLatin1String("Times New Roman"), true,
     QLatin1String("LiberationSerif-Bold.ttf")},
    {QLatin1String("courier.ttf"), QLatin1String("Courier New"), false,
     QLatin1String("LiberationMono-Regular.ttf")},
    {QLatin1String("courier-bold.ttf"), QLatin1String("Courier New"), true,
     QLatin1String("LiberationMono-Bold.ttf")},
};

} // namespace

QString DeviceFonts::folderPath()
{
    return QStringLiteral(ZERAN_PROGRAM_FOLDER "fonts/");
}

QByteArray DeviceFonts::fontNamed(const QString &name)
{
    static QHash<QString, QByteArray> renamed;
    const auto known = renamed.constFind(name);
    if (known != renamed.cend())
        return *known;
    for (const Face &face : faces) {
        if (name != face.served)
            continue;
        QFile file(systemFile(face.file));
        const QByteArray font = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        return renamed[name] = FontFamilyName::renamed(font, face.family, face.bold);
    }
    return {};
}

QString DeviceFonts::systemFile(const QString &fileName)
{
    // Debian's fonts-liberation2, or the older fonts-liberation.
    for (const QString &folder : {QStringLiteral("fonts/truetype/liberation2/"),
                                  QStringLiteral("fonts/truetype/liberation/")}) {
        const QString path =
            QStandardPaths::locate(QStandardPaths::GenericDataLocation, folder + fileName);
        if (!path.isEmpty())
            return path;
    }
    return {};
}
