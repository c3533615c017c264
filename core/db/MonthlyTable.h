#pragma once

#include "ChartData.h"
#include "ChartTexts.h"
#include "FileWrite.h"
#include "RevenueCubeRead.h"

#include <string>

// Revenue in US dollars by month, product and country: the cube read from the revenue rows
// (RevenueCubeRead.h), the tables made from it (ChartData.h) and their CSV (ChartTexts.h), and
// the month × product table written for `revenue-import --monthly-csv`.

// Reads the revenue rows and writes the month × product table of every month and product to
// path, replacing it only once it is complete. Returns 1 on success, with the rows the table
// leaves out in *leftOut when that is not null; on failure 0 with the reason in *error.
int WriteMonthlyCsv(const char* path, std::string* error, LeftOutRows* leftOut = nullptr);
