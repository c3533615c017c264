#pragma once

#include "ImportOutcome.h"

#include <QString>

// What a run did to a listed report, in the user's language: the facts the reader records,
// worded as the command line's mark lines word them in English.

// The Rows cell: the rows stored, "5 of 7" when the server refused some, "already imported";
// "46 (sales)" for a Sales and Trends report.
QString rowsCellText(const ImportOutcome& outcome);
// Why the report stands as it does: "0 rows; already imported on 03.02.09", "not a financial
// report (subscription layout)", "1657 rows stored before the connection was lost", "46 rows
// (sales: estimates)", then the server's text for the first refusal on a line of its own. For
// the Rows and mark tooltips.
QString rowsReasonText(const ImportOutcome& outcome);
