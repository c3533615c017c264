#include "FilePtr.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FilePtr OpenForWriting(const char* path, bool append)
{
    // Not blocking while opening: a FIFO without a reader fails at once (ENXIO) instead of
    // waiting for one; the stream then blocks as streams do.
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | (append ? O_APPEND : O_TRUNC);
    const int fd = ::open(path, flags, 0666);
    if (fd < 0)
        return nullptr;
    const int blocking = ::fcntl(fd, F_GETFL);
    if (blocking < 0 || ::fcntl(fd, F_SETFL, blocking & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return nullptr;
    }
    FILE* file = ::fdopen(fd, append ? "ab" : "wb");
    if (file == nullptr) {
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    return FilePtr(file);
}
