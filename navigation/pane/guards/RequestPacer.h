#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

// Passes document requests on at a pace the web engine keeps up with. A request goes on at
// once unless another went on less than the interval before and the engine has not shown it
// yet; of those that come meanwhile, only the latest goes on, when the interval is over or the
// document before is shown. The engine works through every document it is given, also those
// the next one makes useless, and when they come quicker than a few a second it slows down to
// seconds a document: a burst of clicks would keep the pane busy long after the last one.
class RequestPacer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int interval READ interval WRITE setInterval)

public:
    explicit RequestPacer(QObject *parent = nullptr);

    int interval() const { return m_timer.interval(); }
    void setInterval(int milliseconds) { m_timer.setInterval(milliseconds); }

    void request(const QString &path);
    // The engine has shown the document it was given last: what waits may go on at once.
    void shown();

signals:
    void due(const QString &path);

private:
    void intervalOver();
    void pass(const QString &path);

    QTimer m_timer;
    QString m_latest;
    bool m_waiting = false;
};
