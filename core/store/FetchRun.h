#pragma once

#include "StoreFetch.h"

#include <functional>
#include <string>
#include <vector>

class CredentialStore;
struct _TPrefs;

// The keyring entry of the store's key: service "Corvane:store", account the key ID.
constexpr const char* kStoreKeyringServer = "store";

// The fetch's account from the settings; reportsFolder defaults to "<documents>/Reports" and
// a leading "~/" is the home folder. False, with problem, when a setting the fetch needs is
// missing or the API address will not do.
bool StoreAccountFromPrefs(const _TPrefs& prefs, const std::string& documentsFolder,
                           StoreAccount* account, std::string* problem);
// The store's private key: from storeKeyFile when set (refused when others may read it), else
// from store (the keyring) under the key ID. False, with problem, when there is none.
bool LoadStoreKey(const _TPrefs& prefs, CredentialStore* store, std::string* pem,
                  std::string* problem);

// Fetches months or days in turn for both fronts: stops at a refused key (later ones would fare
// no better) or when asked to; one that fails for another reason does not stop the others.
class FetchRun
{
public:
    explicit FetchRun(StoreFetcher& fetcher) : m_fetcher(fetcher) {}

    // onMonth is told each month's outcome as it comes; stopRequested is asked between months.
    void run(const std::vector<CalendarMonth>& months,
             const std::function<void(const FetchOutcome&)>& onMonth,
             const std::function<bool()>& stopRequested = {});
    // The same for days' sales (YYYY-MM-DD).
    void runDays(const std::vector<std::string>& days,
                 const std::function<void(const FetchOutcome&)>& onDay,
                 const std::function<bool()>& stopRequested = {});

    // The reports saved, in the order asked for, for importing.
    const std::vector<std::string>& savedPaths() const { return m_saved; }
    bool keyRefused() const { return m_keyRefused; }
    bool stopped() const { return m_stopped; }
    int failed() const { return m_failed; }    // months or days that could not be fetched
    int noReport() const { return m_noReport; }

private:
    // Counts outcome; false when the run ends with it.
    bool take(const FetchOutcome& outcome);

    StoreFetcher& m_fetcher;
    std::vector<std::string> m_saved;
    bool m_keyRefused = false;
    bool m_stopped = false;
    int m_failed = 0;
    int m_noReport = 0;
};
