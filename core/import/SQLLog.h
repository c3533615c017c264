#pragma once

#include "FilePtr.h"
#include "Result.h"

#include <cstdio>
#include <string>

// The SQL log of a session, and its one owner: every statement the server accepts is written to
// the stream, which the connection and the stop signals borrow (see stream()). Closed when
// closed or when the owner goes, whichever comes first.
class SQLLog
{
public:
    SQLLog() = default;
    SQLLog(const SQLLog&) = delete;
    SQLLog& operator=(const SQLLog&) = delete;

    // Opens the log at path, emptied: every session starts an empty log. A log open before is
    // closed first. Fails when path is empty (too long for a log) or cannot be written.
    [[nodiscard]] Status open(const std::string& path);
    // Flushes and closes the log; nothing when it is not open.
    void close();

    bool isOpen() const { return m_file != nullptr; }
    // The stream lent to the connection; null while the log is not open.
    FILE* stream() const { return m_file.get(); }
    // The path the log was last opened at.
    const std::string& path() const { return m_path; }

private:
    FilePtr m_file;
    std::string m_path;
};
