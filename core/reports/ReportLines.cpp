/*
 * Opens reports, hashes their text and cuts them into lines. A reader built on an open file takes
 * one of two paths: next() scans blocks that fill() reads, or, once startGzip() has set m_gz,
 * hands over to nextFromArchive(), which pulls single bytes out of zlib. Both paths pass their
 * bytes through keep(), so the length limit and the line ends work alike. The stream and zlib's
 * duplicated descriptor share one file offset, which is why a change of reader begins with a
 * rewind.
 */
#include "ReportLines.h"

#include "Limits.h"
#include "Sha256.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FilePtr OpenRegularFile(const char* path, std::string& error, std::int64_t& size, int* errorNumber)
{
    const auto fail = [&error, errorNumber](int number) {
        error = number != 0 ? std::strerror(number) : "not a regular file";
        if (errorNumber != nullptr)
            *errorNumber = number;
    };
    // O_NONBLOCK lets the open of a FIFO return at once instead of waiting for a writer; the flag
    // is cleared below, once the file is known to be regular.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        fail(errno);
        return nullptr;
    }
    struct stat info{};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        fail(0);
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FilePtr file(::fdopen(fd, "r"));
    if (!file) {
        // The error number is taken before close, which may overwrite errno. A failed fdopen
        // leaves the descriptor open, so it is closed by hand.
        fail(errno);
        ::close(fd);
        return nullptr;
    }
    size = info.st_size;
    return file;
}

bool Sha256OfReportText(FILE* file, bool gzipped, std::string& hex)
{
    std::rewind(file);
    bool read = false;
    if (!gzipped) {
        read = Sha256OfStream(file, hex);
    } else {
        // On a descriptor of its own, which gzclose closes; it shares the file's position.
        const int fd = ::dup(::fileno(file));
        gzFile gz = fd >= 0 ? gzdopen(fd, "rb") : nullptr;
        if (gz == nullptr && fd >= 0)
            ::close(fd);
        if (gz != nullptr) {
            Sha256 sha;
            char buffer[64 * 1024];
            int got = 0;
            while ((got = gzread(gz, buffer, sizeof buffer)) > 0)
                sha.update(buffer, static_cast<std::size_t>(got));
            int number = Z_OK;
            gzerror(gz, &number);
            // gzread also returns 0 when an archive is cut short, leaving Z_BUF_ERROR behind, so
            // the end counts only together with the error state. That state has to be asked for
            // before gzclose frees it.
            read = got == 0 && (number == Z_OK || number == Z_STREAM_END);
            gzclose(gz);
            if (read)
                hex = sha.hexDigest();
        }
    }
    std::rewind(file);
    if (!read)
        hex.clear();
    return read;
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
    // The buffered block is dropped with the rewind. If zlib then cannot start, next() reads the
    // plain file from its first byte rather than from the old block.
    m_at = m_end = 0;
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

// gzgetc gives -1 for the end and for a failure alike; gzerror tells them apart. Only the first
// failure is kept in m_error, so later calls cannot replace it. A text such as "<fd:7>: unexpected
// end of file" loses its first eight characters.
int ReportLines::get()
{
    const int c = gzgetc(m_gz);
    if (c < 0) {
        int number = Z_OK;
        const char* text = gzerror(m_gz, &number);
        if (number != Z_OK && number != Z_STREAM_END && m_error.empty()) {
            m_error = text != nullptr && *text != '\0' ? text : "the archive is damaged";
            // zlib names the file "<fd:N>: "; the user knows which file it is.
            if (m_error.starts_with("<fd:") && m_error.find(">: ") != std::string::npos)
                m_error.erase(0, m_error.find(">: ") + 3);
        }
    }
    return c;
}

void ReportLines::unget(int c)
{
    gzungetc(c, m_gz);
}

namespace {

constexpr std::size_t kBlockBytes = 64 * 1024;

// Keeps bytes of a line while it is within the limit; tooLong once it is not.
void keep(std::string& line, const char* bytes, std::size_t count, bool& tooLong)
{
    if (tooLong)
        return;
    // The line end counts towards the limit: a line of exactly kLineLimit bytes with its end is
    // kept, one more byte makes it too long. What was gathered until then stays in line, so the
    // callers clear it.
    if (line.size() + count > kLineLimit) {
        tooLong = true;
        return;
    }
    line.append(bytes, count);
}

} // namespace

bool ReportLines::fill()
{
    if (!m_block)
        m_block = std::make_unique_for_overwrite<char[]>(kBlockBytes);
    m_at = 0;
    m_end = std::fread(m_block.get(), 1, kBlockBytes, m_file);
    return m_end > 0;
}

ReportLines::Read ReportLines::next(std::string& line)
{
    if (m_gz != nullptr)
        return nextFromArchive(line);
    line.clear();
    bool tooLong = false;
    if (m_at == m_end && !fill())
        return Read::end;
    for (;;) {
        const char* block = m_block.get();
        std::size_t at = m_at;
        while (at < m_end && block[at] != '\n' && block[at] != '\r')
            ++at;
        // The line runs on into the next block: its part is saved before fill() overwrites the
        // buffer. When nothing follows, the loop ends and a last line without a line end is still
        // returned as a line.
        if (at == m_end) {
            keep(line, block + m_at, at - m_at, tooLong);
            m_at = at;
            if (!fill())
                break;
            continue;
        }
        const char end = block[at];
        keep(line, block + m_at, at + 1 - m_at, tooLong);
        m_at = at + 1;
        // Old Mac reports end their lines with a carriage return alone.
        if (end == '\r' && (m_at < m_end || fill()) && m_block[m_at] == '\n') {
            // The line feed may open the next block: with "ab\r" ending one block and "\ncd"
            // starting the next, the line is "ab\r\n" and no empty line follows it.
            keep(line, "\n", 1, tooLong);
            ++m_at;
        }
        break;
    }
    if (tooLong) {
        line.clear();
        return Read::tooLong;
    }
    return Read::line;
}

ReportLines::Read ReportLines::nextFromArchive(std::string& line)
{
    line.clear();
    bool tooLong = false;
    int c = get();
    // A damaged archive also ends here, or after the bytes it still gave were returned as a line;
    // error() tells this from a clean end.
    if (c == EOF)
        return Read::end;
    for (; c != EOF; c = get()) {
        const char byte = static_cast<char>(c);
        keep(line, &byte, 1, tooLong);
        if (c == '\n')
            break;
        if (c == '\r') {
            // Old Mac reports end their lines with a carriage return alone.
            const int after = get();
            // In "ab\rxy" the x has to be read to rule out a line feed; it is pushed back and
            // starts the next line.
            if (after == '\n')
                keep(line, "\n", 1, tooLong);
            else if (after != EOF)
                unget(after);
            break;
        }
    }
    if (tooLong) {
        line.clear();
        return Read::tooLong;
    }
    return Read::line;
}

// After one full block of 65536 bytes with 100 of them taken, ftell says 65536 and the result is
// 100. For an archive the offset counts compressed bytes, so it compares with the size on disk.
std::int64_t ReportLines::position() const
{
    // The bytes of the block not yet taken are not read yet.
    return m_gz != nullptr ? static_cast<std::int64_t>(gzoffset(m_gz))
                           : static_cast<std::int64_t>(std::ftell(m_file)) - std::int64_t(m_end - m_at);
}
