/*
 * Builds the complete CSV text in memory and hands it to the file writer in one piece.
 */
#include "ResultsCsv.h"

#include "CsvText.h"
#include "FileWrite.h"

std::string ResultsCsv(const std::vector<std::vector<std::string>>& rows)
{
    std::string out;
    for (const auto& cells : rows) {
        for (std::size_t column = 0; column < cells.size(); ++column) {
            if (column > 0)
                out += ',';
            out += CsvField(cells[column]);
        }
        // The last row ends with CRLF too; an empty row gives a bare CRLF.
        out += "\r\n";
    }
    return out;
}

Status WriteResultsCsv(const std::string& path, const std::vector<std::vector<std::string>>& rows)
{
    return WriteFileWhole(path, ResultsCsv(rows));
}
