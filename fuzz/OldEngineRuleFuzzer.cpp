// libFuzzer entry: whether any page is an old-engine page, decided by its head alone, so the
// input is not repeated.
#include "FuzzInput.h"
#include "navigation/pane/oldengine/OldEngineRule.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = FuzzInput::bytes(data, size);
    if (OldEngineRule::isOldEngine(input) !=
        OldEngineRule::isOldEngine(input.left(OldEngineRule::headBytes)))
        __builtin_trap();
    return 0;
}
