#pragma once

#include <QUrl>

class QWidget;

// Links from a document to the web or to mail. The course book shows neither; the desktop's
// own browser or mail program opens them, once the reader has seen the address and agreed.
class OutwardLink
{
public:
    // Addresses of web pages (http, https) and mail (mailto).
    static bool isOutward(const QUrl &url);

    // Asks the reader whether to open url, naming it, and hands it to the desktop on a yes.
    static void offer(QWidget *parent, const QUrl &url);

    // The address as the question shows it: whole up to a length a reader takes in, shortened
    // in the middle beyond it.
    static QString shownAddress(const QUrl &url);

private:
    static constexpr int shownLength = 300;
};
