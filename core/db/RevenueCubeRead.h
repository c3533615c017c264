#pragma once

#include "ChartData.h"
#include "Result.h"

// One statement reads the revenue rows grouped by revenue month, vendor identifier, country and
// (for rows without a price) currency into a cube; the Revenue window and
// `revenue-import --monthly-csv` build every table they show from it.

// The revenue month of a row as a number (202401), as the server computes it: the calendar month
// that holds the midpoint of START_DATE and END_DATE (START_DATE's when END_DATE is NULL); NULL
// for a row without START_DATE. The store's fiscal months start in the last days of the month
// before, so the month of the period's midpoint names them.
#define CORVANE_REVENUE_MONTH                                                                       \
    "EXTRACT(YEAR_MONTH FROM START_DATE + INTERVAL (DATEDIFF(COALESCE(END_DATE, START_DATE), "      \
    "START_DATE) DIV 2) DAY)"

// Reads the products' titles, then the revenue rows through DoQuery. Either statement's
// failure is returned with the server's error (the database layer has printed it as well).
Result<RevenueCube> LoadRevenueCube();

// The same into cube (emptied first): 1 on success, 0 when either statement failed.
int ReadRevenueCube(RevenueCube* cube);
