#pragma once

#include "navigation/pane/flash/movies/MovieOutput.h"
#include "navigation/pane/flash/movies/MovieStrings.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <vector>

// One block of actions (a frame's, a button's, a clip event's) with its strings in UTF-8, and
// what follows from their lengths mended: the size of the code a function or a with statement
// encloses, and the offset of every branch, which lands on the action it landed on before. The
// block is read as actions up to its last byte, since a branch may jump past an end action.
// Nothing comes back for a block that is not whole actions, whose enclosed code runs past the
// code enclosing it, with a branch that does not land on an action of the block or on its end,
// with a size that would outgrow its field, or with the actions of later versions that enclose
// code (DefineFunction2, Try).
class OldMovieActions
{
public:
    static std::optional<QByteArray> inUnicode(QByteArrayView block, MovieStrings &strings);

private:
    struct Branch
    {
        qsizetype offsetAt; // in the output
        qsizetype target;   // in the block
        qsizetype next;     // in the output
    };
    // The code a function or a with statement encloses, as the block reads on.
    struct Enclosure
    {
        qsizetype sizeAt; // in the output
        qsizetype start;  // in the output
        qsizetype end;    // in the block
    };

    OldMovieActions(QByteArrayView block, MovieStrings &strings);

    bool rewrite();
    bool rewriteAction(quint8 code, QByteArrayView payload, qsizetype next);
    bool appendAction(quint8 code, QByteArrayView payload);
    bool enclose(qsizetype end);
    bool closeEnclosures(qsizetype at);
    bool mendBranches();

    std::optional<QByteArray> withStrings(quint8 code, QByteArrayView payload);
    std::optional<QByteArray> strings(QByteArrayView payload, int count);
    std::optional<QByteArray> constantPool(QByteArrayView payload);
    std::optional<QByteArray> push(QByteArrayView payload);
    std::optional<QByteArray> function(QByteArrayView payload);

    QByteArrayView m_block;
    MovieStrings &m_strings;
    MovieOutput m_output;
    // Where each action of the block starts in the output (and where the block ends), -1 where
    // none starts.
    std::vector<qint32> m_newAt;
    std::vector<Branch> m_branches;
    std::vector<Enclosure> m_enclosures;
};
