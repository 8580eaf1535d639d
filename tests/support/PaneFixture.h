#pragma once

#include <QString>

#include <memory>

class DocumentPane;
class QWebEnginePage;
class QWebEngineProfile;

// A document pane of its own, on an off-the-record profile like the program's, shown at a
// reader's size: for tests that drive the pane without the main window.
class PaneFixture
{
public:
    explicit PaneFixture(const QString &courseFolder);
    ~PaneFixture();

    DocumentPane *pane() const { return m_pane.get(); }
    QWebEnginePage *page() const;

    // Opens the document and waits until the pane has shown it; false when no load ended well.
    bool open(const QString &path) const { return open(m_pane.get(), path); }
    static bool open(DocumentPane *pane, const QString &path, int timeoutMs = 30000);

private:
    // The pane goes before the profile its pages were made on.
    std::unique_ptr<QWebEngineProfile> m_profile;
    std::unique_ptr<DocumentPane> m_pane;
};
