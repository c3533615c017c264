#include "Totals.h"

#include "NumberText.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

// A double beyond the float range becomes an infinity rather than undefined behaviour.
float toFloat(double value)
{
    if (value > FLT_MAX)
        return std::numeric_limits<float>::infinity();
    if (value < -FLT_MAX)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// Cut toward zero, clamped to the int range (a sum beyond it, or not a number, has no
// whole-number form of its own).
int toPieces(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0f)
        return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace

ParsedTotals ParseTotals(std::string_view text)
{
    ParsedTotals totals;
    std::size_t lineStart = 0;
    for (;;) {
        const std::size_t lineEnd = text.find('\n', lineStart);
        const std::string_view line = text.substr(
            lineStart, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - lineStart);

        std::array<std::string_view, 3> fields;
        std::size_t count = 0;
        std::size_t fieldStart = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', fieldStart);
            if (count < fields.size())
                fields[count] = line.substr(fieldStart, tab == std::string_view::npos
                                                            ? std::string_view::npos
                                                            : tab - fieldStart);
            ++count;
            if (tab == std::string_view::npos || count > fields.size())
                break;
            fieldStart = tab + 1;
        }

        if (count == 3) {
            totals.value = totals.value + toFloat(leadingDecimal(fields[2]));
            totals.pieces =
                toPieces(static_cast<float>(totals.pieces) + toFloat(leadingDecimal(fields[1])));
            totals.rows.push_back({std::string(fields[0]), std::string(fields[1]),
                                   std::string(fields[2])});
        }

        if (lineEnd == std::string_view::npos)
            break;
        lineStart = lineEnd + 1;
    }
    return totals;
}

std::string FormatPieces(int pieces)
{
    return std::to_string(pieces);
}

std::string FormatValue(float value)
{
    // Wide enough for the largest float with two decimals; "inf" and "nan" as printf writes them.
    char text[64];
    formatFixed(value, 2, text, sizeof text);
    return text;
}
