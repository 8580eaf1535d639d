/*
 * Hands a reply to the engine's job, at once or after a pool thread has made it. send wraps bytes
 * in a buffer and goes through stream, which passes the device to the job. sendWhenMade queues the
 * finished content back to the application's thread, and the device is opened and given its parent
 * there.
 */
#include "navigation/pane/serving/RequestReply.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <QWebEngineUrlRequestJob>

#include <atomic>

void RequestReply::send(QWebEngineUrlRequestJob *job, const QByteArray &type,
                        const QByteArray &body)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(body);
    buffer->open(QIODevice::ReadOnly);
    stream(job, type, std::move(buffer));
}

void RequestReply::stream(QWebEngineUrlRequestJob *job, const QByteArray &type,
                          std::unique_ptr<QIODevice> device)
{
    if (!device || !device->isReadable()) {
        job->fail(QWebEngineUrlRequestJob::RequestFailed);
        return;
    }
    // As parent, the job deletes the device, so the pointer lets go of it.
    device->setParent(job);
    job->reply(type, device.release());
}

void RequestReply::answer(QWebEngineUrlRequestJob *job, const Content &content)
{
    if (content.stream)
        stream(job, content.type, content.stream());
    else
        send(job, content.type, content.body);
}

void RequestReply::sendWhenMade(QWebEngineUrlRequestJob *job, std::function<Content()> make)
{
    // The flag is shared because the job may be destroyed before the pool starts the task.
    auto wanted = std::make_shared<std::atomic_bool>(true);
    QObject::connect(job, &QObject::destroyed, [wanted] { *wanted = false; });
    // The job is looked at on the window's thread only, where the engine may end it.
    const QPointer<QWebEngineUrlRequestJob> target(job);
    QThreadPool::globalInstance()->start([wanted, target, make = std::move(make)] {
        if (!*wanted)
            return;
        Content content = make();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [target, content = std::move(content)] {
                // The job may have ended while make ran.
                if (target)
                    answer(target, content);
            },
            Qt::QueuedConnection);
    });
}
