// libFuzzer entry: any features string a page's script may give showModalDialog (as UTF-8)
// gives a size within the bounds.
#include "FuzzInput.h"
#include "navigation/pane/compat/ModalFeatures.h"

namespace {

void sizeOf(const QByteArray &features)
{
    const QSize size = ModalFeatures::sizeOf(QString::fromUtf8(features));
    if (size != size.expandedTo(ModalFeatures::smallest).boundedTo(ModalFeatures::largest))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = FuzzInput::bytes(data, size);
    sizeOf(input);
    sizeOf(FuzzInput::tiled(input));
    return 0;
}
