#pragma once

#include "Limits.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

class Database;

// Builds one SQL statement of at most 2047 characters. Our own SQL text goes in as it is;
// outside text only through the client library's escaping, between quotes; numbers in a fixed
// form. Once a piece does not fit, the statement is marked and never run.
class Statement
{
public:
    // Texts escaped as the process's database escapes them (the old entry points).
    Statement() = default;
    // Texts escaped as database escapes them.
    explicit Statement(Database& database) : m_database(&database) {}

    // Empties it, to be built again.
    void clear();
    // Our own SQL text.
    Statement& sql(std::string_view text);
    // A text value, escaped, between single quotes.
    Statement& quoted(std::string_view value);
    Statement& number(long long value);
    Statement& unsignedNumber(unsigned long long value);
    // A number with the given decimals ("%.6f" of the value).
    Statement& fixed(double value, int decimals);

    // False when a piece did not fit: the statement would be longer than 2047 characters.
    bool fits() const { return m_fits; }
    const char* text() const { return m_text.data(); }
    std::size_t length() const { return m_length; }

    // Runs it on the process's database through DoQuery; 0 when it does not fit or the server
    // refused it. Database::run runs it on another.
    int run() const;

private:
    void append(std::string_view text);
    // Escapes value into out (room for twice its length and a terminator); the length written.
    unsigned long escape(char* out, std::string_view value) const;

    Database* m_database = nullptr; // null: the process's

    std::array<char, kStatementBuffer> m_text{};
    std::size_t m_length = 0;
    bool m_fits = true;
};

// Cuts text in place to at most width characters of UTF-8, never inside a character.
void CutToWidth(std::string& text, std::size_t width);
// Makes text valid UTF-8 in place, as the server's UTF-8 columns take it: each byte sequence
// that is not UTF-8 (a stray byte, a cut character, an overlong form, a surrogate) becomes
// U+FFFD, one for each maximal invalid part. True when something was replaced.
bool ReplaceInvalidUtf8(std::string& text);
