#pragma once

#include "Result.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

// Writes text to path whole: beside it first and then moved over, so that a reader never sees
// half of it (a path that is there and no plain file, such as a terminal, is written in place).
// On failure the error holds errno and "cannot write <path>: <reason>".
Status WriteFileWhole(const std::string& path, std::string_view text);

// The same for the callers that take 1/0 and the reason in *error.
int WriteWholeFile(const char* path, const std::string& text, std::string* error);

// Writes a file piece by piece, whole or not at all: the pieces go to a file beside path, which
// commit() moves over path; a writer dropped before commit() removes what it wrote. For texts
// too large to be held at once. The file is readable by its owner only: it may hold all of the
// user's data. Errors as WriteFileWhole's.
class WholeFileWriter
{
public:
    explicit WholeFileWriter(std::string path) : m_path(std::move(path)) {}
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    [[nodiscard]] Status open();
    // The first failure is kept and returned again by every later write and by commit().
    [[nodiscard]] Status write(std::string_view text);
    [[nodiscard]] Status commit();

private:
    std::string m_path;
    std::string m_written; // the file beside path
    FILE* m_file = nullptr;
    Status m_failure;
    bool m_committed = false;
};
