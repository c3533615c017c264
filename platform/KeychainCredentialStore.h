#pragma once

#include "CredentialStore.h"

#include <QString>

namespace platform {
// The system's keychain through QtKeychain (Secret Service on Linux, Keychain on macOS): one
// entry per server and user, service "Corvane:<server>", key "<user>". Never falls back to
// plain text. Jobs run in a local event loop and need a QCoreApplication.
class KeychainCredentialStore : public CredentialStore
{
public:
    bool lookUp(const std::string& serverName, const std::string& userName,
                std::string& secret) override;
    bool store(const std::string& serverName, const std::string& userName,
               const std::string& secret) override;
    bool remove(const std::string& serverName, const std::string& userName);

    static QString serviceFor(const std::string& serverName);
};
} // namespace platform
