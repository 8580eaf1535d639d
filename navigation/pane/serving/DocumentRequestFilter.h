#pragma once

#include "navigation/CourseFolder.h"

#include <QWebEngineUrlRequestInterceptor>

// Decides every request of the documents shown, before it leaves the program. A course page
// and what it loads (pictures, style sheets, scripts, frames, what its scripts read) come from
// files inside the course folder, read from disk or served by the program for an old-engine
// page; a web archive's page loads the parts of its archive; nothing reaches a file outside the
// course, another scheme or the network. The rule holds for the document as a whole, whatever
// frame of it asks: a frame with no origin of its own (a data: frame, a sandboxed one) reaches
// what its document reaches and no more. A file a page from disk names in another letter case
// than its own (or as one of a course unpacked with Windows backslashes) is loaded under its real
// name, as the program's own scheme finds it for old pages.
class DocumentRequestFilter : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT

public:
    DocumentRequestFilter(const CourseFolder &course, QObject *parent = nullptr);

    // The one file outside the course the program opens itself: the system's empty device, on
    // which the pane gets the renderer for pages from disk ready before the first of them.
    static QUrl emptyFileUrl();

    // Who asks for a request, as far as what it may reach goes: the origin of the frame that
    // asks (its initiator); the program itself (an empty URL) for a top-level document with no
    // initiator, which the page then vets as a navigation; and the top-level document for any
    // other request with no initiator, which a frame of an opaque origin makes. A request of no
    // page and no origin is asked by nobody, who reaches nothing.
    static QUrl askerOf(const QUrl &initiator, const QUrl &topDocument, bool loadsTopDocument);

    // Whether url may be loaded for asker (empty when the program itself asks).
    bool allows(const QUrl &url, const QUrl &asker) const;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    bool isServed(const QUrl &url) const;
    void leadToRealName(QWebEngineUrlRequestInfo &info) const;
    void tellOfMissing(const QUrl &url) const;

    CourseFolder m_course;
};
