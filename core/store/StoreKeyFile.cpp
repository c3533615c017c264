/*
 * Loads a small private key file through one descriptor: open, judge type, permission bits and
 * size with fstat, then read as many bytes as fstat reported. The checks look at the opened file,
 * not the path, so a file renamed into its place meanwhile changes nothing. The caller's string is
 * emptied first and filled only once the last byte is in.
 */
#include "StoreKeyFile.h"

#include "SecretWipe.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr off_t kMaxKeyFile = 16 * 1024;

struct FdCloser
{
    int fd;
    ~FdCloser()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

bool ReadStoreKeyFile(const std::string& path, std::string* pem, std::string* error)
{
    pem->clear();
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang here, before the
    // regular-file check could refuse it.
    const FdCloser file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) {
        *error = "cannot open the key file " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat info = {};
    if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        *error = "the key file " + path + " is not a regular file";
        return false;
    }
    // Any group or other bit refuses the file: 0640 & 077 is 040, while 0600 & 077 is 0.
    if ((info.st_mode & 077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", unsigned(info.st_mode & 07777));
        *error = "the key file " + path + " may be read by others (mode " + mode
            + "): make it private with chmod 600";
        return false;
    }
    if (info.st_size > kMaxKeyFile) {
        *error = "the key file " + path + " is too large for a .p8 key";
        return false;
    }
    std::string text(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(file.fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the file shrank after fstat; the part already read is wiped.
        if (n <= 0) {
            *error = "cannot read the key file " + path;
            WipeSecret(text);
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    *pem = std::move(text);
    return true;
}
