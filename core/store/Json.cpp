/*
 * Reads a JSON text into a tree of JsonValue by recursive descent. ParseJson clears the caller's
 * value and runs a Parser over the text; parseValue looks at the next character and hands over to
 * the method for that kind, and arrays and objects call it again for their contents. All methods
 * share one cursor, m_at, which only moves forward and never passes the end. Failure is a bare
 * false without a position, and the value may then be half filled. Callers look things up with
 * member and memberText, which accept a value of the wrong kind.
 */
#include "Json.h"

#include "NumberText.h"

#include <cstdlib>

namespace {

constexpr int kMaxDepth = 64;

class Parser
{
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    bool parseDocument(JsonValue* value)
    {
        if (!parseValue(value, 0))
            return false;
        skipSpace();
        // Only white space may follow the value, so "{} x" is refused.
        return m_at == m_text.size();
    }

private:
    void skipSpace()
    {
        // These four are the only white space JSON knows; isspace would let others through.
        while (m_at < m_text.size()
               && (m_text[m_at] == ' ' || m_text[m_at] == '\t' || m_text[m_at] == '\n'
                   || m_text[m_at] == '\r'))
            ++m_at;
    }

    bool take(char c)
    {
        // The spaces stay skipped even when c is not there, which does no harm because JSON allows
        // them at each place take is called.
        skipSpace();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }

    bool literal(std::string_view word)
    {
        // substr shortens itself near the end of the text, so a cut-off "tru" simply compares
        // unequal. What follows the word is left to the caller: in "nullx" the x fails there.
        if (m_text.substr(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        return true;
    }

    bool parseValue(JsonValue* value, int depth)
    {
        // Bounds the recursion, and with it the stack a hostile or broken text can use. The
        // outermost value has depth 0, so a number inside 64 nested arrays is read at depth 64 and
        // passes; one array more fails.
        if (depth > kMaxDepth)
            return false;
        skipSpace();
        if (m_at >= m_text.size())
            return false;
        const char c = m_text[m_at];
        if (c == '{')
            return parseObject(value, depth);
        if (c == '[')
            return parseArray(value, depth);
        if (c == '"') {
            value->kind = JsonValue::Kind::String;
            // parseString appends, which relies on value being newly made with an empty text.
            return parseString(&value->text);
        }
        if (c == 't' || c == 'f') {
            value->kind = JsonValue::Kind::Bool;
            value->boolean = c == 't';
            return literal(c == 't' ? "true" : "false");
        }
        if (c == 'n') {
            value->kind = JsonValue::Kind::Null;
            return literal("null");
        }
        // Whatever is left must be a number; parseNumber refuses anything that starts with neither
        // a minus sign nor a digit.
        return parseNumber(value);
    }

    bool parseObject(JsonValue* value, int depth)
    {
        value->kind = JsonValue::Kind::Object;
        ++m_at;
        // The empty object is settled before the loop, so inside it a name must follow each comma
        // and {"a":1,} fails.
        if (take('}'))
            return true;
        do {
            skipSpace();
            std::string name;
            // parseString steps over its first character unseen, so the quote has to be checked
            // here.
            if (m_at >= m_text.size() || m_text[m_at] != '"' || !parseString(&name))
                return false;
            if (!take(':'))
                return false;
            JsonValue member;
            if (!parseValue(&member, depth + 1))
                return false;
            // Repeated names are all kept, in the order of the text; member then finds the first.
            value->members.emplace_back(std::move(name), std::move(member));
        } while (take(','));
        return take('}');
    }

    bool parseArray(JsonValue* value, int depth)
    {
        value->kind = JsonValue::Kind::Array;
        ++m_at;
        if (take(']'))
            return true;
        // As with objects, a comma must be followed by a value: in "[1,]" parseValue meets the
        // bracket and fails.
        do {
            JsonValue item;
            if (!parseValue(&item, depth + 1))
                return false;
            value->items.push_back(std::move(item));
        } while (take(','));
        return take(']');
    }

    bool digits()
    {
        const std::size_t start = m_at;
        while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9')
            ++m_at;
        return m_at > start;
    }

    bool parseNumber(JsonValue* value)
    {
        const std::size_t start = m_at;
        if (m_at < m_text.size() && m_text[m_at] == '-')
            ++m_at;
        // A leading zero stands alone. "01" is read as 0, and the 1 left over makes the caller
        // fail.
        if (m_at < m_text.size() && m_text[m_at] == '0')
            ++m_at;
        else if (!digits())
            return false;
        if (m_at < m_text.size() && m_text[m_at] == '.') {
            ++m_at;
            if (!digits())
                return false;
        }
        if (m_at < m_text.size() && (m_text[m_at] == 'e' || m_text[m_at] == 'E')) {
            ++m_at;
            if (m_at < m_text.size() && (m_text[m_at] == '+' || m_text[m_at] == '-'))
                ++m_at;
            if (!digits())
                return false;
        }
        value->kind = JsonValue::Kind::Number;
        // Only the stretch checked above is converted: for "-1.5e3," that is the six characters
        // before the comma.
        value->number = leadingDecimal(m_text.substr(start, m_at - start));
        return true;
    }

    bool hex4(unsigned* code)
    {
        // Checked once for all four digits, so the loop can read without testing for the end.
        if (m_at + 4 > m_text.size())
            return false;
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = m_text[m_at++];
            v <<= 4;
            if (c >= '0' && c <= '9')
                v |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                v |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                v |= unsigned(c - 'A' + 10);
            else
                return false;
        }
        *code = v;
        return true;
    }

    static void appendUtf8(std::string* out, unsigned code)
    {
        // The length follows from the size of the code: U+00E9 becomes the two bytes C3 A9, U+20AC
        // the three bytes E2 82 AC.
        if (code < 0x80) {
            out->push_back(char(code));
        } else if (code < 0x800) {
            out->push_back(char(0xC0 | (code >> 6)));
            out->push_back(char(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out->push_back(char(0xE0 | (code >> 12)));
            out->push_back(char(0x80 | ((code >> 6) & 0x3F)));
            out->push_back(char(0x80 | (code & 0x3F)));
        } else {
            out->push_back(char(0xF0 | (code >> 18)));
            out->push_back(char(0x80 | ((code >> 12) & 0x3F)));
            out->push_back(char(0x80 | ((code >> 6) & 0x3F)));
            out->push_back(char(0x80 | (code & 0x3F)));
        }
    }

    bool parseString(std::string* out)
    {
        ++m_at; // the opening quote
        while (m_at < m_text.size()) {
            const char c = m_text[m_at++];
            if (c == '"')
                return true;
            // Control characters must be escaped in JSON. Without the cast, bytes from 0x80 up
            // could be negative where char is signed, and UTF-8 text would be refused.
            if (static_cast<unsigned char>(c) < 0x20)
                return false;
            if (c != '\\') {
                out->push_back(c);
                continue;
            }
            if (m_at >= m_text.size())
                return false;
            const char e = m_text[m_at++];
            switch (e) {
            case '"': out->push_back('"'); break;
            case '\\': out->push_back('\\'); break;
            case '/': out->push_back('/'); break;
            case 'b': out->push_back('\b'); break;
            case 'f': out->push_back('\f'); break;
            case 'n': out->push_back('\n'); break;
            case 'r': out->push_back('\r'); break;
            case 't': out->push_back('\t'); break;
            case 'u': {
                unsigned code = 0;
                if (!hex4(&code))
                    return false;
                if (code >= 0xD800 && code <= 0xDBFF) {
                    unsigned low = 0;
                    if (!literal("\\u") || !hex4(&low) || low < 0xDC00 || low > 0xDFFF)
                        return false;
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                } else if (code >= 0xDC00 && code <= 0xDFFF) {
                    return false;
                }
                appendUtf8(out, code);
                break;
            }
            default:
                return false;
            }
        }
        // The text ended before the closing quote.
        return false;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

} // namespace

const JsonValue* JsonValue::member(std::string_view name) const
{
    if (kind != Kind::Object)
        return nullptr;
    for (const auto& [key, value] : members) {
        // The pointer leads into this object's own members, so it lasts only while they are left
        // unchanged.
        if (key == name)
            return &value;
    }
    return nullptr;
}

std::string JsonValue::memberText(std::string_view name) const
{
    const JsonValue* found = member(name);
    return found != nullptr && found->kind == Kind::String ? found->text : std::string();
}

bool ParseJson(std::string_view text, JsonValue* value)
{
    *value = JsonValue();
    Parser parser(text);
    return parser.parseDocument(value);
}
