// libFuzzer entry: any page through the conditional comments, which only ever take text away;
// any text as a condition.
#include "FuzzInput.h"
#include "navigation/pane/compat/ConditionalComments.h"

namespace {

void resolve(const QByteArray &page)
{
    const QString text = QString::fromLatin1(page);
    if (ConditionalComments::resolve(text).size() > text.size())
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = FuzzInput::bytes(data, size);
    ConditionalComments::holds(QString::fromLatin1(input));
    resolve(input);
    resolve(FuzzInput::tiled(input));
    return 0;
}
