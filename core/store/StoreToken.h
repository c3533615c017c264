#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct evp_pkey_st;

// Signs with an EC P-256 private key, ES256 as JWTs want it: SHA-256, then the signature as
// the raw 64 bytes r||s, each half left-padded with zeros to 32 bytes.
class Es256Signer
{
public:
    Es256Signer();
    ~Es256Signer();
    Es256Signer(const Es256Signer&) = delete;
    Es256Signer& operator=(const Es256Signer&) = delete;

    // pem: an unencrypted PKCS#8 (or SEC 1) PEM private key on the P-256 curve. False, with
    // error (never the key's text), when it is not one.
    bool setKey(std::string_view pem, std::string* error);
    bool hasKey() const { return m_key != nullptr; }
    // The 64-byte raw signature of data; empty when signing failed.
    std::string sign(std::string_view data) const;

private:
    struct KeyFree
    {
        void operator()(evp_pkey_st* key) const;
    };
    std::unique_ptr<evp_pkey_st, KeyFree> m_key;
};

// base64url without padding (RFC 7515).
std::string Base64Url(std::string_view bytes);

// The store's bearer token, a JWT signed ES256: header {"alg":"ES256","kid":KEY_ID,"typ":"JWT"},
// payload {"iss":ISSUER_ID,"iat":NOW,"exp":NOW+1200,"aud":"appstoreconnect-v1"}. A token is
// reused while it is younger than 15 minutes, so that it never nears its expiry in flight.
class StoreToken
{
public:
    static constexpr std::int64_t kLifetimeSeconds = 20 * 60; // the store's longest
    static constexpr std::int64_t kReuseSeconds = 15 * 60;

    StoreToken() = default;
    // The token is a bearer's secret: its bytes are wiped when it is replaced or dropped.
    ~StoreToken();
    StoreToken(const StoreToken&) = delete;
    StoreToken& operator=(const StoreToken&) = delete;

    bool setKey(std::string_view pem, std::string* error);
    void setIds(const std::string& issuerId, const std::string& keyId);
    // The token for a request at now (seconds since 1970); empty when signing failed.
    std::string token(std::int64_t now);

private:
    Es256Signer m_signer;
    std::string m_issuerId;
    std::string m_keyId;
    std::string m_token;
    std::int64_t m_issuedAt = 0;
};
