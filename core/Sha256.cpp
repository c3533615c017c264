/*
 * Wraps OpenSSL's digest context: the constructor starts it, update feeds it, hexDigest ends it,
 * and Sha256OfStream runs the three over a file in 64 KB blocks.
 */
#include "Sha256.h"

#include <openssl/evp.h>

#include <cstdlib>

void Sha256::Free::operator()(evp_md_ctx_st* context) const
{
    EVP_MD_CTX_free(context);
}

Sha256::Sha256()
    : m_context(EVP_MD_CTX_new())
{
    // Only out of memory could fail here; a digest that cannot be made is no digest at all.
    if (!m_context || EVP_DigestInit_ex(m_context.get(), EVP_sha256(), nullptr) != 1)
        std::abort();
}

Sha256::~Sha256() = default;

void Sha256::update(const void* data, std::size_t size)
{
    if (size > 0)
        EVP_DigestUpdate(m_context.get(), data, size);
}

std::string Sha256::hexDigest()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(m_context.get(), digest, &length);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so the byte 0x3f is written as "3f".
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0f];
    }
    return hex;
}

bool Sha256OfStream(std::FILE* file, std::string& hex)
{
    Sha256 hash;
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        hash.update(buffer, n);
    // fread returns 0 both at the end and on an error, so only ferror tells a full digest from a
    // partial one. On an error hex keeps its former value.
    if (std::ferror(file))
        return false;
    hex = hash.hexDigest();
    return true;
}
