#pragma once

#include <cstddef>

// Fixed sizes that users can observe; every buffer of the core is built from these.

// Settings texts (server, user, password) hold at most 127 characters and a terminator.
constexpr std::size_t kPrefsText = 128;
// The settings file is read in pieces of at most 257 characters.
constexpr std::size_t kPrefsLineBuffer = 258;

// SQL statements are built in 2048-byte buffers: at most 2047 characters.
constexpr std::size_t kStatementBuffer = 2048;
// The connect failure text: at most 255 characters and a terminator.
constexpr std::size_t kErrorTextBuffer = 256;
// The connection description: at most 511 characters and a terminator.
constexpr std::size_t kDescriptionBuffer = 512;
// The totals text: at most 16383 characters and a terminator.
constexpr std::size_t kTotalsBuffer = 16384;

// Report lines are read whole up to this many bytes, their end included; a longer line is
// passed over and its row counted as rejected.
constexpr std::size_t kLineLimit = 1024 * 1024;
constexpr std::size_t kColumnCount = 100;
constexpr std::size_t kColumnText = 2048;

// The SQL log's path: at most 255 characters and a terminator.
constexpr std::size_t kLogPathBuffer = 256;

// Client time-outs, so that a server that never answers cannot hang the program: connecting
// gives up after this many seconds, and a statement that gets no answer fails like a lost
// connection.
constexpr unsigned kConnectTimeoutSeconds = 10;
constexpr unsigned kStatementTimeoutSeconds = 120;

// Column widths of the revenues table, in characters: longer texts are cut to them.
constexpr std::size_t kCurrencyWidth = 3;
// VENDOR_IDENTIFIER of a table that keeps identifiers as written.
constexpr std::size_t kVendorIdentifierWidth = 100;
constexpr std::size_t kCountryWidth = 30;
constexpr std::size_t kReportNameWidth = 30;
// The imported_reports table's report name column.
constexpr std::size_t kImportedNameWidth = 255;
// The products table's title and product type columns.
constexpr std::size_t kTitleWidth = 255;
constexpr std::size_t kProductTypeWidth = 20;
// The multi-row INSERTs of the Sales and Trends rows (and of their products' parents) are built
// up to this many bytes each: thousands of rows a day are stored in a few statements.
constexpr std::size_t kSalesStatementBytes = 64 * 1024;
// A date as YYYY-MM-DD and its terminator.
constexpr std::size_t kDateText = 11;
