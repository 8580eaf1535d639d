#include "navigation/pane/services/WindowsFonts.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace {

// Debian's fonts-wine, as both releases lay it out.
const QString wineFolder = QStringLiteral("/usr/share/wine/fonts/");

struct WineFont
{
    QString family;
    QStringList files;
};

// Only the outline fonts: Wine's "MS Sans Serif" is a bitmap the engine cannot use.
const QList<WineFont> &wineFonts()
{
    static const QList<WineFont> fonts = {
        {QStringLiteral("Tahoma"), {QStringLiteral("tahoma.ttf"), QStringLiteral("tahomabd.ttf")}},
        {QStringLiteral("Symbol"), {QStringLiteral("symbol.ttf")}},
        {QStringLiteral("Wingdings"), {QStringLiteral("wingding.ttf")}},
        {QStringLiteral("Webdings"), {QStringLiteral("webdings.ttf")}},
    };
    return fonts;
}

struct PatternDeleter
{
    void operator()(FcPattern *pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetDeleter
{
    void operator()(FcFontSet *set) const { FcFontSetDestroy(set); }
};
struct ObjectSetDeleter
{
    void operator()(FcObjectSet *set) const { FcObjectSetDestroy(set); }
};

const FcChar8 *text(const QByteArray &bytes)
{
    return reinterpret_cast<const FcChar8 *>(bytes.constData());
}

} // namespace

const QList<WindowsFonts::StandIn> &WindowsFonts::standIns()
{
    // Metric-compatible fonts where Debian has them (Carlito, Caladea), otherwise the nearest in
    // build and width; Wine's fonts stand for themselves, these only where Wine's are missing.
    static const QList<StandIn> table = {
        {QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("Tahoma"),
         {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("MS Sans Serif"), {QStringLiteral("Liberation Sans")}},
        {QStringLiteral("Microsoft Sans Serif"), {QStringLiteral("Liberation Sans")}},
        {QStringLiteral("Trebuchet MS"),
         {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("Segoe UI"), {QStringLiteral("Open Sans"), QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("Lucida Sans Unicode"), {QStringLiteral("DejaVu Sans")}},
        // Comic Neue, the one font of its kind in Debian, has no Cyrillic letters.
        {QStringLiteral("Comic Sans MS"), {QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("Impact"),
         {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")},
         true},
        {QStringLiteral("Calibri"), {QStringLiteral("Carlito"), QStringLiteral("Liberation Sans")}},
        {QStringLiteral("Cambria"),
         {QStringLiteral("Caladea"), QStringLiteral("Liberation Serif")}},
        {QStringLiteral("Georgia"), {QStringLiteral("DejaVu Serif")}},
        {QStringLiteral("Palatino Linotype"),
         {QStringLiteral("P052"), QStringLiteral("Liberation Serif")}},
        {QStringLiteral("Book Antiqua"),
         {QStringLiteral("P052"), QStringLiteral("Liberation Serif")}},
        {QStringLiteral("Palatino"), {QStringLiteral("P052"), QStringLiteral("Liberation Serif")}},
        {QStringLiteral("Lucida Console"), {QStringLiteral("DejaVu Sans Mono")}},
        {QStringLiteral("Symbol"), {QStringLiteral("Standard Symbols PS")}},
    };
    return table;
}

void WindowsFonts::giveToEngine()
{
    giveTo(FcConfigGetCurrent());
}

void WindowsFonts::giveTo(FcConfig *config)
{
    if (!config)
        return;
    // A rescan would load the configuration afresh from its files, without what is added here.
    FcConfigSetRescanInterval(config, 0);
    addWineFonts(config);
    const QByteArray configuration =
        rules([config](const QString &family) { return hasFamily(config, family); });
    FcConfigParseAndLoadFromMemory(config, text(configuration), FcTrue);
}

QByteArray WindowsFonts::rules(const std::function<bool(const QString &family)> &hasFamily)
{
    QByteArray configuration = "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM "
                               "\"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n";
    for (const StandIn &standIn : standIns()) {
        if (hasFamily(standIn.windows))
            continue;
        const auto found = std::find_if(standIn.debian.cbegin(), standIn.debian.cend(), hasFamily);
        if (found == standIn.debian.cend())
            continue;
        // The first family asked for: what the engine asks for alone.
        configuration += "<match target=\"pattern\"><test qual=\"first\" name=\"family\" "
                         "ignore-blanks=\"true\"><string>" +
                         standIn.windows.toHtmlEscaped().toUtf8() +
                         "</string></test><edit name=\"family\" mode=\"prepend\" "
                         "binding=\"same\"><string>" +
                         found->toHtmlEscaped().toUtf8() + "</string></edit>";
        if (standIn.bold)
            configuration += "<edit name=\"weight\" mode=\"assign\"><const>bold</const></edit>";
        configuration += "</match>\n";
    }
    return configuration + "</fontconfig>\n";
}

bool WindowsFonts::hasFamily(FcConfig *config, const QString &family)
{
    // Listed fonts are the ones installed, no aliases; a font counts that has the name among
    // its families.
    const QByteArray name = family.toUtf8();
    const std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, text(name));
    const std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
        FcObjectSetBuild(FC_FAMILY, nullptr));
    const std::unique_ptr<FcFontSet, FontSetDeleter> fonts(
        FcFontList(config, pattern.get(), objects.get()));
    if (!fonts)
        return false;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8 *listed = nullptr;
        for (int id = 0;
             FcPatternGetString(fonts->fonts[i], FC_FAMILY, id, &listed) == FcResultMatch; ++id) {
            if (QString::fromUtf8(reinterpret_cast<const char *>(listed))
                    .compare(family, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

void WindowsFonts::addWineFonts(FcConfig *config)
{
    // Each file on its own: a folder of fonts would be cached on disk.
    for (const WineFont &font : wineFonts()) {
        if (hasFamily(config, font.family))
            continue;
        for (const QString &file : font.files) {
            const QByteArray path = QFile::encodeName(wineFolder + file);
            if (QFileInfo::exists(wineFolder + file))
                FcConfigAppFontAddFile(config, text(path));
        }
    }
}
