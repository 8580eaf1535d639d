#include "components/WindowCaption.h"

#include <QWidget>

QString WindowCaption::blank()
{
    return QStringLiteral("\u200B");
}

void WindowCaption::set(QWidget *window, const QString &caption)
{
    window->setWindowTitle(caption.isEmpty() ? blank() : caption);
}

QString WindowCaption::of(const QWidget *window)
{
    const QString title = window->windowTitle();
    return title == blank() ? QString() : title;
}
