/*
 * Names fetched reports and puts them on disk so that a report's name only ever appears on a
 * complete file. Both public savers give saveFetched a function from copy number to file name. It
 * writes the bytes to a temporary file in the target folder, then walks the copy numbers until a
 * name can be taken or a file with the same bytes turns up. Fetching an unchanged report again
 * therefore adds no file, while changed bytes get a numbered copy.
 */
#include "FetchedReports.h"

#include "SalesReport.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bounds the search for a name: when this many are held by files with other bytes, the save fails.
constexpr int kMaxCopies = 100;

// The bytes of the file at path equal bytes.
bool sameBytes(const std::string& path, const std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    // Comparing sizes first settles most differences without reading the file. A failed tellg
    // gives -1, which becomes a huge size and so counts as different.
    if (static_cast<std::size_t>(in.tellg()) != bytes.size())
        return false;
    in.seekg(0);
    std::string have(bytes.size(), '\0');
    in.read(have.data(), static_cast<std::streamsize>(have.size()));
    return in.gcount() == static_cast<std::streamsize>(have.size()) && have == bytes;
}

bool writeAll(int fd, const std::string& bytes)
{
    // write may take fewer bytes than it was given, so each round goes on from done.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal came before any byte was written; the same piece is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

std::string FetchedReportName(const std::string& vendorNumber, CalendarMonth month, int copy)
{
    char mmyy[8];
    // The remainders keep both parts to two digits: month 3 of 2024 gives "0324".
    std::snprintf(mmyy, sizeof mmyy, "%02d%02d", month.month % 100, month.year % 100);
    std::string name = vendorNumber + "_" + mmyy;
    if (copy > 1)
        name += "-" + std::to_string(copy);
    return name + "_ZZ.txt.gz";
}

std::string FetchedSalesReportName(const std::string& vendorNumber, const std::string& day, int copy)
{
    std::string name = SalesReportFileName(vendorNumber, SalesFrequency::daily, day);
    if (name.empty())
        return name;
    if (copy > 1)
        name.insert(name.size() - 4, "-" + std::to_string(copy)); // before ".txt"
    return name + ".gz";
}

namespace {

// Saves bytes into folder under nameFor(1), or the first nameFor(copy) free or holding the
// same bytes.
SavedReport saveFetched(const std::string& folder, const std::function<std::string(int)>& nameFor,
                        const std::string& bytes)
{
    SavedReport result;
    // A month's name is never empty, so this turns away only daily reports whose name could not be
    // formed.
    if (nameFor(1).empty()) {
        result.error = "the vendor number is not digits";
        return result;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        result.error = "cannot make the folder " + folder + ": " + error.message();
        return result;
    }
    // A hidden name without the report's ending: a folder scan never picks it up.
    std::string temporary = folder + "/." + nameFor(1) + ".XXXXXX";
    // mkstemp fills in the X's in place, so temporary holds the real name from here on. It creates
    // the file for the owner alone, hence the wider mode set next. Being in the target folder
    // keeps the later link or rename within one file system.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        result.error = "cannot write into " + folder + ": " + std::strerror(errno);
        return result;
    }
    ::fchmod(fd, 0644);
    // The data is flushed to disk before the file gets its final name, so a crash cannot leave
    // that name on missing bytes.
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    if (::close(fd) != 0 || !written) {
        ::unlink(temporary.c_str());
        result.error = "cannot write into " + folder + ": " + std::strerror(savedErrno);
        return result;
    }
    // If copy 1 holds other bytes and copy 2 holds these, the loop ends at copy 2 with existed set
    // and no new file.
    for (int copy = 1; copy <= kMaxCopies; ++copy) {
        const std::string path = folder + "/" + nameFor(copy);
        // A hard link never replaces a file: taking the name and finding it taken are one step.
        if (::link(temporary.c_str(), path.c_str()) == 0) {
            ::unlink(temporary.c_str());
            result.saved = true;
            result.path = path;
            return result;
        }
        if (errno == EEXIST) {
            if (sameBytes(path, bytes)) {
                ::unlink(temporary.c_str());
                result.saved = true;
                result.existed = true;
                result.path = path;
                return result;
            }
            continue;
        }
        // A file system without hard links: rename, having looked first.
        struct stat info = {};
        // lstat does not follow links, so a symbolic link to nothing still counts as a taken name.
        if (::lstat(path.c_str(), &info) == 0)
            continue;
        if (std::rename(temporary.c_str(), path.c_str()) == 0) {
            result.saved = true;
            result.path = path;
            return result;
        }
        break;
    }
    // Kept before unlink can overwrite it.
    const int lastErrno = errno;
    ::unlink(temporary.c_str());
    result.error = "cannot save " + nameFor(1) + " in " + folder + ": " + std::strerror(lastErrno);
    return result;
}

} // namespace

SavedReport SaveFetchedReport(const std::string& folder, const std::string& vendorNumber,
                              CalendarMonth month, const std::string& bytes)
{
    // Capturing by reference is fine because saveFetched calls the function only while it runs.
    return saveFetched(folder, [&](int copy) { return FetchedReportName(vendorNumber, month, copy); },
                       bytes);
}

SavedReport SaveFetchedSalesReport(const std::string& folder, const std::string& vendorNumber,
                                   const std::string& day, const std::string& bytes)
{
    return saveFetched(folder, [&](int copy) { return FetchedSalesReportName(vendorNumber, day, copy); },
                       bytes);
}
