#include "FuzzInput.h"

QByteArray FuzzInput::bytes(const std::uint8_t *data, std::size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
}

QByteArray FuzzInput::tiled(const QByteArray &input)
{
    if (input.isEmpty() || input.size() > unitSize)
        return {};
    return input.repeated((tiledSize + input.size() - 1) / input.size());
}
