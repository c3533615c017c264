#pragma once

#include "FilePtr.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include <zlib.h>

// Opens a report for reading only when it is a regular file: a FIFO would block the open, a
// device would never end. The check is made on the opened file itself. Null, with the reason
// in error, otherwise; size gets the file's size in bytes. errorNumber, when given, gets the
// system's error number of a failed open, 0 for a file that is not a regular one.
FilePtr OpenRegularFile(const char* path, std::string& error, std::int64_t& size, int* errorNumber = nullptr);

// The SHA-256 of a report's text, the file's bytes from its start or, gzipped, the bytes it
// unpacks to, so that a report and its gzipped copy are told as one. The file is rewound
// afterwards. False when the file or the archive cannot be read to its end.
[[nodiscard]] bool Sha256OfReportText(FILE* file, bool gzipped, std::string& hex);

// A report's lines, from the file as it is or, for a gzipped report, through zlib.
class ReportLines
{
public:
    explicit ReportLines(FILE* file)
        : m_file(file)
    {
    }
    ReportLines(const ReportLines&) = delete;
    ReportLines& operator=(const ReportLines&) = delete;
    ~ReportLines();

    // True when the file starts as a gzip archive; false, with the reason, when it is none.
    bool isGzip(std::string& error);
    // From here on, reads the file from its start through zlib (on a descriptor of its own that
    // shares the file's position). False, with the reason, when zlib cannot start.
    bool startGzip(std::string& error);

    // The next line whole, its end included: a line feed, a carriage return and a line feed,
    // or a carriage return alone. A line over kLineLimit bytes is read to its end but not kept:
    // tooLong. end at the end of the file (see error()).
    enum class Read { line, tooLong, end };
    Read next(std::string& line);
    // Bytes of the file (as stored) read so far.
    std::int64_t position() const;
    // Why the reading ended early; empty at a clean end. A plain file's read error counts as
    // its end.
    const std::string& error() const { return m_error; }

private:
    int get();
    void unget(int c);
    Read nextFromArchive(std::string& line);
    // A plain file is read a block at a time: refills the block; false at the end (or a read
    // error).
    bool fill();

    FILE* m_file;
    gzFile m_gz = nullptr;
    std::string m_error;
    std::unique_ptr<char[]> m_block;
    std::size_t m_at = 0;  // the next byte of the block
    std::size_t m_end = 0; // the block's bytes
};
