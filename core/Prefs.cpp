/*
 * Moves the settings record between memory and a text file of key=value lines, with the password
 * kept in a credential store set from outside. Defaults fills the record, then ReadPrefs overlays
 * what the file holds, so a key without a line keeps its default; writePrefs relies on this when
 * it leaves out later settings that equal their defaults. Reading and writing share the store
 * pointer, which has to be set before either if passwords are to be found or kept.
 * TurnOffCreateSwitches edits the file's text directly, without a record.
 */
#include "Prefs.h"


#include "CredentialStore.h"
#include "FilePtr.h"
#include "SecretWipe.h"
#include "ServerAddress.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

// Borrowed: whoever sets it keeps the object alive for as long as it is set here.
CredentialStore* g_store = nullptr;

// Both the starting value and the one writePrefs compares with, so a file that omits the key
// follows a change made here.
constexpr const char* kDefaultApiUrl = "https://api.appstoreconnect.apple.com";

// Bounded copy into one of the record's text fields.
void copyText(char* dest, const char* src)
{
    // snprintf cuts at kPrefsText - 1 characters and still writes the terminator. Going through %s
    // keeps a percent sign in the text from being read as a format.
    std::snprintf(dest, kPrefsText, "%s", src);
}

} // namespace

// Sets every field, so it can run on an uninitialised record. It has to come before ReadPrefs,
// which changes only the settings whose keys it finds.
void Defaults(_TPrefs* prefs)
{
    prefs->bFirstRun = 1;
    prefs->bCreateCurrencyTable = 0;
    prefs->bCreateRevenuesTable = 0;
    copyText(prefs->serverName, "localhost");
    copyText(prefs->userName, "root");
    copyText(prefs->password, "");
    prefs->bOpenSQLAfterImporting = 1;
    prefs->bTransactionPerReport = 0;
    prefs->bSkipImportedReports = 0;
    prefs->bEncryptConnection = 0;
    copyText(prefs->caFile, "");
    prefs->bStoreIdentifiersAsWritten = 0;
    prefs->bPriceByMonth = 0;
    copyText(prefs->baseCurrency, "USD");
    copyText(prefs->ecbRatesUrl, kDefaultEcbRatesUrl);
    copyText(prefs->storeIssuerId, "");
    copyText(prefs->storeKeyId, "");
    copyText(prefs->storeVendorNumber, "");
    copyText(prefs->storeApiUrl, kDefaultApiUrl);
    copyText(prefs->reportsFolder, "");
    copyText(prefs->storeKeyFile, "");
    prefs->bBulkInsert = 0;
}

// Callers pass the key with its equals sign, so the value begins right behind the match. strstr
// finds the key anywhere in the line, not just at its start; a line without it leaves dest alone.
void findKey(const char* key, char* dest, const char* line)
{
    const char* found = std::strstr(line, key);
    if (found == nullptr)
        return;
    copyText(dest, found + std::strlen(key));
}

// A value of 1 sets the flag; 0, 10, an empty value or a word clear it, since strtol returns 0
// when it finds no digits. A line without the key leaves the flag as it was.
void findKeyBool(const char* key, signed char* flag, const char* line)
{
    const char* found = std::strstr(line, key);
    if (found == nullptr)
        return;
    // strtol clamps on overflow, so only a real 1 reads as 1.
    *flag = std::strtol(found + std::strlen(key), nullptr, 10) == 1 ? 1 : 0;
}

void ReadPrefs(_TPrefs* prefs)
{
    // Without a file the record stays as it came in, bFirstRun included, and the store is not
    // asked.
    FilePtr file(std::fopen(PrefsFilePath().c_str(), "r"));
    if (!file)
        return;

    bool passwordInFile = false;
    char line[kPrefsLineBuffer];
    // A line longer than the buffer arrives in several pieces, each searched by itself. When a key
    // occurs twice, the later value wins.
    while (std::fgets(line, sizeof line, file.get()) != nullptr) {
        const std::size_t length = std::strlen(line);
        if (length > 0 && line[length - 1] == '\n')
            line[length - 1] = '\0';
        findKeyBool("bCreateRevenuesTable=", &prefs->bCreateRevenuesTable, line);
        findKeyBool("bCreateCurrencyTable=", &prefs->bCreateCurrencyTable, line);
        findKeyBool("bOpenSQLAfterImporting=", &prefs->bOpenSQLAfterImporting, line);
        findKeyBool("bTransactionPerReport=", &prefs->bTransactionPerReport, line);
        findKeyBool("bSkipImportedReports=", &prefs->bSkipImportedReports, line);
        findKeyBool("bBulkInsert=", &prefs->bBulkInsert, line);
        findKeyBool("bStoreIdentifiersAsWritten=", &prefs->bStoreIdentifiersAsWritten, line);
        findKey("serverName=", prefs->serverName, line);
        findKey("userName=", prefs->userName, line);
        findKeyBool("bEncryptConnection=", &prefs->bEncryptConnection, line);
        findKey("caFile=", prefs->caFile, line);
        findKeyBool("bPriceByMonth=", &prefs->bPriceByMonth, line);
        findKey("baseCurrency=", prefs->baseCurrency, line);
        findKey("ecbRatesUrl=", prefs->ecbRatesUrl, line);
        findKey("storeIssuerId=", prefs->storeIssuerId, line);
        findKey("storeKeyId=", prefs->storeKeyId, line);
        findKey("storeVendorNumber=", prefs->storeVendorNumber, line);
        findKey("storeApiUrl=", prefs->storeApiUrl, line);
        findKey("reportsFolder=", prefs->reportsFolder, line);
        findKey("storeKeyFile=", prefs->storeKeyFile, line);
        // Even an empty password= line counts as given and keeps the store's entry from being
        // used.
        if (std::strstr(line, "password=") != nullptr) {
            findKey("password=", prefs->password, line);
            passwordInFile = true;
        }
    }
    WipeSecret(line, sizeof line); // it may have held the password
    prefs->bFirstRun = 0;
    file.reset();

    // The private database takes no password.
    if (!passwordInFile && g_store != nullptr && !IsPrivateServer(prefs->serverName)) {
        // Comes after the whole file is read, because the entry is looked up by the server and
        // user names that the file may have changed. When the look-up fails, the password in the
        // record stays.
        std::string secret;
        if (g_store->lookUp(prefs->serverName, prefs->userName, secret))
            copyText(prefs->password, secret.c_str());
        WipeSecret(secret);
    }
}

int PrefsFileHoldsPassword()
{
    FilePtr file(std::fopen(PrefsFilePath().c_str(), "r"));
    if (!file)
        return 0;
    // Read in the same pieces as ReadPrefs, so that both find the same lines.
    char line[kPrefsLineBuffer];
    bool found = false;
    // Stops at the first match, so the buffer may still hold the password when the loop ends.
    while (!found && std::fgets(line, sizeof line, file.get()) != nullptr)
        found = std::strstr(line, "password=") != nullptr;
    WipeSecret(line, sizeof line);
    return found ? 1 : 0;
}

// The password is not among the lines written, so the next ReadPrefs turns to the store for it.
void writePrefs(const _TPrefs* prefs)
{
    const std::string path = PrefsFilePath();
#ifndef __APPLE__
    // A fresh account may have no ~/.config yet.
    std::error_code ignored;
    // A failure here shows only through the fopen below, which then fails too and skips the file.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
#endif
    if (FilePtr file{std::fopen(path.c_str(), "w")}) {
        // These five are written whatever their value. bOpenSQLAfterImporting is on by default, so
        // its 0 has to be in the file to be read back.
        std::fprintf(file.get(), "%s=%d\n", "bCreateRevenuesTable", prefs->bCreateRevenuesTable);
        std::fprintf(file.get(), "%s=%d\n", "bCreateCurrencyTable", prefs->bCreateCurrencyTable);
        std::fprintf(file.get(), "%s=%d\n", "bOpenSQLAfterImporting", prefs->bOpenSQLAfterImporting);
        std::fprintf(file.get(), "%s=%s\n", "serverName", prefs->serverName);
        std::fprintf(file.get(), "%s=%s\n", "userName", prefs->userName);
        // Off is the default: a file written with them off reads the same without their lines.
        if (prefs->bTransactionPerReport)
            std::fprintf(file.get(), "%s=%d\n", "bTransactionPerReport", prefs->bTransactionPerReport);
        if (prefs->bSkipImportedReports)
            std::fprintf(file.get(), "%s=%d\n", "bSkipImportedReports", prefs->bSkipImportedReports);
        if (prefs->bBulkInsert)
            std::fprintf(file.get(), "%s=%d\n", "bBulkInsert", prefs->bBulkInsert);
        // Written only when set, so that a file with the defaults stays as it always was.
        if (prefs->bEncryptConnection)
            std::fprintf(file.get(), "%s=%d\n", "bEncryptConnection", prefs->bEncryptConnection);
        if (prefs->caFile[0] != '\0')
            std::fprintf(file.get(), "%s=%s\n", "caFile", prefs->caFile);
        if (prefs->bStoreIdentifiersAsWritten)
            std::fprintf(file.get(), "%s=%d\n", "bStoreIdentifiersAsWritten",
                         prefs->bStoreIdentifiersAsWritten);
        if (prefs->bPriceByMonth)
            std::fprintf(file.get(), "%s=%d\n", "bPriceByMonth", prefs->bPriceByMonth);
        if (std::strcmp(prefs->baseCurrency, "USD") != 0)
            std::fprintf(file.get(), "%s=%s\n", "baseCurrency", prefs->baseCurrency);
        if (std::strcmp(prefs->ecbRatesUrl, kDefaultEcbRatesUrl) != 0)
            std::fprintf(file.get(), "%s=%s\n", "ecbRatesUrl", prefs->ecbRatesUrl);
        // An omitted text reads back as its default, so byDefault has to be the value that
        // Defaults sets for the same field.
        const auto writeSet = [&](const char* key, const char* value, const char* byDefault) {
            if (std::strcmp(value, byDefault) != 0)
                std::fprintf(file.get(), "%s=%s\n", key, value);
        };
        writeSet("storeIssuerId", prefs->storeIssuerId, "");
        writeSet("storeKeyId", prefs->storeKeyId, "");
        writeSet("storeVendorNumber", prefs->storeVendorNumber, "");
        writeSet("storeApiUrl", prefs->storeApiUrl, kDefaultApiUrl);
        writeSet("reportsFolder", prefs->reportsFolder, "");
        writeSet("storeKeyFile", prefs->storeKeyFile, "");
    }
    // Runs even when the file could not be opened, under the same two names that ReadPrefs uses
    // for its look-up.
    if (g_store != nullptr && !IsPrivateServer(prefs->serverName))
        g_store->store(prefs->serverName, prefs->userName, prefs->password);
}

// Works on the file as bytes: going through a record and writePrefs would drop a password line and
// whatever else writePrefs does not write.
int TurnOffCreateSwitches()
{
    const std::string path = PrefsFilePath();
    std::string text;
    // Binary mode, here and for the copy, keeps line endings as they are.
    if (FilePtr file{std::fopen(path.c_str(), "rb")}) {
        char buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
            text.append(buffer, got);
        // Leaves before anything is written, so a partly read text cannot replace the file.
        if (std::ferror(file.get()))
            return 0;
    } else {
        return 1; // no file: the switches are off by default
    }
    // Every place where a switch is read: the value after the key, as findKeyBool reads it.
    for (const char* key : {"bCreateRevenuesTable=", "bCreateCurrencyTable="}) {
        const std::size_t keyLength = std::strlen(key);
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
            const std::size_t value = at + keyLength;
            std::size_t end = value;
            // The run covers blanks, signs and digits: =1 becomes =0, and an empty value gains a
            // 0. strchr also matches its own terminator, so a zero byte in the file needs the
            // extra test to end the run.
            while (end < text.size() && std::strchr(" \t+-0123456789", text[end]) != nullptr && text[end] != '\0')
                ++end;
            text.replace(value, end - value, "0");
        }
    }
    // Written beside it and renamed over it: a full disk leaves the old file whole.
    const std::string temporary = path + ".new";
    {
        FilePtr file{std::fopen(temporary.c_str(), "wb")};
        if (!file)
            return 0;
        // fwrite may only fill the buffer; the flush makes a failed write show before the rename.
        const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size()
            && std::fflush(file.get()) == 0;
        if (!written) {
            file.reset();
            std::remove(temporary.c_str());
            return 0;
        }
    }
    // The file may hold a password: the new one is as private as the old.
    std::error_code ignored;
    std::filesystem::permissions(temporary, std::filesystem::status(path, ignored).permissions(),
                                 ignored);
    // The copy was closed at the end of the block above, so its contents are complete before it
    // takes the old name. If the rename fails, the old file remains and the copy is removed.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return 0;
    }
    return 1;
}

// Reads the environment afresh at each call. An empty CORVANE_CONF counts as unset.
std::string PrefsFilePath()
{
    if (const char* conf = std::getenv("CORVANE_CONF"); conf != nullptr && *conf != '\0')
        return conf;
#ifdef __APPLE__
    return "/Library/Preferences/Corvane.conf";
#else
    // A relative path in XDG_CONFIG_HOME is passed over as if the variable were unset.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config == '/')
        return std::string(config) + "/Corvane.conf";
    const char* home = std::getenv("HOME");
    // With HOME unset the path becomes /.config/Corvane.conf.
    return std::string(home != nullptr ? home : "") + "/.config/Corvane.conf";
#endif
}

// Replaces the pointer without freeing the former store; null turns look-up and storing off again.
void SetCredentialStore(CredentialStore* store)
{
    g_store = store;
}

CredentialStore* GetCredentialStore()
{
    return g_store;
}
