#pragma once

#include "navigation/pane/archive/ArchiveProblem.h"
#include "navigation/pane/archive/MhtmlArchive.h"

#include <memory>

// Either a readable archive or the reason there is none.
struct ArchiveReadResult
{
    std::shared_ptr<const MhtmlArchive> archive;
    ArchiveProblem problem = ArchiveProblem::None;
};
