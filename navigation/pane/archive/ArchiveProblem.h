#pragma once

// Why a file could not be shown as a web archive.
enum class ArchiveProblem {
    None,
    Unreadable,
    Empty,
    TooLarge,
    TooManyParts,
    NotAnArchive,
    MissingBoundary,
    BadBoundary,
    Truncated,
    NoRoot,
    Undecodable,
};
