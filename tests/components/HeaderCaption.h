#pragma once

#include "components/HeaderStrip.h"
#include "components/PixelFont.h"
#include "components/RaisedLabel.h"
#include "support/Wait.h"

#include <QTest>

#include <memory>

// The main window's header as its design fixes it: the strip across the top, 985 pixels wide,
// with the blinking red and blue caption. The values are written out here on purpose: they pin
// that fixed design, and the component tests link nothing of the window.
class HeaderCaption
{
public:
    static inline const QColor red{0xFF, 0x00, 0x00};
    static inline const QColor blue{0x00, 0x00, 0xFF};

    HeaderCaption() : m_strip(std::make_unique<HeaderStrip>())
    {
        m_strip->resize(985, 29);
        m_caption = new RaisedLabel(m_strip.get());
        m_caption->setFont(PixelFont::of(QStringLiteral("Verdana"), 13, true));
        m_caption->setText(QStringLiteral("VELTU, Tarvensk 2012 "));
        m_caption->setTextColor(red);
        m_caption->setBlinkColor(blue);
        m_caption->setBlinking(true);
        m_strip->show();
        if (!QTest::qWaitForWindowExposed(m_strip.get(), Wait::windowTimeoutMs))
            qWarning("the header strip was not shown on the display");
    }

    HeaderStrip *strip() const { return m_strip.get(); }
    RaisedLabel *caption() const { return m_caption; }

private:
    std::unique_ptr<HeaderStrip> m_strip;
    RaisedLabel *m_caption = nullptr;
};
