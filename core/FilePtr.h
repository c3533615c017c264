#pragma once

#include <cstdio>
#include <memory>

// A standard I/O stream that closes itself, so that early returns cannot leak it.
struct FileCloser
{
    void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;
