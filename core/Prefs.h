#pragma once

#include "Limits.h"

#include <string>

class CredentialStore;

// The settings record. Flags hold 0 or 1; texts at most 127 characters, zero-terminated.
struct _TPrefs
{
    signed char bFirstRun;
    signed char bCreateCurrencyTable;
    signed char bCreateRevenuesTable;
    char serverName[kPrefsText];
    char userName[kPrefsText];
    char password[kPrefsText];
    signed char bOpenSQLAfterImporting;
    // Later additions, off or empty by default; a settings file without their keys leaves them so.
    signed char bTransactionPerReport; // each report imported as one transaction
    signed char bSkipImportedReports;  // reports whose bytes were imported before are skipped
    signed char bEncryptConnection; // TLS required, the server's certificate and name verified
    char caFile[kPrefsText];        // PEM file of the authority; empty: the system's authorities
    // A revenues table created afresh keeps product identifiers as the store writes them (text
    // SKUs, 64-bit Apple identifiers).
    signed char bStoreIdentifiersAsWritten;
    // Rows are priced at the rate of their revenue month (monthly_rates), in baseCurrency, from
    // sums kept beside the rows.
    signed char bPriceByMonth;
    char baseCurrency[kPrefsText]; // three capital letters; USD by default
    char ecbRatesUrl[kPrefsText];  // where Fetch ECB Rates reads the euro reference rates
    // Reports fetched from the store. The key itself is in the keyring (or storeKeyFile).
    char storeIssuerId[kPrefsText];
    char storeKeyId[kPrefsText];
    char storeVendorNumber[kPrefsText];
    char storeApiUrl[kPrefsText];   // the store's API; the real one by default
    char reportsFolder[kPrefsText]; // empty: "Reports" in the Documents folder
    char storeKeyFile[kPrefsText];  // a .p8 file to sign with instead of the keyring's key
    // A report's rows are sent many at a time (batches bounded by the server's packet size)
    // inside its own transaction: large reports at the server's own speed.
    signed char bBulkInsert;
};

// The ECB's history of euro reference rates, the default of ecbRatesUrl.
constexpr const char* kDefaultEcbRatesUrl =
    "https://www.ecb.europa.eu/stats/eurofxref/eurofxref-hist.zip";

void Defaults(_TPrefs* prefs);
// If key occurs in line, dest (a 128-byte field) takes what follows its first occurrence,
// cut to 127 characters.
void findKey(const char* key, char* dest, const char* line);
// If key occurs in line, flag becomes 1 when what follows reads as the integer 1, else 0.
void findKeyBool(const char* key, signed char* flag, const char* line);
// Reads the settings file, then the password from the credential store unless the file gave one
// (or the server is the private database, which takes none).
void ReadPrefs(_TPrefs* prefs);
// 1 when the settings file holds a password= line, which ReadPrefs takes instead of the
// credential store's entry; 0 when it holds none or cannot be read.
int PrefsFileHoldsPassword();
// Writes the five settings lines, then each later addition that differs from its default
// (so a file with the defaults stays as it always was), then stores the password in the
// credential store.
void writePrefs(const _TPrefs* prefs);

// Turns the two "create afresh" switches off in the settings file, once they have acted: every
// other byte of the file stays as it is (the password is not moved). 0 when the file could not
// be rewritten.
int TurnOffCreateSwitches();

// The settings file: $CORVANE_CONF when set; /Library/Preferences/Corvane.conf on macOS;
// elsewhere $XDG_CONFIG_HOME/Corvane.conf (default ~/.config/Corvane.conf).
std::string PrefsFilePath();

// The store that ReadPrefs and writePrefs use; none (the default) means no password is
// looked up or stored. Not owned.
void SetCredentialStore(CredentialStore* store);
CredentialStore* GetCredentialStore();
