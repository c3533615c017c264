/*
 * Opens and closes a session's SQL log; a failed open keeps the path but leaves no stream.
 */
#include "SQLLog.h"

#include "Session.h"

#include <cerrno>
#include <cstring>

Status SQLLog::open(const std::string& path)
{
    close();
    m_path = path;
    if (path.empty())
        return Status::Failure(0, "the path of the SQL log is too long");
    // Cleared so that an older error is not reported as this one's.
    errno = 0;
    m_file = OpenSQLLog(path);
    if (!m_file) {
        const int error = errno;
        return Status::Failure(unsigned(error), path + ": " + std::strerror(error));
    }
    return {};
}

void SQLLog::close()
{
    m_file.reset();
}
