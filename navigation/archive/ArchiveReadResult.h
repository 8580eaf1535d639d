#pragma once

#include "navigation/archive/ArchiveProblem.h"
#include "navigation/archive/MhtmlArchive.h"

#include <memory>

// Either a readable archive or the reason there is none.
struct ArchiveReadResult
{
    std::shared_ptr<const MhtmlArchive> archive;
    ArchiveProblem problem = ArchiveProblem::None;
};
