#pragma once

#include <QString>

class QWidget;

// The questions a document's scripts ask its reader (alert, confirm, prompt), in windows of the
// course book's own: its name as the title, Russian buttons, and no file path or address of the
// document in them.
class ScriptDialogs
{
public:
    static QString title();

    static void alert(QWidget *parent, const QString &message);
    static bool confirm(QWidget *parent, const QString &message);
    // Returns whether the reader answered; the answer goes to result.
    static bool prompt(QWidget *parent, const QString &message, const QString &defaultValue,
                       QString *result);
};
