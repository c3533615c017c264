#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// SHA-256 (FIPS 180-4), for recognising a report that was imported before by its bytes.
class Sha256
{
public:
    Sha256();
    void update(const void* data, std::size_t size);
    // The digest as 64 lower-case hex digits; the object is spent afterwards.
    std::string hexDigest();

private:
    void block(const std::uint8_t* data);

    std::array<std::uint32_t, 8> m_state;
    std::array<std::uint8_t, 64> m_buffer{};
    std::size_t m_buffered = 0;
    std::uint64_t m_length = 0; // bytes
};

// The SHA-256 of the bytes from a stream's position to its end; false on a read error.
bool Sha256OfStream(std::FILE* file, std::string& hex);
