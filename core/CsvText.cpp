/*
 * Turns one text into one CSV cell: a"b becomes "a""b", and empty text stays unquoted.
 */
#include "CsvText.h"

std::string CsvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string field = "\"";
    for (const char c : text) {
        if (c == '"')
            field += '"';
        field += c;
    }
    return field + '"';
}
