#include "support/PaneFixture.h"

#include "navigation/pane/DocumentPane.h"
#include "support/LoadWait.h"
#include "support/Wait.h"

#include <QTest>
#include <QWebEngineProfile>

PaneFixture::PaneFixture(const QString &courseFolder)
    : m_profile(std::make_unique<QWebEngineProfile>()),
      m_pane(std::make_unique<DocumentPane>(m_profile.get(), courseFolder))
{
    m_pane->resize(1000, 700);
    m_pane->show();
    if (!QTest::qWaitForWindowExposed(m_pane.get(), Wait::windowTimeoutMs))
        qWarning("the document pane was not shown on the display");
}

PaneFixture::~PaneFixture()
{
    m_pane.reset();
}

QWebEnginePage *PaneFixture::page() const
{
    return m_pane->page();
}

bool PaneFixture::open(DocumentPane *pane, const QString &path, int timeoutMs)
{
    return LoadWait::after(
        pane, [&] { pane->openDocument(path); }, timeoutMs);
}
