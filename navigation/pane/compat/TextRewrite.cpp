#include "navigation/pane/compat/TextRewrite.h"

TextRewrite::TextRewrite(const QString &text) : m_text(text) {}

QString &TextRewrite::replace(qsizetype from, qsizetype to)
{
    if (!m_replaced)
        m_result.reserve(m_text.size());
    m_replaced = true;
    m_result += QStringView(m_text).sliced(m_end, from - m_end);
    m_end = to;
    return m_result;
}

QString TextRewrite::result()
{
    if (!m_replaced)
        return m_text;
    m_result += QStringView(m_text).sliced(m_end);
    return std::move(m_result);
}
