#pragma once

#include "navigation/pane/archive/ArchiveProblem.h"

#include <QString>

// What the document pane tells the reader about an archive it cannot show.
class ArchiveProblemText
{
public:
    static QString title();
    // Names the file and what is wrong with it, in Russian.
    static QString explain(ArchiveProblem problem, const QString &path);
};
