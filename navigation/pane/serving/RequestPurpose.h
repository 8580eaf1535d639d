#pragma once

class QWebEngineUrlRequestInfo;
class QWebEngineUrlRequestJob;

// What a request to a scheme the program serves is for: what the engine shows (a page, a frame,
// a dialog's page, an object's content, a style sheet), which the program makes ready for
// today's engine, or what a script reads (XMLHttpRequest, fetch, the old engine's XML objects),
// which gets the bytes as they are stored. Of what is shown, frames (the top one included) are
// told apart, as a movie shown as a frame gets a page that plays it, and style sheets are: a
// page's style sheet is one whatever type its archive gave it. The request filter, which alone sees
// what the engine asks for, marks the request; the scheme's handler reads the mark. A page cannot
// set the mark itself: the filter writes it over whatever the page sent.
class RequestPurpose
{
public:
    static void mark(QWebEngineUrlRequestInfo &info);
    static bool isShown(const QWebEngineUrlRequestJob *job);
    static bool isFrame(const QWebEngineUrlRequestJob *job);
    static bool isStyleSheet(const QWebEngineUrlRequestJob *job);
};
