/*
 * Writes the month and product table of all revenue rows as CSV, from a cube loaded afresh on each
 * call.
 */
#include "MonthlyTable.h"

int WriteMonthlyCsv(const char* path, std::string* error, LeftOutRows* leftOut)
{
    const Result<RevenueCube> cube = LoadRevenueCube();
    if (!cube) {
        *error = "cannot read the revenue rows";
        return 0;
    }
    const RevenueFilter everything;
    const std::string csv = MonthlyCsv(BuildMonthlyTable(*cube, everything));
    // Filled before writing, so it is set even if the write fails.
    if (leftOut != nullptr)
        *leftOut = CountLeftOutRows(*cube, everything);
    return WriteWholeFile(path, csv, error);
}
