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

// Report lines are read in pieces; a longer line is split and each piece is handled as a line.
constexpr std::size_t kLineBuffer = 2048;
constexpr int kLineReadSize = 2047; // at most 2046 characters, terminator included
constexpr std::size_t kColumnCount = 100;
constexpr std::size_t kColumnText = 2048;

// The SQL log's path: at most 255 characters and a terminator.
constexpr std::size_t kLogPathBuffer = 256;
