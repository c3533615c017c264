#include "ZipReader.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include <zlib.h>

namespace {

// An unpacked history file is a few megabytes; anything far larger is not the ECB's.
constexpr std::size_t kMaxUnpacked = 256u * 1024 * 1024;

// The zip format's records, little-endian, and the offsets of the fields read here.
namespace eocd { // the end of the central directory, found from the archive's end
constexpr std::uint32_t kSignature = 0x06054b50;
constexpr std::size_t kSize = 22;
constexpr std::size_t kMaxComment = 65535;
constexpr std::size_t kEntryCount = 10;     // entries in the central directory, 2 bytes
constexpr std::size_t kDirectoryOffset = 16; // where the central directory starts, 4 bytes
} // namespace eocd

namespace central { // a file's header in the central directory
constexpr std::uint32_t kSignature = 0x02014b50;
constexpr std::size_t kSize = 46; // the name, extra field and comment follow
constexpr std::size_t kMethod = 10;
constexpr std::size_t kCrc32 = 16;
constexpr std::size_t kPackedSize = 20;
constexpr std::size_t kUnpackedSize = 24;
constexpr std::size_t kNameLength = 28;
constexpr std::size_t kExtraLength = 30;
constexpr std::size_t kCommentLength = 32;
constexpr std::size_t kLocalHeaderOffset = 42;
} // namespace central

namespace local { // the header in front of a file's data
constexpr std::uint32_t kSignature = 0x04034b50;
constexpr std::size_t kSize = 30; // the name and extra field follow, then the data
constexpr std::size_t kNameLength = 26;
constexpr std::size_t kExtraLength = 28;
} // namespace local

// Compression methods.
constexpr unsigned kStored = 0;
constexpr unsigned kDeflated = 8;

std::uint32_t le32(const unsigned char* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16
        | std::uint32_t(p[3]) << 24;
}

std::uint16_t le16(const unsigned char* p)
{
    return std::uint16_t(p[0] | p[1] << 8);
}

// A file as the central directory describes it.
struct Entry
{
    unsigned method = 0;
    std::uint32_t crc = 0;
    std::size_t packed = 0;
    std::size_t unpacked = 0;
    std::size_t local = 0; // where its local header starts
};

Error archiveError(std::string text)
{
    return Error{0, std::move(text)};
}

// Where the end of the central directory starts; npos when the archive has none.
std::size_t findEndOfDirectory(const unsigned char* bytes, std::size_t size)
{
    for (std::size_t back = eocd::kSize; back <= size && back <= eocd::kSize + eocd::kMaxComment; ++back) {
        if (le32(bytes + size - back) == eocd::kSignature)
            return size - back;
    }
    return std::string_view::npos;
}

// The central directory's entry of name; false when it lists none (or ends early).
bool findEntry(std::string_view zip, std::size_t end, std::string_view name, Entry* found)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(zip.data());
    const std::size_t size = zip.size();
    const std::size_t entries = le16(bytes + end + eocd::kEntryCount);
    std::size_t at = le32(bytes + end + eocd::kDirectoryOffset);
    for (std::size_t n = 0; n < entries; ++n) {
        if (at + central::kSize > size || le32(bytes + at) != central::kSignature)
            return false;
        const unsigned char* header = bytes + at;
        const std::size_t nameLength = le16(header + central::kNameLength);
        if (at + central::kSize + nameLength > size)
            return false;
        const std::string_view entry(zip.data() + at + central::kSize, nameLength);
        at += central::kSize + nameLength + le16(header + central::kExtraLength)
            + le16(header + central::kCommentLength);
        if (entry != name)
            continue;
        found->method = le16(header + central::kMethod);
        found->crc = le32(header + central::kCrc32);
        found->packed = le32(header + central::kPackedSize);
        found->unpacked = le32(header + central::kUnpackedSize);
        found->local = le32(header + central::kLocalHeaderOffset);
        return true;
    }
    return false;
}

// Unpacks an entry's packed bytes into text, sized to its unpacked size.
Status unpack(const Entry& entry, const unsigned char* packed, std::string* text)
{
    if (entry.method == kStored) {
        if (entry.packed != entry.unpacked)
            return archiveError("the archive is damaged");
        std::memcpy(text->data(), packed, entry.unpacked);
        return {};
    }
    if (entry.method != kDeflated)
        return archiveError("the archive's file is packed in a way this program does not read");
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return archiveError("cannot unpack the archive");
    stream.next_in = const_cast<unsigned char*>(packed);
    stream.avail_in = static_cast<uInt>(entry.packed);
    stream.next_out = reinterpret_cast<unsigned char*>(text->data());
    stream.avail_out = static_cast<uInt>(entry.unpacked);
    const int status = inflate(&stream, Z_FINISH);
    const bool whole = status == Z_STREAM_END && stream.total_out == entry.unpacked;
    inflateEnd(&stream);
    if (!whole)
        return archiveError("the archive is damaged");
    return {};
}

} // namespace

Result<std::string> ReadZipEntry(std::string_view zip, std::string_view name)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(zip.data());
    const std::size_t size = zip.size();
    const std::size_t end = findEndOfDirectory(bytes, size);
    if (end == std::string_view::npos)
        return archiveError("not a zip archive");
    Entry entry;
    if (!findEntry(zip, end, name, &entry))
        return archiveError("the archive holds no " + std::string(name));
    if (entry.local + local::kSize > size || le32(bytes + entry.local) != local::kSignature)
        return archiveError("the archive is damaged");
    const std::size_t data = entry.local + local::kSize + le16(bytes + entry.local + local::kNameLength)
        + le16(bytes + entry.local + local::kExtraLength);
    if (data > size || entry.packed > size - data || entry.unpacked > kMaxUnpacked)
        return archiveError("the archive is damaged or too large");
    std::string text(entry.unpacked, '\0');
    if (const Status unpacked = unpack(entry, bytes + data, &text); !unpacked)
        return unpacked.error();
    if (crc32(0L, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())) != entry.crc)
        return archiveError("the archive is damaged (checksum)");
    return text;
}
