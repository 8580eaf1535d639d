#include "navigation/pane/ScriptDialogs.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

const QString okText = QStringLiteral("ОК");
const QString cancelText = QStringLiteral("Отмена");

int askWith(QWidget *parent, const QString &message, QMessageBox::Icon icon,
            QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, ScriptDialogs::title(), message, buttons, parent);
    // A document's text is shown as text: its markup does nothing here.
    box.setTextFormat(Qt::PlainText);
    if (QAbstractButton *ok = box.button(QMessageBox::Ok))
        ok->setText(okText);
    if (QAbstractButton *cancel = box.button(QMessageBox::Cancel))
        cancel->setText(cancelText);
    return box.exec();
}

} // namespace

QString ScriptDialogs::title()
{
    return QStringLiteral("Зеранистика");
}

void ScriptDialogs::alert(QWidget *parent, const QString &message)
{
    askWith(parent, message, QMessageBox::Information, QMessageBox::Ok);
}

bool ScriptDialogs::confirm(QWidget *parent, const QString &message)
{
    return askWith(parent, message, QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel) ==
           QMessageBox::Ok;
}

bool ScriptDialogs::prompt(QWidget *parent, const QString &message, const QString &defaultValue,
                           QString *result)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title());
    dialog.setLabelText(message);
    dialog.setTextValue(defaultValue);
    dialog.setOkButtonText(okText);
    dialog.setCancelButtonText(cancelText);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *result = dialog.textValue();
    return true;
}
