#pragma once

#include "Result.h"

#include <string>
#include <vector>

// The results as a spreadsheet reads them: every row as a line of CSV (RFC 4180), cells that
// hold a comma, a quote or a line break quoted, quotes doubled, lines ended by CRLF. The cells
// are UTF-8 and written as they are.
std::string ResultsCsv(const std::vector<std::vector<std::string>>& rows);

// Writes the rows as CSV to path whole (beside it first, then moved over); the error's text
// names the path and the system's reason.
[[nodiscard]] Status WriteResultsCsv(const std::string& path,
                                     const std::vector<std::vector<std::string>>& rows);
