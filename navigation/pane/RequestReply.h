#pragma once

#include <QByteArray>

#include <functional>

class QWebEngineUrlRequestJob;

// Answers a request of the engine with bytes the program holds in memory; the job owns them
// from then on.
class RequestReply
{
public:
    struct Content
    {
        QByteArray type;
        QByteArray body;
    };

    static void send(QWebEngineUrlRequestJob *job, const QByteArray &type, const QByteArray &body);

    // Answers with what make returns, made on a thread of its own, so that reading and rewriting
    // a large file never keeps the window from answering. A request the engine gives up before
    // the making starts (the reader chose another document) is not made at all; one given up
    // later gets nothing. make runs apart from the window's thread: it may touch nothing of it.
    static void sendWhenMade(QWebEngineUrlRequestJob *job, std::function<Content()> make);
};
