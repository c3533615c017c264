#pragma once

#include "FiscalCalendar.h"

#include <string>

// The name the store's web portal gives a month's consolidated report:
// "<vendor>_<MMYY>_ZZ.txt.gz"; with copy 2 or more, "<vendor>_<MMYY>-<copy>_ZZ.txt.gz" (the
// region code stays last, where readers look for it).
std::string FetchedReportName(const std::string& vendorNumber, CalendarMonth month, int copy = 1);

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
