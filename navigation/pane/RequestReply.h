#pragma once

#include <QByteArray>

class QWebEngineUrlRequestJob;

// Answers a request of the engine with bytes the program holds in memory; the job owns them
// from then on.
class RequestReply
{
public:
    static void send(QWebEngineUrlRequestJob *job, const QByteArray &type, const QByteArray &body);
};
