#include "FileWrite.h"

#include "FilePtr.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

Status writeFailure(const std::string& path, int error)
{
    return Status::Failure(unsigned(error), "cannot write " + path + ": " + std::strerror(error));
}

} // namespace

Status WriteFileWhole(const std::string& path, std::string_view text)
{
    // A file that is there and not a plain file (a terminal, a pipe) is written in place;
    // anything else is written beside and moved over, so that a reader never sees half a table.
    std::error_code code;
    const std::filesystem::file_status status = std::filesystem::status(path, code);
    const bool inPlace = std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
    const std::string written = inPlace ? path : path + ".part";

    FilePtr file = OpenForWriting(written.c_str());
    if (!file)
        return writeFailure(path, errno);
    const bool complete = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size()
                          && std::fflush(file.get()) == 0;
    const int writeError = errno;
    const bool closed = std::fclose(file.release()) == 0;
    if (!complete || !closed) {
        const int error = complete ? errno : writeError;
        if (!inPlace)
            std::remove(written.c_str());
        return writeFailure(path, error);
    }
    if (!inPlace && std::rename(written.c_str(), path.c_str()) != 0) {
        const int error = errno;
        std::remove(written.c_str());
        return writeFailure(path, error);
    }
    return {};
}

int WriteWholeFile(const char* path, const std::string& text, std::string* error)
{
    const Status written = WriteFileWhole(path, text);
    if (!written)
        *error = written.error().text;
    return written.asInt();
}
