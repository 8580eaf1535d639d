#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

class QWidget;

// The questions a document's scripts ask its reader (alert, confirm, prompt), in windows of the
// course book's own: its name as the title, Russian buttons, and no file path or address of the
// document in them. One page asks one question at a time; when its document goes, the question
// open goes with it, as if the reader had cancelled it.
class ScriptDialogs
{
public:
    static QString title();

    void alert(QWidget *parent, const QString &message);
    bool confirm(QWidget *parent, const QString &message);
    // Returns whether the reader answered; the answer goes to result.
    bool prompt(QWidget *parent, const QString &message, const QString &defaultValue,
                QString *result);

    // Closes the question open, if one is.
    void dismiss();

private:
    int ask(QDialog *dialog);

    QPointer<QDialog> m_open;
};
