#pragma once

// The database layer's functions under the names the rest of the program calls, gathered from
// one file per concern. The free functions are the old entry points: thin calls on the one
// database the process opened (ProcessDatabase) and the table classes over it, all defined in
// SQLFunctions.cpp. New code takes a Database and the table classes.
#include "Connection.h"    // connect, DoQuery, the SQL log, time-outs, errors
#include "Database.h"      // the connection as an object, query results
#include "ImportRecords.h" // imported_reports: the re-import guard
#include "Products.h"      // products by name
#include "Rates.h"         // currencies and pricing
#include "RevenueRows.h"   // the revenue INSERTs and a report's transaction
#include "Schema.h"        // our tables
#include "Statement.h"     // the bounded statement builder
#include "Totals.h"        // the totals per product, as values
