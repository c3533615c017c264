#pragma once

#include <string>

// Reads the store's private key from a file named in the settings (for scheduled jobs). Like
// ssh, it refuses a key file that others may read or write: a key left open is no key. False,
// with error, when the file cannot be read or is so.
bool ReadStoreKeyFile(const std::string& path, std::string* pem, std::string* error);
