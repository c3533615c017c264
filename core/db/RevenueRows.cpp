#include "RevenueRows.h"

#include "Connection.h"
#include "Statement.h"

#include <cmath>
#include <string>

namespace {

constexpr const char* kStatementTooLong = "the row's statement would be longer than 2047 characters";

// Builds and runs one revenue INSERT. writeVendor and writeApple put the two identifiers into
// the statement, each as the table's form wants it: a number, or a quoted text.
template <typename WriteVendor, typename WriteApple>
int insertRevenueRow(const char* startDate, const char* endDate, WriteVendor writeVendor,
                     int quantity, double partnerShare, const char* currency,
                     WriteApple writeApple, const char* country, const char* reportName)
{
    // A number beyond a double would reach the server as a bare word.
    if (!std::isfinite(partnerShare)) {
        NoteFailure(0, "the partner share is not a finite number");
        return 0;
    }
    // A strict server refuses a whole row whose text does not fit its column; cut them as a
    // lenient server would, keeping their start.
    std::string cutCurrency(currency);
    std::string cutCountry(country);
    std::string cutName(reportName);
    CutToWidth(cutCurrency, kCurrencyWidth);
    CutToWidth(cutCountry, kCountryWidth);
    CutToWidth(cutName, kReportNameWidth);

    Statement statement;
    statement
        .sql("INSERT INTO itunesstorerevenues.revenues (START_DATE, END_DATE, VENDOR_IDENTIFIER, "
             "QUANTITY, PARTNER_SHARE, PARTNER_SHARE_CURRENCY, APPLE_IDENTIFIER, COUNTRY_OF_SHARE, "
             "REPORT_NAME, DATE_OF_INSERT) VALUES (")
        .quoted(startDate)
        .sql(", ")
        .quoted(endDate)
        .sql(", ");
    writeVendor(statement);
    statement.sql(", ").number(quantity).sql(", ").fixed(partnerShare, 6).sql(", ").quoted(cutCurrency).sql(", ");
    writeApple(statement);
    statement.sql(", ").quoted(cutCountry).sql(", ").quoted(cutName).sql(", NOW())");
    if (!statement.fits()) {
        NoteFailure(0, kStatementTooLong);
        return 0;
    }
    return statement.run();
}

} // namespace

int InsertRevenue(const char* startDate, const char* endDate, int vendorIdentifier, int quantity,
                  double partnerShare, const char* currency, int appleIdentifier,
                  const char* country, const char* reportName)
{
    return insertRevenueRow(
        startDate, endDate, [vendorIdentifier](Statement& s) { s.number(vendorIdentifier); },
        quantity, partnerShare, currency,
        [appleIdentifier](Statement& s) { s.number(appleIdentifier); }, country, reportName);
}

int InsertRevenueAsWritten(const char* startDate, const char* endDate, const char* vendorIdentifier,
                           int quantity, double partnerShare, const char* currency,
                           unsigned long long appleIdentifier, const char* country,
                           const char* reportName)
{
    std::string cutVendor(vendorIdentifier);
    CutToWidth(cutVendor, kVendorIdentifierWidth);
    return insertRevenueRow(
        startDate, endDate, [&cutVendor](Statement& s) { s.quoted(cutVendor); }, quantity,
        partnerShare, currency,
        [appleIdentifier](Statement& s) { s.unsignedNumber(appleIdentifier); }, country,
        reportName);
}

int BeginReport()
{
    return RunStatement("START TRANSACTION");
}

int CommitReport()
{
    return RunStatement("COMMIT");
}

int RollbackReport()
{
    return RunStatement("ROLLBACK");
}
