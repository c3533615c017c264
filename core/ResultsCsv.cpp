#include "ResultsCsv.h"

#include "MonthlyTable.h"

namespace {
std::string csvField(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string field = "\"";
    for (const char c : text) {
        if (c == '"')
            field += '"';
        field += c;
    }
    return field + '"';
}
} // namespace

std::string ResultsCsv(const std::vector<std::vector<std::string>>& rows)
{
    std::string out;
    for (const auto& cells : rows) {
        for (std::size_t column = 0; column < cells.size(); ++column) {
            if (column > 0)
                out += ',';
            out += csvField(cells[column]);
        }
        out += "\r\n";
    }
    return out;
}

Status WriteResultsCsv(const std::string& path, const std::vector<std::vector<std::string>>& rows)
{
    std::string error;
    if (WriteWholeFile(path.c_str(), ResultsCsv(rows), &error) == 0)
        return Status::Failure(0, error);
    return {};
}
