#include "support/ProcessTreeMemory.h"

#include <QDir>
#include <QFile>

qint64 ProcessTreeMemory::pssKiB(qint64 rootPid)
{
    qint64 total = 0;
    for (qint64 pid : processTree(rootPid))
        total += rollupOf(pid, {"Pss:"});
    return total;
}

qint64 ProcessTreeMemory::ownPssKiB(qint64 rootPid)
{
    qint64 total = 0;
    for (qint64 pid : processTree(rootPid))
        total += ownPssOf(pid);
    return total;
}

qint64 ProcessTreeMemory::ownPssOf(qint64 pid)
{
    return rollupOf(pid, {"Pss_Anon:", "Pss_Shmem:"});
}

QList<qint64> ProcessTreeMemory::processTree(qint64 rootPid)
{
    QList<qint64> tree{rootPid};
    for (qsizetype next = 0; next < tree.size(); ++next)
        tree += childrenOf(tree[next]);
    return tree;
}

QList<qint64> ProcessTreeMemory::childrenOf(qint64 pid)
{
    // Every thread lists the children it forked.
    QList<qint64> children;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile list(tasks + QLatin1Char('/') + task + QStringLiteral("/children"));
        if (!list.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &child : list.readAll().simplified().split(' ')) {
            if (!child.isEmpty())
                children << child.toLongLong();
        }
    }
    return children;
}

qint64 ProcessTreeMemory::rollupOf(qint64 pid, const QList<QByteArray> &fields)
{
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!rollup.open(QIODevice::ReadOnly))
        return 0;
    // Files under /proc tell no size, so they are read whole rather than up to a known end.
    qint64 sum = 0;
    for (const QByteArray &line : rollup.readAll().split('\n')) {
        for (const QByteArray &field : fields) {
            if (line.startsWith(field))
                sum += line.simplified().split(' ').value(1).toLongLong();
        }
    }
    return sum;
}
