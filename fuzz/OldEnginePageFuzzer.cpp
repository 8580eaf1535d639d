// libFuzzer entry: any page through the whole rewriting of an old-engine page (conditional
// comments, data islands, blocks for an event, style sheets and attributes, the layer's script),
// which always gives a page the layer's script unless it is UTF-16.
#include "FuzzInput.h"
#include "navigation/pane/compat/OldEnginePage.h"

namespace {

void rewrite(const QByteArray &page)
{
    const QByteArray rewritten = OldEnginePage::rewrite(page);
    const bool utf16 = page.startsWith("\xFF\xFE") || page.startsWith("\xFE\xFF");
    if (!utf16 && !rewritten.contains(OldEnginePage::layerScriptPath().toLatin1()))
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
