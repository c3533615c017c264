#pragma once

#include "ImportOutcome.h"

#include <cstdint>
#include <string>

class Database;
class ReportLines;
struct ReportHead;

// Imports a Sales and Trends report, its head read: its rows replace those of the report of the
// same name in sales_trends, in one transaction whatever the caller asks (DELETE, the rows in a
// few multi-row INSERTs, for a daily report the kept daily sums, the products' parents, COMMIT).
// A lost connection, a stop or a file that breaks off leaves nothing of it. Nothing goes into
// the revenues, the import records or the tie-out; outcome.salesEstimates is set.
void ImportSalesReport(Database& database, ReportLines& lines, const ReportHead& head,
                       const std::string& reportName, std::int64_t size, const ImportControl& asked,
                       ImportOutcome& outcome);
