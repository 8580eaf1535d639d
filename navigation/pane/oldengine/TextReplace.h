#pragma once

#include <QRegularExpression>
#include <QString>

#include <functional>

// Replaces every match of a pattern by what a function makes of it. Text without a match comes
// back as it was, shared rather than copied.
class TextReplace
{
public:
    using Replacement = std::function<QString(const QRegularExpressionMatch &)>;

    static QString each(const QString &text, const QRegularExpression &pattern,
                        const Replacement &replacement);
};
