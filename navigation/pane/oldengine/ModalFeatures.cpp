#include "navigation/pane/oldengine/ModalFeatures.h"

#include <QRegularExpression>

QSize ModalFeatures::sizeOf(const QString &features)
{
    int width = defaultSize.width();
    int height = defaultSize.height();
    static const QRegularExpression feature(QStringLiteral("([a-z]+)\\s*[:=]\\s*([^;,]*)"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (auto it = feature.globalMatch(features); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(1).toLower();
        if (name == QLatin1String("dialogwidth"))
            width = lengthOf(match.captured(2), width);
        else if (name == QLatin1String("dialogheight"))
            height = lengthOf(match.captured(2), height);
    }
    return QSize(width, height).expandedTo(smallest).boundedTo(largest);
}

int ModalFeatures::lengthOf(const QString &value, int fallback)
{
    static const QRegularExpression pixels(
        QStringLiteral("^\\s*(\\d+(?:\\.\\d+)?)\\s*(?:px)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pixels.match(value);
    // Read no further than the largest size, which also keeps the number within an int.
    return match.hasMatch() ? qRound(qMin(match.captured(1).toDouble(), 100000.0)) : fallback;
}
