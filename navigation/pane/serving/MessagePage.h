#pragma once

#include <QString>

// The program's own page in place of a document it cannot show: a title and a line of text,
// both shown as text whatever they hold.
class MessagePage
{
public:
    static QString html(const QString &title, const QString &text);
};
