#pragma once

#include "Result.h"

#include <string>
#include <string_view>

// Writes text to path whole: beside it first and then moved over, so that a reader never sees
// half of it (a path that is there and no plain file, such as a terminal, is written in place).
// On failure the error holds errno and "cannot write <path>: <reason>".
Status WriteFileWhole(const std::string& path, std::string_view text);

// The same for the callers that take 1/0 and the reason in *error.
int WriteWholeFile(const char* path, const std::string& text, std::string* error);
