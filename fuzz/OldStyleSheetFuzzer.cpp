// libFuzzer entry: any style sheet through the rewriting of old declarations, which leaves a
// sheet without them as it is.
#include "FuzzInput.h"
#include "navigation/pane/compat/OldStyleSheet.h"

namespace {

void rewrite(const QByteArray &sheet)
{
    const QString css = QString::fromLatin1(sheet);
    const QString rewritten = OldStyleSheet::rewrite(css);
    if (!OldStyleSheet::needsRewrite(css) && rewritten != css)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = FuzzInput::bytes(data, size);
    rewrite(input);
    rewrite(FuzzInput::tiled(input));
    return 0;
}
