// libFuzzer entry: which pages the program serves rather than shows from disk. Whether a page is
// an old-engine page is decided by its head alone, so that input is not repeated; whether it
// holds the old engine's plug-ins by the whole page, in one linear scan, so a short input is
// also scanned repeated, and a page that holds them holds them still with more after it.
#include "FuzzInput.h"
#include "navigation/pane/compat/OldEngineRule.h"
#include "navigation/pane/compat/PluginPage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = FuzzInput::bytes(data, size);
    if (OldEngineRule::isOldEngine(input) !=
        OldEngineRule::isOldEngine(input.left(OldEngineRule::headBytes)))
        __builtin_trap();
    if (PluginPage::holdsPlugins(input.left(input.size() / 2)) && !PluginPage::holdsPlugins(input))
        __builtin_trap();
    PluginPage::holdsPlugins(FuzzInput::tiled(input));
    return 0;
}
