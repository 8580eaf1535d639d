#pragma once

#include <QString>
#include <QStringView>

// A text rewritten in pieces, left to right: each piece replaced lies after the one before, and
// what lies between them is kept as it is. A text with no piece replaced comes back shared
// rather than copied; one with any is built once, in a string as long as the text to start.
class TextRewrite
{
public:
    explicit TextRewrite(const QString &text);

    // Replaces the text from from up to to by what the caller appends to the string returned.
    QString &replace(qsizetype from, qsizetype to);
    // Where the last piece replaced ends (0 before any).
    qsizetype end() const { return m_end; }
    QString result();

private:
    const QString &m_text;
    QString m_result;
    qsizetype m_end = 0;
    bool m_replaced = false;
};
