#pragma once

// The rows of the revenues table: one INSERT per report line, in one of the table's two forms.

int InsertRevenue(const char* startDate, const char* endDate, int vendorIdentifier, int quantity,
                  double partnerShare, const char* currency, int appleIdentifier,
                  const char* country, const char* reportName);
// The row insert for a table that keeps identifiers as written: the SKU as escaped text, the
// Apple identifier in full.
int InsertRevenueAsWritten(const char* startDate, const char* endDate, const char* vendorIdentifier,
                           int quantity, double partnerShare, const char* currency,
                           unsigned long long appleIdentifier, const char* country,
                           const char* reportName);

// A report's rows as one transaction: every statement through DoQuery, so the SQL log holds them.
int BeginReport();
int CommitReport();
int RollbackReport();
