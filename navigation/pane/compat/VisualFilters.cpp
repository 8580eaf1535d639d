#include "navigation/pane/compat/VisualFilters.h"

#include "navigation/pane/compat/TextScan.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

// One filter of an old filter value: its short name in lower case ("glow" for
// "progid:DXImageTransform.Microsoft.Glow") and its parameters, names in lower case.
struct OldFilter
{
    QString name;
    bool progid = false;
    QHash<QString, QString> params;
};

// What draws the filters: CSS filter functions and transform functions, in the value's order.
struct Drawing
{
    QStringList filters;
    QStringList transforms;
};

QString unquoted(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.size() >= 2 && (trimmed.front() == u'"' || trimmed.front() == u'\'') &&
        trimmed.back() == trimmed.front())
        return trimmed.sliced(1, trimmed.size() - 2).toString();
    return trimmed.toString();
}

// "key=value, key=value": false when a part is no such pair, as in a value of today's CSS.
bool readParams(QStringView text, OldFilter &filter)
{
    for (const QStringView part : text.split(u',')) {
        if (part.trimmed().isEmpty())
            continue;
        const qsizetype equals = part.indexOf(u'=');
        if (equals <= 0)
            return false;
        const QString key = part.first(equals).trimmed().toString().toLower();
        if (key.isEmpty())
            return false;
        filter.params.insert(key, unquoted(part.sliced(equals + 1)));
    }
    return true;
}

std::optional<QList<OldFilter>> parse(QStringView value)
{
    QList<OldFilter> filters;
    qsizetype at = 0;
    const auto skipSeparators = [&] {
        while (at < value.size() && (TextScan::isSpace(value.at(at)) || value.at(at) == u','))
            ++at;
    };
    for (skipSeparators(); at < value.size(); skipSeparators()) {
        OldFilter filter;
        filter.progid = TextScan::hasAt(value, at, QLatin1String("progid:"));
        if (filter.progid)
            at += 7;
        const qsizetype nameStart = at;
        while (at < value.size() &&
               (TextScan::isWordCharacter(value.at(at)) || value.at(at) == u'.'))
            ++at;
        if (at == nameStart || !TextScan::isLetter(value.at(nameStart)))
            return std::nullopt;
        filter.name = value.sliced(nameStart, at - nameStart).toString().toLower();
        filter.name = filter.name.sliced(filter.name.lastIndexOf(u'.') + 1);
        at = TextScan::skipSpace(value, at);
        if (at < value.size() && value.at(at) == u'(') {
            const qsizetype close = value.indexOf(u')', at + 1);
            if (close < 0 || !readParams(value.sliced(at + 1, close - at - 1), filter))
                return std::nullopt;
            at = close + 1;
        }
        filters.append(filter);
    }
    return filters;
}

double number(const OldFilter &filter, const char *key, double fallback)
{
    bool ok = false;
    const QString text = filter.params.value(QLatin1String(key));
    qsizetype end = 0;
    while (end < text.size() && (TextScan::isDigit(text.at(end)) || text.at(end) == u'.' ||
                                 (end == 0 && text.at(end) == u'-')))
        ++end;
    const double value = text.first(end).toDouble(&ok);
    return ok && std::isfinite(value) ? value : fallback;
}

bool isOn(const OldFilter &filter, const char *key)
{
    const QString text = filter.params.value(QLatin1String(key)).trimmed().toLower();
    return text == QLatin1String("1") || text == QLatin1String("true");
}

bool isEnabled(const OldFilter &filter)
{
    const QString text = filter.params.value(QStringLiteral("enabled")).trimmed().toLower();
    return text != QLatin1String("0") && text != QLatin1String("false");
}

QString pixels(double value)
{
    return QString::number(value, 'g', 4) + QLatin1String("px");
}

// The sixteen colours of HTML by name, as filters of that time named them.
const QHash<QString, QString> &namedColours()
{
    static const QHash<QString, QString> colours{
        {QStringLiteral("black"), QStringLiteral("#000000")},
        {QStringLiteral("silver"), QStringLiteral("#c0c0c0")},
        {QStringLiteral("gray"), QStringLiteral("#808080")},
        {QStringLiteral("white"), QStringLiteral("#ffffff")},
        {QStringLiteral("maroon"), QStringLiteral("#800000")},
        {QStringLiteral("red"), QStringLiteral("#ff0000")},
        {QStringLiteral("purple"), QStringLiteral("#800080")},
        {QStringLiteral("fuchsia"), QStringLiteral("#ff00ff")},
        {QStringLiteral("green"), QStringLiteral("#008000")},
        {QStringLiteral("lime"), QStringLiteral("#00ff00")},
        {QStringLiteral("olive"), QStringLiteral("#808000")},
        {QStringLiteral("yellow"), QStringLiteral("#ffff00")},
        {QStringLiteral("navy"), QStringLiteral("#000080")},
        {QStringLiteral("blue"), QStringLiteral("#0000ff")},
        {QStringLiteral("teal"), QStringLiteral("#008080")},
        {QStringLiteral("aqua"), QStringLiteral("#00ffff")},
    };
    return colours;
}

bool isHexColour(const QString &text, qsizetype digits)
{
    if (text.size() != digits + 1 || !text.startsWith(u'#'))
        return false;
    return std::all_of(text.begin() + 1, text.end(), [](QChar c) {
        return TextScan::isDigit(c) || (c.toLower() >= u'a' && c.toLower() <= u'f');
    });
}

struct Colour
{
    QString rgb; // "#rrggbb"
    double opacity = 1;
};

// An old colour: "#AARRGGBB" with its opacity first, "#RRGGBB", "#RGB" or a name.
std::optional<Colour> colourOf(const QString &raw)
{
    const QString text = raw.trimmed().toLower();
    if (isHexColour(text, 8))
        return Colour{u'#' + text.sliced(3), text.sliced(1, 2).toInt(nullptr, 16) / 255.0};
    if (isHexColour(text, 6))
        return Colour{text};
    if (isHexColour(text, 3))
        return Colour{
            QStringLiteral("#%1%1%2%2%3%3").arg(text.at(1)).arg(text.at(2)).arg(text.at(3))};
    if (namedColours().contains(text))
        return Colour{namedColours().value(text)};
    return std::nullopt;
}

Colour colourParam(const OldFilter &filter, const char *key, QLatin1String fallback)
{
    return colourOf(filter.params.value(QLatin1String(key))).value_or(Colour{fallback});
}

QString css(const Colour &colour)
{
    if (colour.opacity >= 1)
        return colour.rgb;
    const auto channel = [&](int index) {
        return colour.rgb.sliced(1 + 2 * index, 2).toInt(nullptr, 16);
    };
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(channel(0))
        .arg(channel(1))
        .arg(channel(2))
        .arg(QString::number(colour.opacity, 'g', 3));
}

// An SVG filter of the primitives, as a CSS filter function that carries it in its URL.
QString svgFilter(const QString &primitives)
{
    const QString svg = QLatin1String("<svg xmlns='http://www.w3.org/2000/svg'><filter id='f' "
                                      "color-interpolation-filters='sRGB' x='0' y='0' "
                                      "width='1' height='1'>") +
                        primitives + QLatin1String("</filter></svg>");
    QString encoded;
    for (const QChar c : svg) {
        if (c == u'#')
            encoded += QLatin1String("%23");
        else if (c == u'<')
            encoded += QLatin1String("%3C");
        else if (c == u'>')
            encoded += QLatin1String("%3E");
        else if (c == u'%')
            encoded += QLatin1String("%25");
        else
            encoded += c;
    }
    return QLatin1String("url(\"data:image/svg+xml,") + encoded + QLatin1String("#f\")");
}

// Grey from the complement of the mean of red and green, as the old engine's xray drew.
QString xray()
{
    return svgFilter(QStringLiteral("<feColorMatrix values='-.5 -.5 0 0 1 -.5 -.5 0 0 1 "
                                    "-.5 -.5 0 0 1 0 0 0 1 0'/>"));
}

// The colour where the content is transparent, nothing where it is not. (A flood of the colour
// cut by the content draws nothing in today's engine; the content's alpha turned round does.)
QString mask(const Colour &colour)
{
    QString rows;
    for (int channel = 0; channel < 3; ++channel) {
        const int value = colour.rgb.sliced(1 + 2 * channel, 2).toInt(nullptr, 16);
        rows += QStringLiteral("0 0 0 0 %1 ").arg(QString::number(value / 255.0, 'g', 3));
    }
    const QString opacity = QString::number(colour.opacity, 'g', 3);
    return svgFilter(QStringLiteral("<feColorMatrix in='SourceAlpha' values='%1 0 0 0 -%2 %2'/>")
                         .arg(rows, opacity));
}

// Transparent where the content has exactly the colour: each channel is 1 where it equals the
// key (the product of two steep ramps that meet there), and the content is kept where not all
// three are.
QString chroma(const Colour &colour)
{
    QString down;
    QString up;
    for (int channel = 0; channel < 3; ++channel) {
        const int value = colour.rgb.sliced(1 + 2 * channel, 2).toInt(nullptr, 16);
        const QLatin1String function[] = {QLatin1String("feFuncR"), QLatin1String("feFuncG"),
                                          QLatin1String("feFuncB")};
        down += QStringLiteral("<%1 type='linear' slope='-255' intercept='%2'/>")
                    .arg(function[channel])
                    .arg(value + 1);
        up += QStringLiteral("<%1 type='linear' slope='255' intercept='%2'/>")
                  .arg(function[channel])
                  .arg(1 - value);
    }
    return svgFilter(
        QLatin1String("<feComponentTransfer result='down'>") + down +
        QLatin1String("</feComponentTransfer><feComponentTransfer in='SourceGraphic' "
                      "result='up'>") +
        up +
        QLatin1String("</feComponentTransfer><feComposite in='down' in2='up' "
                      "operator='arithmetic' k1='1' result='same'/><feColorMatrix in='same' "
                      "values='0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 -1 -1 -1 0 3' result='kept'/>"
                      "<feComposite in='SourceGraphic' in2='kept' operator='in'/>"));
}

QString dropShadow(double x, double y, double blur, const QString &colour)
{
    return QStringLiteral("drop-shadow(%1 %2 %3 %4)")
        .arg(pixels(x), pixels(y), pixels(blur), colour);
}

void drawBasicImage(const OldFilter &filter, Drawing &drawing)
{
    const int quarterTurns = int(number(filter, "rotation", 0));
    if (quarterTurns >= 1 && quarterTurns <= 3)
        drawing.transforms += QStringLiteral("rotate(%1deg)").arg(90 * quarterTurns);
    if (isOn(filter, "mirror"))
        drawing.transforms += QStringLiteral("scaleX(-1)");
    if (isOn(filter, "grayscale"))
        drawing.filters += QStringLiteral("grayscale(1)");
    if (isOn(filter, "xray"))
        drawing.filters += xray();
    if (isOn(filter, "invert"))
        drawing.filters += QStringLiteral("invert(1)");
    if (isOn(filter, "mask"))
        drawing.filters += mask(colourParam(filter, "maskcolor", QLatin1String("#000000")));
}

void draw(const OldFilter &filter, Drawing &drawing)
{
    const QString &name = filter.name;
    if (name == QLatin1String("gray")) {
        drawing.filters += QStringLiteral("grayscale(1)");
    } else if (name == QLatin1String("invert")) {
        drawing.filters += QStringLiteral("invert(1)");
    } else if (name == QLatin1String("xray")) {
        drawing.filters += xray();
    } else if (name == QLatin1String("fliph")) {
        drawing.transforms += QStringLiteral("scaleX(-1)");
    } else if (name == QLatin1String("flipv")) {
        drawing.transforms += QStringLiteral("scaleY(-1)");
    } else if (name == QLatin1String("basicimage")) {
        drawBasicImage(filter, drawing);
    } else if (name == QLatin1String("blur") || name == QLatin1String("motionblur")) {
        // The first blur smeared the content along a direction; a blur of half its length
        // stands for it.
        const double radius = filter.params.contains(QStringLiteral("pixelradius")) ||
                                      (filter.progid && name == QLatin1String("blur"))
                                  ? number(filter, "pixelradius", 2)
                                  : number(filter, "strength", 5) / 2;
        drawing.filters += QStringLiteral("blur(%1)").arg(pixels(radius));
    } else if (name == QLatin1String("glow")) {
        drawing.filters += dropShadow(0, 0, number(filter, "strength", 5),
                                      css(colourParam(filter, "color", QLatin1String("#ff0000"))));
    } else if (name == QLatin1String("shadow")) {
        const double degrees = number(filter, "direction", 225) * std::numbers::pi / 180;
        const double length = number(filter, "strength", 1);
        drawing.filters += dropShadow(std::round(std::sin(degrees) * length),
                                      std::round(-std::cos(degrees) * length), 0,
                                      css(colourParam(filter, "color", QLatin1String("#000000"))));
    } else if (name == QLatin1String("dropshadow")) {
        drawing.filters += dropShadow(number(filter, "offx", 5), number(filter, "offy", 5), 0,
                                      css(colourParam(filter, "color", QLatin1String("#404040"))));
    } else if (name == QLatin1String("mask") || name == QLatin1String("maskfilter")) {
        drawing.filters += mask(colourParam(filter, "color", QLatin1String("#000000")));
    } else if (name == QLatin1String("chroma")) {
        drawing.filters += chroma(colourParam(filter, "color", QLatin1String("#0000ff")));
    }
}

// Whether the value names any filter drawn here: most old values are alpha alone, which are
// then left without reading them further.
bool namesAVisualFilter(QStringView value)
{
    static const QLatin1String names[] = {QLatin1String("gray"),   QLatin1String("invert"),
                                          QLatin1String("xray"),   QLatin1String("flip"),
                                          QLatin1String("blur"),   QLatin1String("shadow"),
                                          QLatin1String("glow"),   QLatin1String("mask"),
                                          QLatin1String("chroma"), QLatin1String("basicimage")};
    return std::any_of(std::begin(names), std::end(names),
                       [&](QLatin1String name) { return TextScan::find(value, name, 0) >= 0; });
}

} // namespace

QString VisualFilters::declarationsFor(QStringView value)
{
    if (!namesAVisualFilter(value))
        return {};
    const std::optional<QList<OldFilter>> filters = parse(value);
    if (!filters)
        return {};
    Drawing drawing;
    for (const OldFilter &filter : *filters) {
        if (isEnabled(filter))
            draw(filter, drawing);
    }
    QString declarations;
    if (!drawing.filters.isEmpty())
        declarations += QLatin1String(";filter:") + drawing.filters.join(u' ');
    if (!drawing.transforms.isEmpty())
        declarations += QLatin1String(";transform:") + drawing.transforms.join(u' ');
    return declarations;
}
