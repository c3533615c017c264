#pragma once

#include <string>

// Where the database password lives: one secret per (server name, user name).
class CredentialStore
{
public:
    virtual ~CredentialStore() = default;
    // Fills secret and returns true when an entry exists; false when there is none or the
    // store cannot be reached.
    virtual bool lookUp(const std::string& serverName, const std::string& userName,
                        std::string& secret) = 0;
    // Creates the entry or replaces its secret; false when the store refused.
    virtual bool store(const std::string& serverName, const std::string& userName,
                       const std::string& secret) = 0;
};
