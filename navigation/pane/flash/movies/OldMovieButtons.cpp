#include "navigation/pane/flash/movies/OldMovieButtons.h"

#include "navigation/pane/flash/movies/MovieRecords.h"
#include "navigation/pane/flash/movies/OldMovieActions.h"

#include <limits>

namespace {

// A record's flags for a list of filters and a blend mode.
constexpr quint8 filtersAndBlendMode = 0x30;
// A condition's size counts itself and the conditions, two bytes each.
constexpr qsizetype conditionHead = 4;

} // namespace

std::optional<QByteArray> OldMovieButtons::button(QByteArrayView body, MovieStrings &strings)
{
    MovieInput input(body);
    input.u16(); // the button's character
    skipRecords(input, false);
    const QByteArrayView records = input.since(0);
    const std::optional<QByteArray> actions = OldMovieActions::inUnicode(input.rest(), strings);
    if (input.failed() || !actions)
        return std::nullopt;
    return records.toByteArray() + *actions;
}

std::optional<QByteArray> OldMovieButtons::button2(QByteArrayView body, MovieStrings &strings)
{
    MovieInput input(body);
    input.u16(); // the button's character
    input.u8();  // tracked as a menu or not
    const qsizetype offsetAt = input.position();
    const quint16 actionsOffset = input.u16();
    skipRecords(input, true);
    MovieOutput output;
    output.append(input.since(0));
    if (actionsOffset != 0) {
        if (offsetAt + actionsOffset != input.position())
            return std::nullopt;
        rewriteConditionActions(input, output, strings);
    }
    output.append(input.rest());
    if (input.failed())
        return std::nullopt;
    return output.take();
}

void OldMovieButtons::skipRecords(MovieInput &input, bool withColourTransforms)
{
    for (quint8 flags = input.u8(); flags != 0; flags = input.u8()) {
        if (flags & filtersAndBlendMode) {
            input.fail();
            return;
        }
        input.bytes(4); // the character and its depth
        MovieRecords::skipMatrix(input);
        if (withColourTransforms)
            MovieRecords::skipColourTransform(input);
    }
}

void OldMovieButtons::rewriteConditionActions(MovieInput &input, MovieOutput &output,
                                              MovieStrings &strings)
{
    // The last set of conditions has a size of 0 and its actions go to the end of the button.
    for (bool last = false; !last && !input.failed();) {
        const quint16 size = input.u16();
        const quint16 conditions = input.u16();
        last = size == 0;
        if (!last && size < conditionHead) {
            input.fail();
            return;
        }
        const QByteArrayView block = last ? input.rest() : input.bytes(size - conditionHead);
        const std::optional<QByteArray> actions = OldMovieActions::inUnicode(block, strings);
        const qsizetype newSize = actions ? conditionHead + actions->size() : 0;
        if (newSize == 0 || newSize > std::numeric_limits<quint16>::max()) {
            input.fail();
            return;
        }
        output.append16(last ? 0 : quint16(newSize));
        output.append16(conditions);
        output.append(*actions);
    }
}
