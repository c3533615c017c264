#pragma once

#include <string>
#include <string_view>

// A cell of CSV (RFC 4180): as it is, or quoted with its quotes doubled when it holds a comma,
// a quote or a line break.
std::string CsvField(std::string_view text);
