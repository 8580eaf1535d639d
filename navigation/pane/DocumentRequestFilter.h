#pragma once

#include "navigation/pane/CourseFolder.h"

#include <QWebEngineUrlRequestInterceptor>

// Decides every request of the documents shown, before it leaves the program. A course page
// and what it loads (pictures, style sheets, scripts, frames, what its scripts read) come from
// files inside the course folder, read from disk or served by the program for an old-engine
// page; a web archive's page loads the parts of its archive; nothing reaches a file outside the
// course, another scheme or the network.
class DocumentRequestFilter : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT

public:
    DocumentRequestFilter(const CourseFolder &course, QObject *parent = nullptr);

    // The one file outside the course the program opens itself: the system's empty device, on
    // which the pane gets the renderer for pages from disk ready before the first of them.
    static QUrl emptyFileUrl();

    // Whether url may be loaded for a document whose origin is initiator (empty when the
    // program itself asks).
    bool allows(const QUrl &url, const QUrl &initiator) const;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

signals:
    // A document asks for url as a style sheet (linked or imported), and may have it.
    void styleSheetRequested(const QUrl &url);

private:
    CourseFolder m_course;
};
