#pragma once

#include "FiscalCalendar.h"

#include <string>

// The name the store's web portal gives a month's consolidated report:
// "<vendor>_<MMYY>_ZZ.txt.gz"; with copy 2 or more, "<vendor>_<MMYY>-<copy>_ZZ.txt.gz" (the
// region code stays last, where readers look for it).
std::string FetchedReportName(const std::string& vendorNumber, CalendarMonth month, int copy = 1);

// The name of a day's fetched Sales and Trends summary: the store's own, gzipped,
// "S_D_<vendor>_<YYYYMMDD>.txt.gz"; with copy 2 or more, "S_D_<vendor>_<YYYYMMDD>-<copy>.txt.gz".
// Empty when the vendor number is not digits or day is no day.
std::string FetchedSalesReportName(const std::string& vendorNumber, const std::string& day,
                                   int copy = 1);

struct SavedReport
{
    bool saved = false;
    std::string path;
    bool existed = false; // a file with the same bytes was there already: it is kept, alone
    std::string error;
};

// Saves a fetched report into folder (made when missing): written under a temporary name and
// renamed once complete, so that no half file ever bears a report's name. A file of that
// name with other bytes is never overwritten: the report takes the next free copy number.
SavedReport SaveFetchedReport(const std::string& folder, const std::string& vendorNumber,
                              CalendarMonth month, const std::string& bytes);
// The same for a day's Sales and Trends summary, named by FetchedSalesReportName.
SavedReport SaveFetchedSalesReport(const std::string& folder, const std::string& vendorNumber,
                                   const std::string& day, const std::string& bytes);
