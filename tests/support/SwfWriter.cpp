#include "support/SwfWriter.h"

#include <QStringEncoder>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int twips = 20;

enum Tag {
    EndTag = 0,
    ShowFrameTag = 1,
    DefineShapeTag = 2,
    SetBackgroundColorTag = 9,
    DoActionTag = 12,
    SoundStreamHeadTag = 18,
    SoundStreamBlockTag = 19,
    PlaceObject2Tag = 26,
    RemoveObject2Tag = 28,
    DefineEditTextTag = 37,
    DefineButton2Tag = 34,
    DefineFont2Tag = 48,
};

// Samples of streamed sound a frame: 5512 a second.
constexpr int soundRate = 5512;

void append16(QByteArray &bytes, int value)
{
    char little[2];
    qToLittleEndian(quint16(value), little);
    bytes.append(little, 2);
}

void append32(QByteArray &bytes, quint32 value)
{
    char little[4];
    qToLittleEndian(value, little);
    bytes.append(little, 4);
}

// The format's bit fields, written most significant bit first and padded to a whole byte.
class Bits
{
public:
    void unsignedValue(quint32 value, int count)
    {
        for (int bit = count - 1; bit >= 0; --bit)
            m_bits.push_back((value >> bit) & 1);
    }
    void signedValue(qint32 value, int count)
    {
        unsignedValue(quint32(value) & ((1u << count) - 1), count);
    }
    QByteArray bytes() const
    {
        QByteArray bytes((qsizetype(m_bits.size()) + 7) / 8, '\0');
        for (std::size_t at = 0; at < m_bits.size(); ++at) {
            if (m_bits[at])
                bytes[qsizetype(at / 8)] = char(bytes[qsizetype(at / 8)] | (0x80 >> (at % 8)));
        }
        return bytes;
    }

private:
    std::vector<bool> m_bits;
};

// The fewest bits that hold each of the values as a signed number.
int signedBits(std::initializer_list<qint32> values)
{
    int count = 1;
    for (const qint32 value : values) {
        while (value < -(1 << (count - 1)) || value >= (1 << (count - 1)))
            ++count;
    }
    return count;
}

QByteArray rectangleRecord(qint32 left, qint32 right, qint32 top, qint32 bottom)
{
    const int count = signedBits({left, right, top, bottom});
    Bits bits;
    bits.unsignedValue(quint32(count), 5);
    for (const qint32 value : {left, right, top, bottom})
        bits.signedValue(value, count);
    return bits.bytes();
}

void appendColour(QByteArray &bytes, const QColor &colour)
{
    bytes.append(char(colour.red())).append(char(colour.green())).append(char(colour.blue()));
}

// A straight edge of a shape, as the format's shape records write one.
void straightEdge(Bits &bits, qint32 dx, qint32 dy)
{
    bits.unsignedValue(1, 1); // an edge
    bits.unsignedValue(1, 1); // a straight one
    const int count = std::max(2, signedBits({dx, dy}));
    bits.unsignedValue(quint32(count - 2), 4);
    const bool general = dx != 0 && dy != 0;
    bits.unsignedValue(general, 1);
    if (general) {
        bits.signedValue(dx, count);
        bits.signedValue(dy, count);
        return;
    }
    const bool vertical = dx == 0;
    bits.unsignedValue(vertical, 1);
    bits.signedValue(vertical ? dy : dx, count);
}

} // namespace

SwfWriter::SwfWriter(int width, int height, int framesPerSecond, int version)
    : m_width(width), m_height(height), m_framesPerSecond(framesPerSecond), m_version(version)
{}

void SwfWriter::tag(int code, const QByteArray &body)
{
    if (body.size() < 63) {
        append16(m_tags, (code << 6) | int(body.size()));
    } else {
        append16(m_tags, (code << 6) | 63);
        append32(m_tags, quint32(body.size()));
    }
    m_tags += body;
}

QByteArray SwfWriter::encoded(const QString &text) const
{
    if (m_version >= 6)
        return text.toUtf8();
    QStringEncoder windows1251("windows-1251");
    return windows1251.encode(text);
}

SwfWriter &SwfWriter::background(const QColor &colour)
{
    QByteArray body;
    appendColour(body, colour);
    tag(SetBackgroundColorTag, body);
    return *this;
}

int SwfWriter::rectangle(const QColor &colour, const QRect &area)
{
    QByteArray solid(1, char(0x00));
    appendColour(solid, colour);
    return rectangleFilled(solid, area);
}

int SwfWriter::gradientRectangle(const QColor &colour, const QRect &area)
{
    QByteArray gradient(1, char(0x10)); // a linear gradient
    gradient.append(char(0));           // its square as it is: no scale, turn or move
    gradient.append(char(2));           // padded, in RGB, two colours
    for (const int ratio : {0, 255}) {
        gradient.append(char(ratio));
        appendColour(gradient, colour);
    }
    return rectangleFilled(gradient, area);
}

int SwfWriter::rectangleFilled(const QByteArray &fillStyle, const QRect &area)
{
    const QRect shape = area.isNull() ? QRect(0, 0, m_width, m_height) : area;
    const qint32 left = shape.x() * twips;
    const qint32 top = shape.y() * twips;
    const qint32 width = shape.width() * twips;
    const qint32 height = shape.height() * twips;
    const int character = m_nextCharacter++;
    QByteArray body;
    append16(body, character);
    body += rectangleRecord(left, left + width, top, top + height);
    body.append(char(1)).append(fillStyle); // one fill style
    body.append(char(0));                   // no line styles
    Bits bits;
    bits.unsignedValue(1, 4); // fill style index bits
    bits.unsignedValue(0, 4); // line style index bits
    // Move to the corner with the fill on the right of the edges.
    bits.unsignedValue(0, 1);
    bits.unsignedValue(0b00101, 5);
    const int moveBits = signedBits({left, top});
    bits.unsignedValue(quint32(moveBits), 5);
    bits.signedValue(left, moveBits);
    bits.signedValue(top, moveBits);
    bits.unsignedValue(1, 1);
    straightEdge(bits, width, 0);
    straightEdge(bits, 0, height);
    straightEdge(bits, -width, 0);
    straightEdge(bits, 0, -height);
    bits.unsignedValue(0, 6); // end of the shape
    tag(DefineShapeTag, body + bits.bytes());
    return character;
}

int SwfWriter::deviceText(const QString &font, const QString &text, int pixelSize)
{
    // A font without outlines: the player draws its text in its own font of that name.
    const int fontCharacter = m_nextCharacter++;
    const QByteArray fontName = encoded(font);
    QByteArray fontBody;
    append16(fontBody, fontCharacter);
    fontBody.append(char(0)).append(char(0)); // no flags, no language
    fontBody.append(char(fontName.size())).append(fontName);
    append16(fontBody, 0); // no glyphs
    append16(fontBody, 0); // the code table's offset
    tag(DefineFont2Tag, fontBody);

    const int character = m_nextCharacter++;
    QByteArray body;
    append16(body, character);
    body += rectangleRecord(0, m_width * twips, 0, m_height * twips);
    // Has text, read only, has a colour and a font; no selection.
    body.append(char(0x80 | 0x08 | 0x04 | 0x01)).append(char(0x10));
    append16(body, fontCharacter);
    append16(body, pixelSize * twips);
    body.append(char(0)).append(char(0)).append(char(0)).append(char(0xFF));
    body.append('\0'); // no variable
    body.append(encoded(text)).append('\0');
    tag(DefineEditTextTag, body);
    return character;
}

int SwfWriter::button(int character, const SwfActions &onRelease)
{
    const int button = m_nextCharacter++;
    QByteArray body;
    append16(body, button);
    body.append('\0'); // no flags
    // One record, its end, and then the actions: the offset counts from its own first byte.
    append16(body, 2 + 7 + 1);
    body.append(char(0x0F)); // hit test, down, over and up
    append16(body, character);
    append16(body, 1);                    // depth
    body.append('\0');                    // no matrix
    body.append('\0');                    // no colour transform
    body.append('\0');                    // end of the records
    append16(body, 0);                    // the last condition
    body.append(char(0x08)).append('\0'); // released over the button
    body += onRelease.bytes();
    body.append('\0');
    tag(DefineButton2Tag, body);
    return button;
}

SwfWriter &SwfWriter::place(int depth, int character)
{
    QByteArray body;
    body.append(char(0x02)); // a character
    append16(body, depth);
    append16(body, character);
    tag(PlaceObject2Tag, body);
    return *this;
}

SwfWriter &SwfWriter::paint(int depth, const QColor &colour)
{
    QByteArray body;
    body.append(char(0x08 | 0x01)); // a colour transform for what the depth holds
    append16(body, depth);
    // Its own colours multiplied by nothing, the colour added: 8.8 fixed point.
    const int opaque = 256;
    Bits bits;
    bits.unsignedValue(1, 1); // additions
    bits.unsignedValue(1, 1); // multiplications
    const int count = signedBits({opaque});
    bits.unsignedValue(quint32(count), 4);
    for (const int factor : {0, 0, 0, opaque})
        bits.signedValue(factor, count);
    for (const int addition : {colour.red(), colour.green(), colour.blue(), 0})
        bits.signedValue(addition, count);
    tag(PlaceObject2Tag, body + bits.bytes());
    return *this;
}

SwfWriter &SwfWriter::remove(int depth)
{
    QByteArray body;
    append16(body, depth);
    tag(RemoveObject2Tag, body);
    return *this;
}

SwfWriter &SwfWriter::streamSound()
{
    Bits bits;
    bits.unsignedValue(0, 4); // reserved
    bits.unsignedValue(0, 2); // played at 5.5 kHz
    bits.unsignedValue(0, 1); // 8 bits
    bits.unsignedValue(0, 1); // mono
    bits.unsignedValue(3, 4); // uncompressed, little-endian
    bits.unsignedValue(0, 2); // streamed at 5.5 kHz
    bits.unsignedValue(0, 1);
    bits.unsignedValue(0, 1);
    QByteArray body = bits.bytes();
    append16(body, soundRate / m_framesPerSecond);
    tag(SoundStreamHeadTag, body);
    m_streaming = true;
    return *this;
}

void SwfWriter::appendStreamBlock()
{
    // A quiet tone.
    QByteArray samples(soundRate / m_framesPerSecond, '\0');
    for (qsizetype at = 0; at < samples.size(); ++at)
        samples[at] = char(128 + int(std::lround(20 * std::sin(double(at) * 0.25))));
    tag(SoundStreamBlockTag, samples);
}

SwfWriter &SwfWriter::actions(const SwfActions &actions)
{
    tag(DoActionTag, actions.bytes() + QByteArray(1, '\0'));
    return *this;
}

SwfWriter &SwfWriter::showFrame()
{
    if (m_streaming)
        appendStreamBlock();
    return showSilentFrame();
}

SwfWriter &SwfWriter::showSilentFrame()
{
    tag(ShowFrameTag, {});
    ++m_frames;
    return *this;
}

QByteArray SwfWriter::movie() const
{
    QByteArray body = rectangleRecord(0, m_width * twips, 0, m_height * twips);
    body.append(char(0)).append(char(m_framesPerSecond)); // frames a second, 8.8 fixed point
    append16(body, m_frames);
    body += m_tags;
    append16(body, EndTag << 6);
    QByteArray movie("FWS");
    movie.append(char(m_version));
    append32(movie, quint32(8 + body.size()));
    return movie + body;
}

SwfActions SwfActions::of(const QByteArray &bytes, int version)
{
    SwfActions actions(version);
    actions.m_bytes = bytes;
    return actions;
}

SwfActions &SwfActions::action(int code, const QByteArray &payload)
{
    m_bytes.append(char(code));
    if (code >= 0x80) {
        append16(m_bytes, int(payload.size()));
        m_bytes += payload;
    }
    return *this;
}

QByteArray SwfActions::string(const QString &text) const
{
    if (m_version >= 6)
        return text.toUtf8() + QByteArray(1, '\0');
    QStringEncoder windows1251("windows-1251");
    return QByteArray(windows1251.encode(text)) + QByteArray(1, '\0');
}

SwfActions &SwfActions::push(const QString &text)
{
    return action(0x96, QByteArray(1, '\0') + string(text));
}

SwfActions &SwfActions::push(double number)
{
    // Type 6: a double, its two 32-bit halves high first, each little-endian.
    QByteArray payload(1, '\x06');
    quint64 bits;
    std::memcpy(&bits, &number, sizeof bits);
    append32(payload, quint32(bits >> 32));
    append32(payload, quint32(bits));
    return action(0x96, payload);
}

SwfActions &SwfActions::pushUndefined()
{
    return action(0x96, QByteArray(1, '\x03'));
}

SwfActions &SwfActions::getVariable(const QString &name)
{
    return push(name).action(0x1C);
}

SwfActions &SwfActions::setVariable(const QString &name)
{
    // The name goes below the value.
    push(name);
    return action(0x4D).action(0x1D); // swap, set
}

SwfActions &SwfActions::setVariable(const QString &name, const QString &value)
{
    return push(name).push(value).action(0x1D);
}

SwfActions &SwfActions::getUrl(const QString &url, const QString &target)
{
    return action(0x83, string(url) + string(target));
}

SwfActions &SwfActions::getUrl2(bool loadVariables, bool loadTargetSprite)
{
    const char flags = char((loadVariables ? 0x80 : 0) | (loadTargetSprite ? 0x40 : 0));
    return action(0x9A, QByteArray(1, flags));
}

SwfActions &SwfActions::add()
{
    return action(0x47);
}

SwfActions &SwfActions::equals()
{
    return action(0x49);
}

SwfActions &SwfActions::logicalNot()
{
    return action(0x12);
}

SwfActions &SwfActions::callMethod()
{
    return action(0x52);
}

SwfActions &SwfActions::newObject()
{
    return action(0x40);
}

SwfActions &SwfActions::getMember()
{
    return action(0x4E);
}

SwfActions &SwfActions::setMember()
{
    return action(0x4F);
}

SwfActions &SwfActions::pop()
{
    return action(0x17);
}

SwfActions &SwfActions::stop()
{
    return action(0x07);
}

SwfActions &SwfActions::play()
{
    return action(0x06);
}

SwfActions &SwfActions::gotoFrame(int frame)
{
    QByteArray payload;
    append16(payload, frame);
    return action(0x81, payload);
}

SwfActions &SwfActions::loopWithoutEnd()
{
    // The offset counts from the next action; the jump itself is five bytes long.
    QByteArray offset;
    append16(offset, -5);
    return action(0x99, offset);
}

SwfActions &SwfActions::skipIf(const SwfActions &skipped)
{
    QByteArray offset;
    append16(offset, int(skipped.bytes().size()));
    action(0x9D, offset);
    m_bytes += skipped.bytes();
    return *this;
}

SwfActions &SwfActions::reportTo(const QString &function)
{
    // The value is below; the URL's start goes beneath it, then the two are joined.
    push(QStringLiteral("javascript:") + function + QStringLiteral("('"));
    action(0x4D); // swap
    add();
    push(QStringLiteral("')"));
    add();
    push(QString());
    return getUrl2();
}
