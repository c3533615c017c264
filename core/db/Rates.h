#pragma once

#include "Result.h"

#include <string>
#include <vector>

class Database;

// The currency table (US dollars per unit of each currency) and the pricing of revenue rows.
// Rates travel as double throughout; the table's column decides what is kept.

// The rates of the five fixed currencies besides the dollar, US dollars per unit.
struct FixedRates
{
    double aud = 0;
    double cad = 0;
    double eur = 0;
    double jpy = 0;
    double gbp = 0;
};

struct UnpricedRows;
struct CurrencyRate;

// The currency table on a connection; what each method does is said at its old entry point below.
class Rates
{
public:
    explicit Rates(Database& database) : m_database(database) {}

    Status insertCurrency(const char* currency, double rate);
    Status updateCurrency(const char* currency, double rate);
    // The five and USD at 1; every one is attempted, the first failure returned.
    Status addCurrencies(const FixedRates& rates);
    Status updateCurrencies(const FixedRates& rates);
    Status fillCurrencyTable();
    Status updateExchangeRates();
    // The five as stored (0 for one the table lacks).
    Result<FixedRates> fixedRates();
    Result<std::vector<UnpricedRows>> unpriced();
    Result<std::vector<CurrencyRate>> otherCurrencies();
    // Fails with the reason: not a code, a rate the table cannot hold, the server's refusal,
    // or a rate read back that is not positive.
    Status saveCurrencyRate(const char* currency, double rate);
    Status clearCurrencyRate(const char* currency);

private:
    Status forEachFixed(const FixedRates& rates, Status (Rates::*store)(const char*, double));
    // Every row of the currency holds a positive, finite rate as the server stored it.
    Status readsBackPositive(const char* currency);

    Database& m_database;
};

// The old entry points, on the process's database (SQLFunctions.cpp).

int InsertCurrency(const char* currency, double rate);
int UpdateCurrency(const char* currency, double rate);
int AddCurrencies(double aud, double cad, double eur, double jpy, double gbp);
void UpdateCurrencies(double aud, double cad, double eur, double jpy, double gbp);
// Prices every revenue row at its currency's rate.
int UpdateExchangeRates();
void getCurrenciesfromDB(double* aud, double* cad, double* eur, double* jpy, double* gbp);

// US dollars per unit, used when the currency table is created afresh.
constexpr double kDefaultAUD = 0.6622;
constexpr double kDefaultCAD = 0.7993;
constexpr double kDefaultEUR = 1.3133;
constexpr double kDefaultJPY = 0.01082;
constexpr double kDefaultGBP = 1.022;

// Stores the default rates in the currency table.
int FillCurrencyTable();

// Revenue rows that pricing left without a value (their currency has no rate), per currency.
struct UnpricedRows
{
    std::string currency; // as stored; empty for rows without one
    long long rows = 0;
};
// Fills rows in currency order; 0 when the query failed.
int getUnpricedFromDB(std::vector<UnpricedRows>* rows);

// A currency besides the six fixed ones, with its rate in US dollars per unit.
struct CurrencyRate
{
    std::string code;
    double rate = 0;     // 0 when the currency table has no row for it
    bool stored = false; // the currency table has a row for it
};
// Every currency code (three letters A-Z) present in revenues or currencies other than AUD,
// CAD, EUR, JPY, GBP and USD, in code order; 0 when the query failed.
int getOtherCurrenciesfromDB(std::vector<CurrencyRate>* rates);
// Why the currency table cannot hold rate (US dollars per unit); empty when it can. Rates are
// written with six decimals: a rate that would be written as 0, one whose six-decimal text is
// more than 0.05 % off it (0.0000009 would be stored as 0.000001), or one above 1e30 is
// refused rather than stored as something else or refused by the server.
std::string UnstorableRateReason(double rate);
// Stores a rate: updates the currency's rows, or inserts one when the table has none, then
// reads it back. A rate of 0 stores no rate. 0 for a code that is not three letters A-Z, another
// rate RateProblem refuses, when the server refused, or when the rate read back is not a
// positive finite number.
[[nodiscard]] int SaveCurrencyRate(const char* currency, double rate);
// Takes every rate of the currency out of the currency table, so that its rows are left
// unpriced; 0 for a code that is not three letters A-Z or when the server refused.
int ClearCurrencyRate(const char* currency);
// Three capital letters A-Z.
bool IsCurrencyCode(const char* code);
