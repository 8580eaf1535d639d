#pragma once

#include <QList>
#include <QtGlobal>

// The memory a process and all the processes it started hold, as the proportional set size
// (PSS): pages shared between processes count in equal parts, so the web engine's helper
// processes add up without counting their shared libraries twice.
class ProcessTreeMemory
{
public:
    // In KiB, for the process and its descendants; processes that end meanwhile count nothing.
    static qint64 pssKiB(qint64 rootPid);
    // The part of it that is the processes' own (their anonymous and shared memory), without
    // the files they map: the share of a library's pages changes with whatever else on the
    // machine runs the same library.
    static qint64 ownPssKiB(qint64 rootPid);
    static QList<qint64> processTree(qint64 rootPid);
    // The same for the process alone.
    static qint64 ownPssOf(qint64 pid);

private:
    static QList<qint64> childrenOf(qint64 pid);
    // The sum of the named fields of the process's smaps_rollup, in KiB.
    static qint64 rollupOf(qint64 pid, const QList<QByteArray> &fields);
};
