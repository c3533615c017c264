#include "Session.h"

#include "ImportRun.h"
#include "Prefs.h"

#include <cstdio>

std::string SQLLogPath(std::string_view documentsFolder)
{
    std::string path(documentsFolder);
    path += "/itunes.sql";
    if (path.size() >= kLogPathBuffer)
        return {};
    return path;
}

FilePtr OpenSQLLog(const std::string& path)
{
    if (path.empty())
        return nullptr;
    return FilePtr(std::fopen(path.c_str(), "wb"));
}

int StartSession(const _TPrefs& prefs, FILE* log, char* errText)
{
    return Connect(&prefs, log, errText);
}

int PrepareRates(const _TPrefs& prefs)
{
    return prefs.bCreateCurrencyTable ? FillCurrencyTable() : 1;
}

RunEnd FinishRun()
{
    RunEnd end;
    UpdateExchangeRates();
    ReadTotals(&end.totals);
    end.sum = SumTotals(end.totals);
    getUnpricedFromDB(&end.unpriced);
    end.unpricedNote = UnpricedText(end.unpriced);
    return end;
}
