#include "navigation/pane/flash/DeviceFonts.h"

#include "navigation/pane/flash/FontFamilyName.h"

#include <QFile>
#include <QHash>
#include <QStandardPaths>

#include <algorithm>
#include <string_view>

namespace {

struct Face
{
    std::string_view name; // served as <name>.ttf
    std::string_view family;
    bool bold;
    std::string_view file;
};

// Each font the layer's Flash part asks for, with the system's font that stands in.
constexpr Face faces[] = {
    {"arial", "Arial", false, "LiberationSans-Regular.ttf"},
    {"arial-bold", "Arial", true, "LiberationSans-Bold.ttf"},
    {"times", "Times New Roman", false, "LiberationSerif-Regular.ttf"},
    {"times-bold", "Times New Roman", true, "LiberationSerif-Bold.ttf"},
    {"courier", "Courier New", false, "LiberationMono-Regular.ttf"},
    {"courier-bold", "Courier New", true, "LiberationMono-Bold.ttf"},
};

// The build names the fonts once, for the layer's script and for this table
// (ZERAN_DEVICE_FONTS, with ',' between): the table holds those names, in that order.
constexpr bool holdsExactly(std::string_view names)
{
    for (const Face &face : faces) {
        const std::string_view name = names.substr(0, names.find(','));
        if (name != face.name)
            return false;
        names.remove_prefix(std::min(names.size(), name.size() + 1));
    }
    return names.empty();
}
static_assert(holdsExactly(ZERAN_DEVICE_FONTS), "the fonts differ from the build's list");

QString fromLatin1(std::string_view latin1)
{
    return QLatin1String(latin1.data(), qsizetype(latin1.size()));
}

QString servedName(const Face &face)
{
    return fromLatin1(face.name) + QStringLiteral(".ttf");
}

} // namespace

QString DeviceFonts::folderPath()
{
    return QStringLiteral(ZERAN_PROGRAM_FOLDER "fonts/");
}

QStringList DeviceFonts::servedNames()
{
    QStringList names;
    for (const Face &face : faces)
        names << servedName(face);
    return names;
}

QByteArray DeviceFonts::fontNamed(const QString &name)
{
    static QHash<QString, QByteArray> renamed;
    const auto known = renamed.constFind(name);
    if (known != renamed.cend())
        return *known;
    for (const Face &face : faces) {
        if (name != servedName(face))
            continue;
        QFile file(systemFile(fromLatin1(face.file)));
        const QByteArray font = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        return renamed[name] = FontFamilyName::renamed(font, fromLatin1(face.family), face.bold);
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
