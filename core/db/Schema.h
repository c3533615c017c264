#pragma once

struct _TPrefs;

// Our database and tables: created when missing, dropped first when the settings ask for a
// table afresh.

// After connecting: creates the database and the tables as the settings say, then learns the
// revenues table's form. 0 when the database could not be created.
int PrepareSchema(const _TPrefs& prefs);

// The revenues table keeps identifiers as the store writes them (VENDOR_IDENTIFIER text,
// APPLE_IDENTIFIER 64-bit), as the server described it at the last Connect or Reconnect. The
// bStoreIdentifiersAsWritten setting only decides the form of a table created afresh.
bool RevenuesKeepIdentifiersAsWritten();
// Until the next look at the catalogue, the table is taken to keep identifiers as numbers.
void ForgetRevenuesForm();
