#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The report files that a dropped or named path stands for. A folder is descended to any
// depth, its entries in name order (case-insensitive, as file managers list them); a file
// counts when its name ends in ".txt" or, gzipped, ".txt.gz", in any case. Symbolic links are
// followed, but a folder is never entered again from inside itself.

// True when the last path component ends, upper-cased, in ".TXT" or ".TXT.GZ".
bool IsReportFileName(const std::string& path);
// True when the name ends, upper-cased, in ".GZ": the report is read through zlib.
bool IsGzipName(const std::string& path);

// True when path (links followed) is a regular file or a folder: anything else, a FIFO or a
// device, is never read.
bool IsRegularFileOrFolder(const std::string& path);

// Calls onFile with the path and size in bytes (-1 when unreadable) of every report file at
// or under path, in order; only regular files count. A report that vanishes between the
// folder's listing and its turn is still named, with size -1. Returns false when path does not
// exist.
bool ExpandReportPath(const std::string& path,
                      const std::function<void(const std::string& path, std::int64_t size)>& onFile);
