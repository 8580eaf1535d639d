#include "navigation/pane/DocumentNotice.h"

DocumentNotice::DocumentNotice(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("documentNotice"));
    setWordWrap(true);
    setMargin(6);
    setTextFormat(Qt::PlainText);
    setStyleSheet(QStringLiteral("background:#FFFBF0; color:#000080; border-bottom:1px solid "
                                 "#000080;"));
    setToolTip(QStringLiteral("Щёлкните, чтобы скрыть"));
    hide();
}

void DocumentNotice::tell(const QString &text)
{
    setText(text);
    setAccessibleName(text);
    place();
    show();
    raise();
}

void DocumentNotice::place()
{
    setGeometry(0, 0, parentWidget()->width(), heightForWidth(parentWidget()->width()));
    if (isVisible())
        tellRoom(height());
}

void DocumentNotice::mousePressEvent(QMouseEvent *)
{
    hide();
}

void DocumentNotice::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    tellRoom(height());
}

void DocumentNotice::hideEvent(QHideEvent *event)
{
    QLabel::hideEvent(event);
    tellRoom(0);
}

void DocumentNotice::tellRoom(int height)
{
    if (height == m_room)
        return;
    m_room = height;
    emit roomChanged(height);
}
