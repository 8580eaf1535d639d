#pragma once

#include <QByteArray>

#include <functional>
#include <memory>

class QIODevice;
class QWebEngineUrlRequestJob;

// Answers a request of the engine: with bytes the program holds in memory, or with a device the
// engine reads in pieces (a file or an archive's part as it lies), which costs the program no
// more memory whatever its size and lets the engine ask for a range of it. The job owns what it
// is answered with.
class RequestReply
{
public:
    struct Content
    {
        QByteArray type;
        QByteArray body;
        // When set, the answer is what this opens, made on the window's thread, in place of body.
        std::function<std::unique_ptr<QIODevice>()> stream = {};
    };

    static void send(QWebEngineUrlRequestJob *job, const QByteArray &type, const QByteArray &body);
    // Answers with device, open for reading; a device that is not fails the request.
    static void stream(QWebEngineUrlRequestJob *job, const QByteArray &type,
                       std::unique_ptr<QIODevice> device);

    // Answers with what make returns, made on a thread of its own, so that reading and rewriting
    // a large file never keeps the window from answering. A request the engine gives up before
    // the making starts (the reader chose another document) is not made at all; one given up
    // later gets nothing. make runs apart from the window's thread: it may touch nothing of it.
    static void sendWhenMade(QWebEngineUrlRequestJob *job, std::function<Content()> make);

private:
    static void answer(QWebEngineUrlRequestJob *job, const Content &content);
};
