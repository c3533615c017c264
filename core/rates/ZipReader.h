#pragma once

#include "Result.h"

#include <string>
#include <string_view>

// The named file out of a zip archive held in memory: stored or deflated, checked against the
// checksum the archive gives it, at most 256 MB unpacked. The error names what is wrong with
// the archive ("not a zip archive", "the archive holds no NAME", ...).
[[nodiscard]] Result<std::string> ReadZipEntry(std::string_view zip, std::string_view name);
