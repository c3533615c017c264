#include "Statement.h"

#include "Connection.h"
#include "Database.h"
#include "NumberText.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// What the client library answers for a text it cannot escape.
constexpr unsigned long kEscapeFailed = static_cast<unsigned long>(-1);

} // namespace

unsigned long Statement::escape(char* out, std::string_view value) const
{
    MYSQL* handle = m_database != nullptr ? m_database->escapingHandle() : EscapingHandle();
    return handle != nullptr ? mysql_real_escape_string(handle, out, value.data(), value.size())
                             : mysql_escape_string(out, value.data(), value.size());
}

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

void Statement::clear()
{
    m_length = 0;
    m_text[0] = '\0';
    m_fits = true;
}

Statement& Statement::sql(std::string_view text)
{
    append(text);
    return *this;
}

Statement& Statement::quoted(std::string_view value)
{
    // An escaped text takes at most twice its length; one that cannot fit is not escaped at all.
    if (!m_fits || m_length + 2 * value.size() + 3 > m_text.size()) {
        // It may still fit once escaped: most texts need no escapes.
        std::vector<char> escaped;
        unsigned long length = kEscapeFailed;
        if (m_fits && m_length + value.size() + 2 < m_text.size()) {
            escaped.resize(2 * value.size() + 1);
            length = escape(escaped.data(), value);
        }
        if (length != kEscapeFailed) {
            append("'");
            append(std::string_view(escaped.data(), length));
            append("'");
        } else {
            m_fits = false;
        }
        return *this;
    }
    // Escaped in place, between the quotes.
    const unsigned long length = escape(m_text.data() + m_length + 1, value);
    if (length == kEscapeFailed) {
        m_text[m_length] = '\0';
        m_fits = false;
        return *this;
    }
    m_text[m_length] = '\'';
    m_length += 1 + length;
    m_text[m_length++] = '\'';
    m_text[m_length] = '\0';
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

namespace {

// The length of the valid UTF-8 character at text[at], or 0 when none starts there; *bad then
// gets how many bytes form the invalid part (at least 1).
std::size_t utf8Length(std::string_view text, std::size_t at, std::size_t* bad)
{
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    *bad = 1;
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF; // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const bool fits = at + i < text.size()
            && (i == 1 ? byte(at + i) >= low && byte(at + i) <= high : (byte(at + i) & 0xC0) == 0x80);
        if (!fits) {
            *bad = i;
            return 0;
        }
    }
    return length;
}

} // namespace

bool ReplaceInvalidUtf8(std::string& text)
{
    std::string valid;
    bool replaced = false;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t bad = 1;
        const std::size_t length = utf8Length(text, at, &bad);
        if (length == 0) {
            if (!replaced)
                valid.assign(text, 0, at);
            replaced = true;
            valid += "\xEF\xBF\xBD";
            at += bad;
            continue;
        }
        if (replaced)
            valid.append(text, at, length);
        at += length;
    }
    if (replaced)
        text = std::move(valid);
    return replaced;
}
