#pragma once

#include "FetchedReports.h"
#include "FiscalCalendar.h"
#include "HttpTransport.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class StoreToken;

// What the fetch needs from the settings.
struct StoreAccount
{
    std::string apiUrl;        // "https://api.appstoreconnect.apple.com"
    std::string vendorNumber;
    std::string reportsFolder; // where fetched reports are saved
};

constexpr const char* kDefaultStoreApiUrl = "https://api.appstoreconnect.apple.com";

// GET {apiUrl}/v1/financeReports?filter[vendorNumber]=V&filter[reportType]=FINANCIAL
// &filter[regionCode]=ZZ&filter[reportDate]=YYYY-PP, the brackets percent-encoded.
std::string FinanceReportUrl(const std::string& apiUrl, const std::string& vendorNumber,
                             CalendarMonth month);
// GET {apiUrl}/v1/salesReports?filter[frequency]=DAILY&filter[reportDate]=YYYY-MM-DD
// &filter[reportSubType]=SUMMARY&filter[reportType]=SALES&filter[vendorNumber]=V
// &filter[version]=1_0, the brackets percent-encoded: the day's Sales and Trends summary.
std::string DailySalesReportUrl(const std::string& apiUrl, const std::string& vendorNumber,
                                const std::string& day);

// An API address the fetch will use: https, or http to a loopback address (for tests and the
// stand-in). False, with problem, for anything else.
bool CheckStoreApiUrl(const std::string& url, std::string* problem);

enum class FetchStatus {
    Saved,       // fetched and saved: path
    NoReport,    // the store has no report for the month or day (yet); not a failure
    KeyRefused,  // 401 or 403: later months or days would fare no better
    Failed,      // anything else: text says what
    Stopped,     // the user stopped the fetch
};

struct FetchOutcome
{
    CalendarMonth month;   // a month's financial report
    std::string day;       // or, when not empty, a day's sales (YYYY-MM-DD)
    FetchStatus status = FetchStatus::Failed;
    std::string path;      // Saved: the report file
    bool existed = false;  // Saved: the same bytes were there already
    std::string text;      // what to tell: "no report for January 2024 (yet)", the store's detail…
};

// "the store refused the key: check the issuer ID, the key ID, the key, and this machine's clock"
extern const char* const kKeyRefusedText;

// The wait before try number attempt + 1 after a 429: Retry-After's seconds when given (at most
// an hour), else 5 s, 10 s, 20 s, … (A month's waits together are bounded by
// StoreFetcher::kMaxWaitSeconds.)
int RateLimitWait(int attempt, const std::string& retryAfter);

// Fetches months (financial reports) or days (daily sales) one at a time and saves what comes.
class StoreFetcher
{
public:
    static constexpr int kMaxTries = 5; // per month or day, when the store asks to wait
    // A month or day waits at most this long in all: a longer wait the store asks for is not
    // waited, and the report is not fetched.
    static constexpr int kMaxWaitSeconds = 600;

    StoreFetcher(StoreAccount account, StoreToken& token, HttpTransport& transport);

    // Waits seconds; false when the wait was stopped. The default sleeps.
    void setSleeper(std::function<bool(int seconds)> sleeper) { m_sleeper = std::move(sleeper); }
    // Told what the fetch is waiting for ("January 2024: the store asks to wait; trying again in 5 s").
    void setNotice(std::function<void(const std::string&)> notice) { m_notice = std::move(notice); }
    // The clock the token is signed with (seconds since 1970); the default is the system's.
    void setClock(std::function<std::int64_t()> clock) { m_clock = std::move(clock); }

    FetchOutcome fetch(CalendarMonth month);
    // The day's Sales and Trends summary (YYYY-MM-DD), saved as the store names it, gzipped:
    // S_D_<vendor>_<YYYYMMDD>.txt.gz. A day not out yet, or without sales, is NoReport.
    FetchOutcome fetchDay(const std::string& day);

private:
    // Asks url until an answer other than 429 comes; name is the month or day in the texts,
    // span what the wait's limit is said of ("a month"), save keeps a 200's body.
    void fetchInto(FetchOutcome& outcome, const std::string& url, const std::string& name,
                   const char* span, const std::function<SavedReport(const std::string&)>& save);

    StoreAccount m_account;
    StoreToken& m_token;
    HttpTransport& m_transport;
    std::function<bool(int)> m_sleeper;
    std::function<void(const std::string&)> m_notice;
    std::function<std::int64_t()> m_clock;
};
