#pragma once

#include <QSize>
#include <QString>
#include <QStringView>

// The size of a modal dialog from the features a page gives showModalDialog, as the old engine
// read them: "dialogWidth:300px; dialogHeight:200px; center:yes". Lengths are pixels with or
// without "px"; what is missing or unreadable keeps the old engine's default, and no size goes
// beyond what a screen can hold.
class ModalFeatures
{
public:
    static QSize sizeOf(const QString &features);

    static constexpr QSize defaultSize{400, 300};
    static constexpr QSize smallest{100, 60};
    static constexpr QSize largest{4096, 4096};

private:
    static int lengthOf(QStringView value, int fallback);
};
