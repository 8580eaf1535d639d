#include "navigation/pane/RequestReply.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <QWebEngineUrlRequestJob>

#include <atomic>
#include <memory>

void RequestReply::send(QWebEngineUrlRequestJob *job, const QByteArray &type,
                        const QByteArray &body)
{
    auto *buffer = new QBuffer(job);
    buffer->setData(body);
    buffer->open(QIODevice::ReadOnly);
    job->reply(type, buffer);
}

void RequestReply::sendWhenMade(QWebEngineUrlRequestJob *job, std::function<Content()> make)
{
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
                if (target)
                    send(target, content.type, content.body);
            },
            Qt::QueuedConnection);
    });
}
