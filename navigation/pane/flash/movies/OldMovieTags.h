#pragma once

#include "navigation/pane/flash/movies/MovieOutput.h"
#include "navigation/pane/flash/movies/MovieStrings.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The tags of a movie of Flash 5 or before, or of one of its sprites, as a movie of version 6
// has them: the strings of actions, frame labels, text fields, fonts, placed objects' names and
// exported and imported names in UTF-8, and the clip events of placed objects in 32 bits. A tag
// whose body changes gets its header anew, in the short form where the body fits it unless the
// old header had the long one, which some tags need; every other tag is copied as it is, and
// so is what follows the end tag. Nothing comes back for tags that are not whole, for sprites
// nested deeper than a movie of the format can have them, or for the tags of later versions
// that hold strings or read otherwise in version 6 (PlaceObject3, SymbolClass and the like).
class OldMovieTags
{
public:
    explicit OldMovieTags(MovieStrings &strings) : m_strings(strings) {}

    std::optional<QByteArray> inUnicode(QByteArrayView tags, int depth = 0);

private:
    std::optional<QByteArray> body(quint16 code, QByteArrayView body, int depth);
    std::optional<QByteArray> actions(QByteArrayView body, qsizetype headSize);
    std::optional<QByteArray> frameLabel(QByteArrayView body);
    std::optional<QByteArray> placeObject2(QByteArrayView body);
    std::optional<QByteArray> editText(QByteArrayView body);
    std::optional<QByteArray> assets(QByteArrayView body, bool imported);
    std::optional<QByteArray> sprite(QByteArrayView body, int depth);
    void rewriteClipActions(MovieInput &input, MovieOutput &output);

    MovieStrings &m_strings;
};
