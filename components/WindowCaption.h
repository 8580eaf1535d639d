#pragma once

#include <QString>

class QWidget;

// The caption of a top-level window, such that an empty caption is empty on screen too. Qt
// hands the window manager the application's name in place of an empty title, so an empty
// caption goes out as a zero-width space: a title that shows as nothing.
class WindowCaption
{
public:
    static void set(QWidget *window, const QString &caption);
    // The caption as last set, empty for an empty one.
    static QString of(const QWidget *window);

private:
    static QString blank();
};
