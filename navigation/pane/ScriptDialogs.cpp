#include "navigation/pane/ScriptDialogs.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

namespace {

const QString okText = QStringLiteral("ОК");
const QString cancelText = QStringLiteral("Отмена");

std::unique_ptr<QMessageBox> boxOf(QWidget *parent, const QString &message, QMessageBox::Icon icon,
                                   QMessageBox::StandardButtons buttons)
{
    auto box =
        std::make_unique<QMessageBox>(icon, ScriptDialogs::title(), message, buttons, parent);
    // A document's text is shown as text: its markup does nothing here.
    box->setTextFormat(Qt::PlainText);
    if (QAbstractButton *ok = box->button(QMessageBox::Ok))
        ok->setText(okText);
    if (QAbstractButton *cancel = box->button(QMessageBox::Cancel))
        cancel->setText(cancelText);
    return box;
}

} // namespace

QString ScriptDialogs::title()
{
    return QStringLiteral("Зеранистика");
}

int ScriptDialogs::ask(QDialog *dialog)
{
    m_open = dialog;
    const int answer = dialog->exec();
    m_open.clear();
    return answer;
}

void ScriptDialogs::dismiss()
{
    if (m_open)
        m_open->reject();
}

void ScriptDialogs::alert(QWidget *parent, const QString &message)
{
    ask(boxOf(parent, message, QMessageBox::Information, QMessageBox::Ok).get());
}

bool ScriptDialogs::confirm(QWidget *parent, const QString &message)
{
    const auto box =
        boxOf(parent, message, QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel);
    return ask(box.get()) == QMessageBox::Ok;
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
    if (ask(&dialog) != QDialog::Accepted)
        return false;
    *result = dialog.textValue();
    return true;
}
