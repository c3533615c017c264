#pragma once

#include "ChartData.h"
#include "Result.h"

// One statement reads the revenue rows grouped by revenue month, vendor identifier, country and
// (for rows without a price) currency into a cube; the Revenue window and
// `revenue-import --monthly-csv` build every table they show from it.

// Reads the products' titles, then the revenue rows through DoQuery. Either statement's
// failure is returned with the server's error (the database layer has printed it as well).
Result<RevenueCube> LoadRevenueCube();

// The same into cube (emptied first): 1 on success, 0 when either statement failed.
int ReadRevenueCube(RevenueCube* cube);
