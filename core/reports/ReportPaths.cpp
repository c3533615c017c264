#include "ReportPaths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Names as a file manager lists them: letters compared without regard to case, ties in byte order.
bool nameOrder(const std::string& a, const std::string& b)
{
    const auto folded = [](unsigned char c) { return std::tolower(c); };
    const bool less = std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [&](unsigned char x, unsigned char y) { return folded(x) < folded(y); });
    const bool greater = std::lexicographical_compare(
        b.begin(), b.end(), a.begin(), a.end(),
        [&](unsigned char x, unsigned char y) { return folded(x) < folded(y); });
    return less || (!greater && a < b);
}

// listed: the path is an entry of a folder listing, which may vanish before it is looked at.
void expand(const std::string& path, std::vector<fs::path>& ancestors,
            const std::function<void(const std::string&, std::int64_t)>& onFile, bool listed)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error); // follows links
    if (error || !fs::exists(status)) {
        // A report that was listed and is gone by now is still named, so that it shows as
        // not read instead of silently missing. A dangling link is not a report.
        std::error_code linkError;
        if (listed && IsReportFileName(path) && !fs::is_symlink(fs::symlink_status(path, linkError)))
            onFile(path, -1);
        return;
    }

    if (fs::is_directory(status)) {
        const fs::path real = fs::canonical(path, error);
        if (error || std::find(ancestors.begin(), ancestors.end(), real) != ancestors.end())
            return; // a cycle of folder links
        std::vector<std::string> names;
        for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error))
            names.push_back(it->path().filename().string());
        std::sort(names.begin(), names.end(), nameOrder);
        ancestors.push_back(real);
        const std::string prefix = path.ends_with('/') ? path : path + '/';
        for (const std::string& name : names)
            expand(prefix + name, ancestors, onFile, true);
        ancestors.pop_back();
        return;
    }

    // A FIFO would block the reader, a device would never end.
    if (!fs::is_regular_file(status) || !IsReportFileName(path))
        return;
    const std::uintmax_t size = fs::file_size(path, error);
    onFile(path, error ? -1 : static_cast<std::int64_t>(size));
}

} // namespace

namespace {

bool endsWithUpper(const std::string& path, const std::string& suffix)
{
    const std::size_t slash = path.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // The suffix follows a name of at least nothing: "sales_US.txt" and ".txt" alike.
    if (path.size() - nameStart < suffix.size())
        return false;
    std::string tail = path.substr(path.size() - suffix.size());
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return tail == suffix;
}

} // namespace

bool IsReportFileName(const std::string& path)
{
    return endsWithUpper(path, ".TXT") || endsWithUpper(path, ".TXT.GZ");
}

bool IsGzipName(const std::string& path)
{
    return endsWithUpper(path, ".GZ");
}

bool ExpandReportPath(const std::string& path,
                      const std::function<void(const std::string& path, std::int64_t size)>& onFile)
{
    std::error_code error;
    if (!fs::exists(path, error))
        return false;
    std::vector<fs::path> ancestors;
    expand(path, ancestors, onFile, false);
    return true;
}

bool IsRegularFileOrFolder(const std::string& path)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    return !error && (fs::is_regular_file(status) || fs::is_directory(status));
}
