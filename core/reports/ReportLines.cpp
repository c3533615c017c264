#include "ReportLines.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FilePtr OpenRegularFile(const char* path, std::string& error, std::int64_t& size)
{
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    struct stat info{};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FilePtr file(::fdopen(fd, "r"));
    if (!file) {
        error = std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    size = info.st_size;
    return file;
}

ReportLines::~ReportLines()
{
    if (m_gz != nullptr)
        gzclose(m_gz);
}

bool ReportLines::isGzip(std::string& error)
{
    unsigned char magic[3] = {};
    const bool gzip = std::fread(magic, 1, sizeof magic, m_file) == sizeof magic
        && magic[0] == 0x1f && magic[1] == 0x8b && magic[2] == 8;
    std::rewind(m_file);
    if (!gzip)
        error = "not a gzip archive";
    return gzip;
}

bool ReportLines::startGzip(std::string& error)
{
    std::rewind(m_file);
    const int fd = ::dup(::fileno(m_file));
    if (fd >= 0)
        m_gz = gzdopen(fd, "rb");
    if (m_gz == nullptr) {
        error = fd < 0 ? std::strerror(errno) : "cannot read the gzip archive";
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    return true;
}

char* ReportLines::next(char* line, int size)
{
    if (m_gz == nullptr)
        return std::fgets(line, size, m_file);
    char* piece = gzgets(m_gz, line, size);
    if (piece == nullptr) {
        int number = Z_OK;
        const char* text = gzerror(m_gz, &number);
        if (number != Z_OK && number != Z_STREAM_END) {
            m_error = text != nullptr && *text != '\0' ? text : "the archive is damaged";
            // zlib names the file "<fd:N>: "; the user knows which file it is.
            if (m_error.starts_with("<fd:") && m_error.find(">: ") != std::string::npos)
                m_error.erase(0, m_error.find(">: ") + 3);
        }
    }
    return piece;
}

std::int64_t ReportLines::position() const
{
    return m_gz != nullptr ? static_cast<std::int64_t>(gzoffset(m_gz))
                           : static_cast<std::int64_t>(std::ftell(m_file));
}
