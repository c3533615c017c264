#pragma once

#include <QString>

#include <string>

// The words of the rate tables: months and where a rate comes from, in the user's language.

// A month "2024-01" as the user's locale writes it: "Jan 2024", "janv. 2024", "2024年1月"; the
// text as it is when it is no month.
QString localMonthText(const std::string& month);
// Where a stored rate comes from, as a table cell names it: "payment", "manual", "ECB",
// "base" (the base currency, 1), "currency table"; an unknown source as it is stored.
QString rateSourceName(const std::string& source);
