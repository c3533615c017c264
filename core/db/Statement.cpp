#include "Statement.h"

#include "Connection.h"
#include "NumberText.h"

#include <cstdio>
#include <cstring>
#include <vector>

void Statement::append(std::string_view text)
{
    if (!m_fits)
        return;
    if (m_length + text.size() >= m_text.size()) {
        m_fits = false;
        return;
    }
    std::memcpy(m_text.data() + m_length, text.data(), text.size());
    m_length += text.size();
    m_text[m_length] = '\0';
}

Statement& Statement::sql(std::string_view text)
{
    append(text);
    return *this;
}

Statement& Statement::quoted(std::string_view value)
{
    // An escaped text takes at most twice its length; one that cannot fit is not escaped at all.
    if (!m_fits || value.size() >= m_text.size()) {
        m_fits = false;
        return *this;
    }
    std::vector<char> escaped(2 * value.size() + 1);
    MYSQL* handle = EscapingHandle();
    const unsigned long length = handle != nullptr
        ? mysql_real_escape_string(handle, escaped.data(), value.data(), value.size())
        : mysql_escape_string(escaped.data(), value.data(), value.size());
    append("'");
    append(std::string_view(escaped.data(), length));
    append("'");
    return *this;
}

Statement& Statement::number(long long value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%lld", value);
    append(text);
    return *this;
}

Statement& Statement::unsignedNumber(unsigned long long value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%llu", value);
    append(text);
    return *this;
}

Statement& Statement::fixed(double value, int decimals)
{
    char text[kFixedText];
    formatFixed(value, decimals, text, sizeof text);
    append(text);
    return *this;
}

int Statement::run() const
{
    return m_fits ? RunStatement(m_text.data()) : 0;
}

void CutToWidth(std::string& text, std::size_t width)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes (10xxxxxx) belong to the character before them.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        if (characters == width) {
            text.resize(i);
            return;
        }
        ++characters;
    }
}
