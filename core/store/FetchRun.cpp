/*
 * Turns the preferences into the account and key a fetch needs, then works through a list of
 * months or days one at a time. The two loading functions answer false with a sentence in problem
 * when something is missing. Both loops pass each outcome to take, which adds it to the tallies
 * and decides whether the loop goes on. The loops do not reset those tallies, so a second run on
 * the same object adds to the first.
 */
#include "FetchRun.h"

#include "CredentialStore.h"
#include "Prefs.h"
#include "StoreKeyFile.h"

#include <cstdlib>

bool StoreAccountFromPrefs(const _TPrefs& prefs, const std::string& documentsFolder,
                           StoreAccount* account, std::string* problem)
{
    if (prefs.storeIssuerId[0] == '\0' || prefs.storeKeyId[0] == '\0'
        || prefs.storeVendorNumber[0] == '\0') {
        *problem = "the store's issuer ID, key ID and vendor number must all be set "
                   "(storeIssuerId, storeKeyId, storeVendorNumber)";
        return false;
    }
    account->apiUrl = prefs.storeApiUrl[0] != '\0' ? prefs.storeApiUrl : kDefaultStoreApiUrl;
    // The default address passes through the same check as a typed one. On false the account is
    // already partly filled and must not be used.
    if (!CheckStoreApiUrl(account->apiUrl, problem))
        return false;
    account->vendorNumber = prefs.storeVendorNumber;
    std::string folder = prefs.reportsFolder;
    if (folder.empty()) {
        folder = documentsFolder + "/Reports";
    } else if (folder == "~" || folder.rfind("~/", 0) == 0) {
        const char* home = std::getenv("HOME");
        // substr(1) drops only the tilde: with HOME=/home/me, "~/Reports" becomes
        // "/home/me/Reports". A name such as "~other/x" matches neither test above and stays as
        // typed.
        folder = std::string(home != nullptr ? home : "") + folder.substr(1);
    }
    account->reportsFolder = folder;
    return true;
}

bool LoadStoreKey(const _TPrefs& prefs, CredentialStore* store, std::string* pem,
                  std::string* problem)
{
    // A key file that is named but cannot be used is an error; the keyring is not tried after it.
    if (prefs.storeKeyFile[0] != '\0')
        return ReadStoreKeyFile(prefs.storeKeyFile, pem, problem);
    if (store == nullptr || !store->lookUp(kStoreKeyringServer, prefs.storeKeyId, *pem)
        || pem->empty()) {
        *problem = std::string("no key for key ID ") + prefs.storeKeyId
            + " in the keyring: choose the .p8 file in Settings, or name it with storeKeyFile";
        return false;
    }
    return true;
}

void FetchRun::run(const std::vector<CalendarMonth>& months,
                   const std::function<void(const FetchOutcome&)>& onMonth,
                   const std::function<bool()>& stopRequested)
{
    for (const CalendarMonth& month : months) {
        // Asked before the first month too, so a stop that is already pending fetches nothing.
        if (stopRequested && stopRequested()) {
            m_stopped = true;
            return;
        }
        const FetchOutcome outcome = m_fetcher.fetch(month);
        // Told before take, so the caller also hears of the outcome that ends the run.
        if (onMonth)
            onMonth(outcome);
        if (!take(outcome))
            return;
    }
}

void FetchRun::runDays(const std::vector<std::string>& days,
                       const std::function<void(const FetchOutcome&)>& onDay,
                       const std::function<bool()>& stopRequested)
{
    for (const std::string& day : days) {
        if (stopRequested && stopRequested()) {
            m_stopped = true;
            return;
        }
        const FetchOutcome outcome = m_fetcher.fetchDay(day);
        if (onDay)
            onDay(outcome);
        if (!take(outcome))
            return;
    }
}

bool FetchRun::take(const FetchOutcome& outcome)
{
    switch (outcome.status) {
    case FetchStatus::Saved:
        m_saved.push_back(outcome.path);
        break;
    case FetchStatus::NoReport:
        ++m_noReport;
        break;
    case FetchStatus::KeyRefused:
        m_keyRefused = true;
        return false;
    case FetchStatus::Stopped:
        m_stopped = true;
        return false;
    case FetchStatus::Failed:
        // A refused key or a stop is not counted here; each has its own flag.
        ++m_failed;
        break;
    }
    return true;
}
