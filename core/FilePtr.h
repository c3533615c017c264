#pragma once

#include <cstdio>
#include <memory>

// A standard I/O stream that closes itself, so that early returns cannot leak it.
struct FileCloser
{
    void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// Opens path for writing as fopen(path, "wb") does ("ab" with append), except that a FIFO
// without a reader fails at once with ENXIO instead of hanging until one comes. Null with
// errno set on failure.
FilePtr OpenForWriting(const char* path, bool append = false);
