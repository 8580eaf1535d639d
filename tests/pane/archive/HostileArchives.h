#pragma once

#include "navigation/pane/archive/ArchiveProblem.h"

#include <QTest>

// The broken archives of the test data, each with the problem it must be reported as. Adds
// the columns "file" and "problem" and a row for each. They run at two levels: the reader on its
// own (ArchiveReaderTest::namesProblem) and the document pane showing the message
// (ArchiveFidelityTest::explainsHostileFile), which proves the document source's part too.
inline void addHostileArchiveRows()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("problem");
    const auto row = [](const char *file, ArchiveProblem problem) {
        QTest::newRow(file) << QStringLiteral(ZERAN_TEST_DATA "/archives/hostile/") +
                                   QLatin1String(file)
                            << int(problem);
    };
    row("empty.mht", ArchiveProblem::Empty);
    row("not-an-archive.mht", ArchiveProblem::NotAnArchive);
    row("binary.mht", ArchiveProblem::NotAnArchive);
    row("truncated.mht", ArchiveProblem::Truncated);
    row("no-boundary-parameter.mht", ArchiveProblem::MissingBoundary);
    row("wrong-boundary.mht", ArchiveProblem::BadBoundary);
    row("no-root.mht", ArchiveProblem::NoRoot);
    row("boundary-line-only.mht", ArchiveProblem::NoRoot);
    row("undecodable.mht", ArchiveProblem::Undecodable);
    row("many-parts.mht", ArchiveProblem::TooManyParts);
}
