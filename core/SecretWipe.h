#pragma once

#include <cstddef>
#include <string>

// Overwrites a secret's bytes with zeros through a volatile pointer, so that the compiler
// cannot drop the writes as dead stores, then empties the string. For passwords, keys and
// tokens that are no longer needed: what was wiped is not in a later core dump or swap.
inline void WipeSecret(char* bytes, std::size_t size)
{
    volatile char* at = bytes;
    for (std::size_t i = 0; i < size; ++i)
        at[i] = 0;
}

inline void WipeSecret(std::string& secret)
{
    // The whole buffer (resizing within the capacity moves nothing): a shorter text may have
    // followed a longer one.
    secret.resize(secret.capacity());
    WipeSecret(secret.data(), secret.size());
    secret.clear();
}
