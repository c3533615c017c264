#pragma once

// The database layer's functions under the names the rest of the program calls, gathered from
// one file per concern.
#include "Connection.h"    // connect, DoQuery, the SQL log, time-outs, errors
#include "ImportRecords.h" // imported_reports: the re-import guard
#include "Products.h"      // products by name
#include "Rates.h"         // currencies and pricing
#include "RevenueRows.h"   // the revenue INSERTs and a report's transaction
#include "Schema.h"        // our tables
#include "Statement.h"     // the bounded statement builder
#include "Totals.h"        // the totals per product, as values
