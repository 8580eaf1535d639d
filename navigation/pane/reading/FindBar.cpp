#include "navigation/pane/reading/FindBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

FindBar::FindBar(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setAccessibleName(QStringLiteral("Поиск в документе"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 3, 6, 3);
    row->addWidget(new QLabel(QStringLiteral("Найти:"), this));
    m_field = new QLineEdit(this);
    m_field->setAccessibleName(QStringLiteral("Искомый текст"));
    m_field->setClearButtonEnabled(true);
    row->addWidget(m_field, 1);
    QToolButton *previous =
        addButton(QStringLiteral("Назад"), QStringLiteral("Предыдущее совпадение"));
    QToolButton *next = addButton(QStringLiteral("Далее"), QStringLiteral("Следующее совпадение"));
    row->addWidget(previous);
    row->addWidget(next);
    m_matches = new QLabel(this);
    m_matches->setAccessibleName(QStringLiteral("Число совпадений"));
    m_matches->setMinimumWidth(110);
    row->addWidget(m_matches);
    QToolButton *close = addButton(QStringLiteral("✕"), QStringLiteral("Закрыть поиск"));
    row->addWidget(close);

    connect(m_field, &QLineEdit::textChanged, this,
            [this](const QString &text) { emit searchRequested(text, false); });
    connect(previous, &QToolButton::clicked, this,
            [this] { emit searchRequested(m_field->text(), true); });
    connect(next, &QToolButton::clicked, this,
            [this] { emit searchRequested(m_field->text(), false); });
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
    return m_field->text();
}

void FindBar::focusField()
{
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
}

void FindBar::showMatches(int active, int total)
{
    if (m_field->text().isEmpty())
        m_matches->clear();
    else if (total == 0)
        m_matches->setText(QStringLiteral("Не найдено"));
    else
        m_matches->setText(QStringLiteral("%1 из %2").arg(active).arg(total));
}

void FindBar::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit searchRequested(m_field->text(), event->modifiers() & Qt::ShiftModifier);
        return;
    case Qt::Key_Escape:
        emit closeRequested();
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}
