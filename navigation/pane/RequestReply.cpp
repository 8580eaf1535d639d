#include "navigation/pane/RequestReply.h"

#include <QBuffer>
#include <QWebEngineUrlRequestJob>

void RequestReply::send(QWebEngineUrlRequestJob *job, const QByteArray &type,
                        const QByteArray &body)
{
    auto *buffer = new QBuffer(job);
    buffer->setData(body);
    buffer->open(QIODevice::ReadOnly);
    job->reply(type, buffer);
}
