#include "navigation/pane/flash/movies/OldMovieActions.h"

#include <QtEndian>

#include <limits>

namespace {

enum Action : quint8 {
    GetUrl = 0x83,
    ConstantPool = 0x88,
    SetTarget = 0x8B,
    GotoLabel = 0x8C,
    DefineFunction2 = 0x8E,
    Try = 0x8F,
    With = 0x94,
    Push = 0x96,
    Jump = 0x99,
    DefineFunction = 0x9B,
    If = 0x9D,
};

// Actions from 0x80 on are followed by the size of what they hold.
constexpr quint8 firstWithPayload = 0x80;
constexpr qsizetype largestPayload = std::numeric_limits<quint16>::max();

quint16 u16At(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.data() + at);
}

std::optional<QByteArray> whole(const MovieInput &input, MovieOutput &output)
{
    if (input.failed() || !input.atEnd())
        return std::nullopt;
    return output.take();
}

} // namespace

OldMovieActions::OldMovieActions(QByteArrayView block, MovieStrings &strings)
    : m_block(block), m_strings(strings), m_newAt(std::size_t(block.size()) + 1, -1)
{}

std::optional<QByteArray> OldMovieActions::inUnicode(QByteArrayView block, MovieStrings &strings)
{
    OldMovieActions actions(block, strings);
    if (!actions.rewrite())
        return std::nullopt;
    return actions.m_output.take();
}

bool OldMovieActions::rewrite()
{
    qsizetype at = 0;
    while (at < m_block.size()) {
        if (!closeEnclosures(at))
            return false;
        m_newAt[std::size_t(at)] = qint32(m_output.size());
        const quint8 code = quint8(m_block[at]);
        if (code < firstWithPayload) {
            m_output.append8(code);
            ++at;
            continue;
        }
        MovieInput input(m_block.sliced(at + 1));
        const QByteArrayView payload = input.bytes(input.u16());
        if (input.failed())
            return false;
        const qsizetype next = at + 3 + payload.size();
        if (!rewriteAction(code, payload, next))
            return false;
        at = next;
    }
    if (!closeEnclosures(at))
        return false;
    m_newAt[std::size_t(at)] = qint32(m_output.size());
    return m_enclosures.empty() && mendBranches();
}

bool OldMovieActions::rewriteAction(quint8 code, QByteArrayView payload, qsizetype next)
{
    switch (code) {
    case Jump:
    case If:
        if (payload.size() != 2 || !appendAction(code, payload))
            return false;
        m_branches.push_back(
            {m_output.size() - 2, next + qint16(u16At(payload, 0)), m_output.size()});
        return true;
    case With:
        return payload.size() == 2 && appendAction(code, payload) &&
               enclose(next + u16At(payload, 0));
    case DefineFunction: {
        const std::optional<QByteArray> rewritten = function(payload);
        return rewritten && appendAction(code, *rewritten) &&
               enclose(next + u16At(payload, payload.size() - 2));
    }
    case DefineFunction2:
    case Try:
        return false;
    default: {
        const std::optional<QByteArray> rewritten = withStrings(code, payload);
        return rewritten && appendAction(code, *rewritten);
    }
    }
}

bool OldMovieActions::appendAction(quint8 code, QByteArrayView payload)
{
    if (payload.size() > largestPayload)
        return false;
    m_output.append8(code);
    m_output.append16(quint16(payload.size()));
    m_output.append(payload);
    return true;
}

bool OldMovieActions::enclose(qsizetype end)
{
    const qsizetype enclosingEnd = m_enclosures.empty() ? m_block.size() : m_enclosures.back().end;
    if (end > enclosingEnd)
        return false;
    m_enclosures.push_back({m_output.size() - 2, m_output.size(), end});
    return true;
}

bool OldMovieActions::closeEnclosures(qsizetype at)
{
    while (!m_enclosures.empty() && m_enclosures.back().end <= at) {
        const Enclosure enclosure = m_enclosures.back();
        const qsizetype size = m_output.size() - enclosure.start;
        // An action that runs across the end of the code enclosing it, or code outgrowing its
        // size.
        if (enclosure.end < at || size > largestPayload)
            return false;
        m_output.set16(enclosure.sizeAt, quint16(size));
        m_enclosures.pop_back();
    }
    return true;
}

bool OldMovieActions::mendBranches()
{
    for (const Branch &branch : m_branches) {
        if (branch.target < 0 || branch.target > m_block.size())
            return false;
        const qint32 target = m_newAt[std::size_t(branch.target)];
        const qsizetype offset = target - branch.next;
        if (target < 0 || offset < std::numeric_limits<qint16>::min() ||
            offset > std::numeric_limits<qint16>::max())
            return false;
        m_output.set16(branch.offsetAt, quint16(qint16(offset)));
    }
    return true;
}

std::optional<QByteArray> OldMovieActions::withStrings(quint8 code, QByteArrayView payload)
{
    switch (code) {
    case GetUrl:
        return strings(payload, 2);
    case SetTarget:
    case GotoLabel:
        return strings(payload, 1);
    case ConstantPool:
        return constantPool(payload);
    case Push:
        return push(payload);
    default:
        return payload.toByteArray();
    }
}

std::optional<QByteArray> OldMovieActions::strings(QByteArrayView payload, int count)
{
    MovieInput input(payload);
    MovieOutput output;
    for (int string = 0; string < count; ++string)
        m_strings.rewrite(input, output);
    return whole(input, output);
}

std::optional<QByteArray> OldMovieActions::constantPool(QByteArrayView payload)
{
    MovieInput input(payload);
    MovieOutput output;
    const quint16 count = input.u16();
    output.append16(count);
    for (int constant = 0; constant < count && !input.failed(); ++constant)
        m_strings.rewrite(input, output);
    return whole(input, output);
}

std::optional<QByteArray> OldMovieActions::push(QByteArrayView payload)
{
    // The sizes of the values of each type but strings: float, null, undefined, register,
    // boolean, double, integer, constant of the pool by a byte and by two.
    constexpr int valueSizes[] = {4, 0, 0, 1, 1, 8, 4, 1, 2};
    MovieInput input(payload);
    MovieOutput output;
    while (!input.atEnd()) {
        const quint8 type = input.u8();
        output.append8(type);
        if (type == 0)
            m_strings.rewrite(input, output);
        else if (type <= std::size(valueSizes))
            output.append(input.bytes(valueSizes[type - 1]));
        else
            input.fail();
    }
    return whole(input, output);
}

std::optional<QByteArray> OldMovieActions::function(QByteArrayView payload)
{
    // The name, the parameters, then the size of the code that follows the action.
    MovieInput input(payload);
    MovieOutput output;
    m_strings.rewrite(input, output);
    const quint16 parameters = input.u16();
    output.append16(parameters);
    for (int parameter = 0; parameter < parameters && !input.failed(); ++parameter)
        m_strings.rewrite(input, output);
    output.append16(input.u16());
    return whole(input, output);
}
