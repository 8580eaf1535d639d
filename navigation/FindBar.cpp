#include "navigation/FindBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

FindBar::FindBar(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setAccessibleName(tr("Поиск в документе"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 3, 6, 3);
    row->addWidget(new QLabel(tr("Найти:"), this));
    field = new QLineEdit(this);
    field->setAccessibleName(tr("Искомый текст"));
    field->setClearButtonEnabled(true);
    row->addWidget(field, 1);
    QToolButton *previous = addButton(tr("Назад"), tr("Предыдущее совпадение"));
    QToolButton *next = addButton(tr("Далее"), tr("Следующее совпадение"));
    row->addWidget(previous);
    row->addWidget(next);
    matches = new QLabel(this);
    matches->setAccessibleName(tr("Число совпадений"));
    matches->setMinimumWidth(110);
    row->addWidget(matches);
    QToolButton *close = addButton(QStringLiteral("✕"), tr("Закрыть поиск"));
    row->addWidget(close);

    connect(field, &QLineEdit::textChanged, this,
            [this](const QString &text) { emit searchRequested(text, false); });
    connect(previous, &QToolButton::clicked, this,
            [this] { emit searchRequested(field->text(), true); });
    connect(next, &QToolButton::clicked, this,
            [this] { emit searchRequested(field->text(), false); });
    connect(close, &QToolButton::clicked, this, &FindBar::closeRequested);
}

QToolButton *FindBar::addButton(const QString &text, const QString &name)
{
    auto *button = new QToolButton(this);
    button->setText(text);
    button->setToolTip(name);
    button->setAccessibleName(name);
    button->setAutoRaise(true);
    return button;
}

QString FindBar::text() const
{
    return field->text();
}

void FindBar::focusField()
{
    field->setFocus(Qt::ShortcutFocusReason);
    field->selectAll();
}

void FindBar::showMatches(int active, int total)
{
    if (field->text().isEmpty())
        matches->clear();
    else if (total == 0)
        matches->setText(tr("Не найдено"));
    else
        matches->setText(tr("%1 из %2").arg(active).arg(total));
}

void FindBar::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit searchRequested(field->text(), event->modifiers() & Qt::ShiftModifier);
        return;
    case Qt::Key_Escape:
        emit closeRequested();
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}
