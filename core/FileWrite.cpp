/*
 * Replaces plain files in one step: the text goes to path plus ".part", and a rename puts it in
 * place once the stream has closed without error. WriteFileWhole does this in one call;
 * WholeFileWriter spreads it over open(), write() and commit(), in that order, and its destructor
 * clears up when commit() did not succeed. Errors name the final path, not the ".part" file.
 */
#include "FileWrite.h"

#include "FilePtr.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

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
    // The error_code overload does not throw; a path that is missing or cannot be examined counts
    // as not in place.
    const std::filesystem::file_status status = std::filesystem::status(path, code);
    const bool inPlace = std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
    const std::string written = inPlace ? path : path + ".part";

    FilePtr file = OpenForWriting(written.c_str());
    if (!file)
        return writeFailure(path, errno);
    const bool complete = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size()
                          && std::fflush(file.get()) == 0;
    // Kept before fclose, which may set errno itself; release() then stops FilePtr from closing
    // the stream a second time.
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

WholeFileWriter::~WholeFileWriter()
{
    if (m_file != nullptr)
        std::fclose(m_file);
    if (!m_committed && !m_written.empty())
        std::remove(m_written.c_str());
}

Status WholeFileWriter::open()
{
    m_written = m_path + ".part";
    const int fd = ::open(m_written.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int error = errno;
        m_written.clear(); // nothing of ours to remove
        return m_failure = writeFailure(m_path, error);
    }
    m_file = ::fdopen(fd, "wb");
    if (m_file == nullptr) {
        const int error = errno;
        ::close(fd);
        // m_written stays set here, so the destructor removes the empty file just opened.
        return m_failure = writeFailure(m_path, error);
    }
    return {};
}

Status WholeFileWriter::write(std::string_view text)
{
    // m_failure reads as true while nothing has failed, so this gives EBADF for a writer that is
    // not open and otherwise repeats the kept failure.
    if (!m_failure || m_file == nullptr)
        return m_failure ? writeFailure(m_path, EBADF) : m_failure;
    if (std::fwrite(text.data(), 1, text.size(), m_file) != text.size())
        m_failure = writeFailure(m_path, errno != 0 ? errno : EIO);
    return m_failure;
}

Status WholeFileWriter::commit()
{
    if (!m_failure || m_file == nullptr)
        return m_failure ? writeFailure(m_path, EBADF) : m_failure;
    // fflush comes first, as fsync does not see what stdio still buffers; both precede the rename,
    // so that path does not name contents still unwritten.
    const bool flushed = std::fflush(m_file) == 0 && ::fsync(::fileno(m_file)) == 0;
    const int flushError = errno;
    const bool closed = std::fclose(m_file) == 0;
    const int closeError = errno;
    // fclose ends the stream even when it fails; a pointer left here would be closed again by the
    // destructor.
    m_file = nullptr;
    if (!flushed || !closed)
        return m_failure = writeFailure(m_path, !flushed ? flushError : closeError);
    if (std::rename(m_written.c_str(), m_path.c_str()) != 0)
        return m_failure = writeFailure(m_path, errno);
    m_committed = true;
    return {};
}
