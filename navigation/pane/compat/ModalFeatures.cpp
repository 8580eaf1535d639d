/*
 * Reads a dialog's width and height from a feature string in one scan and holds them within the
 * allowed range. sizeOf splits out names and values, and lengthOf turns a value into pixels or
 * returns the fallback it was given. No input is an error: an empty string gives the default size.
 */
#include "navigation/pane/compat/ModalFeatures.h"

#include "navigation/pane/compat/TextScan.h"

QSize ModalFeatures::sizeOf(const QString &features)
{
    // "name: value" pairs, each value running to ";" or ",", read left to right; what lies
    // between them is skipped.
    const QStringView text(features);
    int width = defaultSize.width();
    int height = defaultSize.height();
    for (qsizetype at = 0; at < text.size();) {
        if (!TextScan::isLetter(text.at(at))) {
            ++at;
            continue;
        }
        qsizetype nameEnd = at;
        while (nameEnd < text.size() && TextScan::isLetter(text.at(nameEnd)))
            ++nameEnd;
        const qsizetype separator = TextScan::skipSpace(text, nameEnd);
        if (separator == text.size() ||
            (text.at(separator) != QLatin1Char(':') && text.at(separator) != QLatin1Char('='))) {
            // Resumes right after the bare word, so that in "resizable dialogWidth:300" the second
            // word is still read as a name.
            at = nameEnd;
            continue;
        }
        const qsizetype value = TextScan::skipSpace(text, separator + 1);
        qsizetype valueEnd = value;
        while (valueEnd < text.size() && text.at(valueEnd) != QLatin1Char(';') &&
               text.at(valueEnd) != QLatin1Char(','))
            ++valueEnd;
        const QStringView name = text.sliced(at, nameEnd - at);
        const QStringView length = text.sliced(value, valueEnd - value);
        // The current width is the fallback, so "dialogWidth:300; dialogWidth:abc" stays at 300,
        // while a later readable value replaces an earlier one.
        if (name.compare(QLatin1String("dialogwidth"), Qt::CaseInsensitive) == 0)
            width = lengthOf(length, width);
        else if (name.compare(QLatin1String("dialogheight"), Qt::CaseInsensitive) == 0)
            height = lengthOf(length, height);
        at = valueEnd;
    }
    // Each side is limited on its own: 50 by 5000 becomes 100 by 4096.
    return QSize(width, height).expandedTo(smallest).boundedTo(largest);
}

int ModalFeatures::lengthOf(QStringView value, int fallback)
{
    // White space, a number with an optional fraction, an optional "px", white space.
    const qsizetype number = TextScan::skipSpace(value, 0);
    qsizetype numberEnd = TextScan::skipDigits(value, number);
    // An empty value or a signed one such as "-5" stops here.
    if (numberEnd == number)
        return fallback;
    if (TextScan::hasAt(value, numberEnd, QLatin1String(".")) &&
        TextScan::skipDigits(value, numberEnd + 1) > numberEnd + 1)
        numberEnd = TextScan::skipDigits(value, numberEnd + 1);
    qsizetype rest = TextScan::skipSpace(value, numberEnd);
    if (TextScan::hasAt(value, rest, QLatin1String("px")))
        rest = TextScan::skipSpace(value, rest + 2);
    // Leftover text rejects the whole value: "30em" is not read as 30, and "12." fails because its
    // point was not consumed.
    if (rest != value.size())
        return fallback;
    // Read no further than the largest size, which also keeps the number within an int.
    return qRound(qMin(value.sliced(number, numberEnd - number).toDouble(), 100000.0));
}
