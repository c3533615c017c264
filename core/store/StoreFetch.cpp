/*
 * Fetches one month's finance report or one day's sales report over HTTP and has its bytes saved.
 * fetch and fetchDay prepare the address, a readable name and a save function, then share
 * fetchInto, which signs the request, sends it, judges the status and goes round again only for a
 * rate limit. Several failure paths set just the text and leave the status at FetchOutcome's
 * default, so changing that default changes what they report. The fetcher does not check the API
 * address itself; StoreAccountFromPrefs does so with CheckStoreApiUrl.
 */
#include "StoreFetch.h"

#include "FetchDays.h"
#include "FetchedReports.h"
#include "Json.h"
#include "StoreToken.h"

#include <chrono>
#include <thread>

const char* const kKeyRefusedText =
    "the store refused the key: check the issuer ID, the key ID, the key, and this machine's clock";

namespace {

// Caps both a wait the store names and one reached by doubling.
constexpr int kMaxRetryAfter = 3600;
constexpr int kFirstWait = 5;

// The errors[].detail texts of an error body, joined; empty when it has none.
std::string errorDetails(const std::string& body, std::string* code)
{
    JsonValue document;
    if (!ParseJson(body, &document))
        return {};
    const JsonValue* errors = document.member("errors");
    if (errors == nullptr || errors->kind != JsonValue::Kind::Array)
        return {};
    std::string details;
    for (const JsonValue& error : errors->items) {
        // The first code that is not empty wins, so the caller must pass in an empty string.
        // fetchInto needs it to tell one 404 from another.
        if (code->empty())
            *code = error.memberText("code");
        std::string detail = error.memberText("detail");
        // The title stands in for a missing detail. Two errors with the details "A" and "B" give
        // "A; B".
        if (detail.empty())
            detail = error.memberText("title");
        if (detail.empty())
            continue;
        details += (details.empty() ? "" : "; ") + detail;
    }
    return details;
}

std::string withoutTrailingSlash(std::string url)
{
    // The paths appended to the address begin with a slash of their own, which would otherwise be
    // doubled.
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    return url;
}

// A filter's value: vendor numbers are digits and days YYYY-MM-DD; anything else is
// percent-encoded rather than trusted.
std::string percentEncoded(const std::string& text)
{
    std::string encoded;
    for (const char c : text) {
        // The table is indexed by this value's upper and lower four bits, which needs it unsigned:
        // byte 0xC3 gives "%C3".
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-'
            || c == '.' || c == '_' || c == '~') {
            encoded += c;
        } else {
            static constexpr char hex[] = "0123456789ABCDEF";
            encoded += '%';
            encoded += hex[byte >> 4];
            encoded += hex[byte & 15];
        }
    }
    return encoded;
}

bool isLoopbackHost(const std::string& host)
{
    return host == "localhost" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

} // namespace

std::string FinanceReportUrl(const std::string& apiUrl, const std::string& vendorNumber,
                             CalendarMonth month)
{
    // %5B and %5D are the square brackets of filter[...]. FiscalPeriod's text goes in unencoded,
    // so it must hold only characters a query allows.
    return withoutTrailingSlash(apiUrl) + "/v1/financeReports?filter%5BvendorNumber%5D="
        + percentEncoded(vendorNumber)
        + "&filter%5BreportType%5D=FINANCIAL&filter%5BregionCode%5D=ZZ&filter%5BreportDate%5D="
        + FiscalPeriod(month);
}

std::string DailySalesReportUrl(const std::string& apiUrl, const std::string& vendorNumber,
                                const std::string& day)
{
    return withoutTrailingSlash(apiUrl) + "/v1/salesReports?filter%5Bfrequency%5D=DAILY"
        + "&filter%5BreportDate%5D=" + percentEncoded(day)
        + "&filter%5BreportSubType%5D=SUMMARY&filter%5BreportType%5D=SALES"
        + "&filter%5BvendorNumber%5D=" + percentEncoded(vendorNumber)
        + "&filter%5Bversion%5D=1_0";
}

bool CheckStoreApiUrl(const std::string& url, std::string* problem)
{
    std::string rest;
    bool plain = false;
    if (url.rfind("https://", 0) == 0) {
        rest = url.substr(8);
    } else if (url.rfind("http://", 0) == 0) {
        rest = url.substr(7);
        plain = true;
    } else {
        *problem = "the store's address must start with https://: " + url;
        return false;
    }
    // The authority ends at the first of these characters, or with the text when there is none:
    // "localhost:8080/api" gives "localhost:8080".
    const std::size_t end = rest.find_first_of("/?#");
    std::string authority = rest.substr(0, end);
    if (authority.find('@') != std::string::npos) {
        *problem = "the store's address may not hold a user name: " + url;
        return false;
    }
    std::string host = authority;
    // An IPv6 address has colons of its own, so the brackets are looked at before a port is cut
    // off: "[::1]:8080" gives "[::1]".
    if (!host.empty() && host[0] == '[') {
        const std::size_t close = host.find(']');
        host = close == std::string::npos ? host : host.substr(0, close + 1);
    } else if (const std::size_t colon = host.find(':'); colon != std::string::npos) {
        host = host.substr(0, colon);
    }
    if (host.empty()) {
        *problem = "the store's address names no host: " + url;
        return false;
    }
    if (plain && !isLoopbackHost(host)) {
        *problem = "http:// is only for a server on this machine (127.0.0.1, ::1 or localhost); "
                   "the store is reached over https://: " + url;
        return false;
    }
    return true;
}

int RateLimitWait(int attempt, const std::string& retryAfter)
{
    // Nine digits always fit an int, so stoi cannot throw. A Retry-After that is a date, or is
    // missing, falls through to the doubling below.
    if (!retryAfter.empty() && retryAfter.size() <= 9
        && retryAfter.find_first_not_of("0123456789") == std::string::npos) {
        const int seconds = std::stoi(retryAfter);
        return seconds > kMaxRetryAfter ? kMaxRetryAfter : seconds;
    }
    // Attempts 1, 2 and 3 wait 5, 10 and 20 s. Doubling stops once the cap is passed, at 5120,
    // which is cut to 3600; a large attempt number therefore cannot overflow.
    int wait = kFirstWait;
    for (int i = 1; i < attempt && wait < kMaxRetryAfter; ++i)
        wait *= 2;
    return wait > kMaxRetryAfter ? kMaxRetryAfter : wait;
}

StoreFetcher::StoreFetcher(StoreAccount account, StoreToken& token, HttpTransport& transport)
    : m_account(std::move(account))
    , m_token(token)
    , m_transport(transport)
    , m_sleeper([](int seconds) {
        // The default sleeper waits the whole time and answers true; one that answers false ends
        // the fetch as stopped.
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        return true;
    })
    , m_clock([] {
        return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(
            std::chrono::system_clock::now().time_since_epoch()).count());
    })
{
}

FetchOutcome StoreFetcher::fetch(CalendarMonth month)
{
    FetchOutcome outcome;
    outcome.month = month;
    const std::string name = MonthName(month);
    fetchInto(outcome, FinanceReportUrl(m_account.apiUrl, m_account.vendorNumber, month), name,
              "a month", [&](const std::string& body) {
                  return SaveFetchedReport(m_account.reportsFolder, m_account.vendorNumber, month, body);
              });
    // fetchInto leaves the text empty for a missing report, because months and days word it
    // differently.
    if (outcome.status == FetchStatus::NoReport)
        outcome.text = "no report for " + name + " (yet)";
    return outcome;
}

FetchOutcome StoreFetcher::fetchDay(const std::string& day)
{
    FetchOutcome outcome;
    outcome.day = day;
    const std::string name = DayName(day);
    if (name.empty()) {
        // No request is sent for such a day. The cut at 40 characters keeps a long wrong input
        // from filling the message.
        outcome.text = "not a day: " + day.substr(0, 40);
        return outcome;
    }
    fetchInto(outcome, DailySalesReportUrl(m_account.apiUrl, m_account.vendorNumber, day), name,
              "a day", [&](const std::string& body) {
                  return SaveFetchedSalesReport(m_account.reportsFolder, m_account.vendorNumber, day, body);
              });
    if (outcome.status == FetchStatus::NoReport)
        outcome.text = "no daily report for " + name + " (yet)";
    return outcome;
}

void StoreFetcher::fetchInto(FetchOutcome& outcome, const std::string& url, const std::string& name,
                             const char* span,
                             const std::function<SavedReport(const std::string&)>& save)
{
    int waited = 0; // seconds, this month or day
    for (int attempt = 1;; ++attempt) {
        // Asked for on each try with the time of that try, since a rate limit wait may lie between
        // two of them.
        const std::string token = m_token.token(m_clock());
        if (token.empty()) {
            outcome.text = "the request could not be signed with the key";
            return;
        }
        const HttpAnswer answer =
            m_transport.get(url, {{"Authorization", "Bearer " + token},
                                  {"Accept", "application/a-gzip, application/json"}});
        if (answer.status == 0) {
            outcome.status = answer.stopped ? FetchStatus::Stopped : FetchStatus::Failed;
            outcome.text = answer.failure.empty() ? "the store did not answer" : answer.failure;
            return;
        }
        if (answer.status == 200) {
            // A report that arrived but could not be saved is not fetched again; the saver's error
            // becomes the text.
            const SavedReport saved = save(answer.body);
            if (!saved.saved) {
                outcome.text = saved.error;
                return;
            }
            outcome.status = FetchStatus::Saved;
            outcome.path = saved.path;
            outcome.existed = saved.existed;
            return;
        }
        std::string code;
        // Read before the status is judged, because the 404 case depends on the code.
        const std::string detail = errorDetails(answer.body, &code);
        // This status also ends a whole FetchRun, as the next request would carry the same key.
        if (answer.status == 401 || answer.status == 403) {
            outcome.status = FetchStatus::KeyRefused;
            outcome.text = kKeyRefusedText;
            return;
        }
        // A 404 with some other code is not taken for a missing report; it drops to the end and is
        // told with the store's own detail.
        if (answer.status == 404 && (code == "NOT_FOUND" || code.empty())) {
            outcome.status = FetchStatus::NoReport;
            return;
        }
        if (answer.status == 429) {
            // The last try returns at once rather than waiting for a request that will not be
            // made.
            if (attempt >= kMaxTries) {
                outcome.text = "the store's rate limit: still refused after "
                    + std::to_string(kMaxTries) + " tries";
                return;
            }
            const int wait = RateLimitWait(attempt, answer.retryAfter);
            // The limit holds for all waits of this month or day together and is tested before
            // sleeping. After two waits of 5 and 10 s, a third of 20 s is tested as 35.
            if (waited + wait > kMaxWaitSeconds) {
                // RateLimitWait caps its result, so the message prefers the store's own figure:
                // for "7200" the wait is 3600, but 7200 is shown. The length limit keeps an
                // absurdly long number out of the message.
                const bool given = !answer.retryAfter.empty() && answer.retryAfter.size() <= 18
                    && answer.retryAfter.find_first_not_of("0123456789") == std::string::npos;
                outcome.text = "the store asks to wait " + (given ? answer.retryAfter : std::to_string(wait))
                    + " s (rate limit), beyond the " + std::to_string(kMaxWaitSeconds / 60)
                    + " minutes " + span + " is waited for: not fetched";
                return;
            }
            waited += wait;
            if (m_notice)
                m_notice(name + ": the store asks to wait (rate limit); trying again in "
                         + std::to_string(wait) + " s");
            if (!m_sleeper(wait)) {
                outcome.status = FetchStatus::Stopped;
                outcome.text = "stopped";
                return;
            }
            continue;
        }
        // Any other status ends the fetch without another try. An HTTP 500 with no readable error
        // body gives "the store answered HTTP 500".
        outcome.text = !detail.empty() ? detail
                                       : "the store answered HTTP " + std::to_string(answer.status);
        return;
    }
}
