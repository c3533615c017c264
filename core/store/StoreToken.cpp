/*
 * Builds the signed bearer token for the store's requests and keeps it for reuse. StoreToken
 * writes header and payload as JSON, encodes both with Base64Url, has Es256Signer sign the joined
 * text and appends the encoded signature. A key must be set before a token is asked for, and
 * setting a key or changing an ID drops the kept token. A failure to sign travels up from the
 * signer through token() as an empty string, without an error text.
 */
#include "StoreToken.h"

#include "SecretWipe.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/obj_mac.h>
#include <openssl/pem.h>

#include <array>
#include <cstdio>

namespace {

constexpr std::size_t kMaxPem = 16 * 1024;
constexpr int kHalf = 32;

// A JSON string of text that may come from the settings file.
std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            std::array<char, 8> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "\\u%04x", byte);
            out += escaped.data();
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace

void Es256Signer::KeyFree::operator()(evp_pkey_st* key) const
{
    EVP_PKEY_free(key);
}

Es256Signer::Es256Signer() = default;
Es256Signer::~Es256Signer() = default;

bool Es256Signer::setKey(std::string_view pem, std::string* error)
{
    // The old key goes first, so after any failure below there is no key at all and sign() returns
    // empty instead of signing with the previous one.
    m_key.reset();
    // The upper limit also keeps the size within the int that BIO_new_mem_buf takes.
    if (pem.empty() || pem.size() > kMaxPem) {
        *error = "the key is not a .p8 private key";
        return false;
    }
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(
        BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), &BIO_free);
    // No passphrase callback: the store's keys are unencrypted, and nothing may prompt.
    EVP_PKEY* key = bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr,
                                                  [](char*, int, int, void*) { return 0; }, nullptr)
                        : nullptr;
    if (key == nullptr) {
        *error = "the key is not a .p8 private key";
        return false;
    }
    m_key.reset(key);
    char curve[64] = {};
    std::size_t curveLength = 0;
    // prime256v1 is OpenSSL's name for P-256. A key on another curve, such as secp384r1, parses
    // without trouble and is dropped only here.
    if (EVP_PKEY_get_base_id(key) != EVP_PKEY_EC
        || EVP_PKEY_get_utf8_string_param(key, "group", curve, sizeof curve, &curveLength) != 1
        || std::string_view(curve) != "prime256v1") {
        m_key.reset();
        *error = "the key is not an EC P-256 key";
        return false;
    }
    return true;
}

std::string Es256Signer::sign(std::string_view data) const
{
    if (!m_key)
        return {};
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                    &EVP_MD_CTX_free);
    if (!context
        || EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, m_key.get()) != 1)
        return {};
    // The call with a null buffer only asks for the largest possible length. The second call sets
    // derLength to the length really written, which may be less, so the decoding below goes by
    // derLength and not by der.size().
    std::size_t derLength = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    if (EVP_DigestSign(context.get(), nullptr, &derLength, bytes, data.size()) != 1)
        return {};
    std::string der(derLength, '\0');
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(der.data()), &derLength,
                       bytes, data.size()) != 1)
        return {};
    // OpenSSL writes DER; JWTs want r and s as two fixed-width halves. A short r or s (about
    // one signature in a hundred) must be padded, not sent short.
    const auto* derBytes = reinterpret_cast<const unsigned char*>(der.data());
    std::unique_ptr<ECDSA_SIG, decltype(&ECDSA_SIG_free)> signature(
        d2i_ECDSA_SIG(nullptr, &derBytes, static_cast<long>(derLength)), &ECDSA_SIG_free);
    if (!signature)
        return {};
    const BIGNUM* r = nullptr;
    const BIGNUM* s = nullptr;
    ECDSA_SIG_get0(signature.get(), &r, &s);
    std::string raw(2 * kHalf, '\0');
    auto* out = reinterpret_cast<unsigned char*>(raw.data());
    if (BN_bn2binpad(r, out, kHalf) != kHalf || BN_bn2binpad(s, out + kHalf, kHalf) != kHalf)
        return {};
    return raw;
}

std::string Base64Url(std::string_view bytes)
{
    static constexpr char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // Three bytes become four 6-bit indexes: "Man" is 0x4d616e, which splits into 19, 22, 5
        // and 46 and gives "TWFu".
        const unsigned v = (unsigned(static_cast<unsigned char>(bytes[i])) << 16)
            | (unsigned(static_cast<unsigned char>(bytes[i + 1])) << 8)
            | unsigned(static_cast<unsigned char>(bytes[i + 2]));
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += alphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The missing low bytes count as zero, and only characters that carry data are written:
        // "M" gives 19 and 16, "TQ"; "Ma" gives 19, 22 and 4, "TWE".
        unsigned v = unsigned(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2)
            v |= unsigned(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        if (rest == 2)
            out += alphabet[(v >> 6) & 63];
    }
    return out;
}

StoreToken::~StoreToken()
{
    WipeSecret(m_token);
}

bool StoreToken::setKey(std::string_view pem, std::string* error)
{
    // The kept token was signed with the old key, so it goes even when the new key is then
    // refused.
    WipeSecret(m_token);
    return m_signer.setKey(pem, error);
}

void StoreToken::setIds(const std::string& issuerId, const std::string& keyId)
{
    // Both IDs are written into the token, so a change makes the kept one wrong; setting the same
    // IDs again keeps it.
    if (issuerId != m_issuerId || keyId != m_keyId)
        WipeSecret(m_token);
    m_issuerId = issuerId;
    m_keyId = keyId;
}

// A token made at 1000 expires at 2200, is handed out again up to 1899 and is replaced at 1900.
// The reuse test relies on WipeSecret leaving an empty string.
std::string StoreToken::token(std::int64_t now)
{
    // A clock set back makes a fresh token too.
    if (!m_token.empty() && now >= m_issuedAt && now - m_issuedAt < kReuseSeconds)
        return m_token;
    WipeSecret(m_token);
    const std::string header =
        "{\"alg\":\"ES256\",\"kid\":" + jsonString(m_keyId) + ",\"typ\":\"JWT\"}";
    const std::string payload = "{\"iss\":" + jsonString(m_issuerId)
        + ",\"iat\":" + std::to_string(now) + ",\"exp\":" + std::to_string(now + kLifetimeSeconds)
        + ",\"aud\":\"appstoreconnect-v1\"}";
    // The signature covers the encoded text, dot included, so exactly this string must open the
    // token.
    const std::string signingInput = Base64Url(header) + "." + Base64Url(payload);
    const std::string signature = m_signer.sign(signingInput);
    if (signature.empty())
        return {};
    m_token = signingInput + "." + Base64Url(signature);
    m_issuedAt = now;
    return m_token;
}
