#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

struct evp_md_ctx_st;

// SHA-256 (FIPS 180-4), for recognising a report that was imported before by its bytes. OpenSSL's
// digest: with the processor's SHA instructions it hashes a large report several times faster
// than plain C++ does.
class Sha256
{
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;
    void update(const void* data, std::size_t size);
    // The digest as 64 lower-case hex digits; the object is spent afterwards.
    std::string hexDigest();

private:
    struct Free
    {
        void operator()(evp_md_ctx_st* context) const;
    };
    std::unique_ptr<evp_md_ctx_st, Free> m_context;
};

// The SHA-256 of the bytes from a stream's position to its end; false on a read error.
bool Sha256OfStream(std::FILE* file, std::string& hex);
