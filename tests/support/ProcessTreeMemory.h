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
    static QList<qint64> processTree(qint64 rootPid);
    // In KiB, for the process alone.
    static qint64 pssOf(qint64 pid);

private:
    static QList<qint64> childrenOf(qint64 pid);
};
