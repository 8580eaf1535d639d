// libFuzzer entry: any page has an encoding. Only the head is searched for a declaration, and
// the rest is decoded once, so the input is not repeated.
#include "FuzzInput.h"
#include "navigation/pane/compat/PageEncoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (PageEncoding::of(FuzzInput::bytes(data, size)).isEmpty())
        __builtin_trap();
    return 0;
}
