#include "RevenueImport.h"

#include "Folders.h"
#include "KeychainCredentialStore.h"
#include "MiscFunctions.h"
#include "MonthlyTable.h"
#include "Prefs.h"
#include "ReportPaths.h"
#include "SQLFunctions.h"
#include "Totals.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace cli {
namespace {

constexpr const char* kUsage = "usage: revenue-import [--help] [--version] [--monthly-csv FILE] PATH...\n"
                               "       revenue-import --monthly-csv FILE\n";

constexpr const char* kHelp =
    "\n"
    "Imports iTunes Store sales reports into the database itunesstorerevenues, prices every\n"
    "revenue row in US dollars from the currency table and prints the totals per vendor\n"
    "identifier, as one Calculate run of Revenue Importer does.\n"
    "\n"
    "Each PATH is a report file or a folder; folders are searched to any depth for files\n"
    "ending in .txt, in any case. After each file one line: \"√\" and its path when it was read, \"∄\"\n"
    "when it could not be opened. Then the totals, one row a line, cells separated by tabs.\n"
    "\n"
    "The server, user and table switches come from the settings file ($CORVANE_CONF, else\n"
    "~/.config/Corvane.conf), the password from the keyring. Every statement the server\n"
    "accepts is written to itunes.sql in the Documents folder.\n"
    "\n"
    "  --monthly-csv FILE  after the run, write the revenue per month and product to FILE as\n"
    "                     CSV: a header line, then one line per month (YYYY-MM), one column\n"
    "                     per vendor identifier with US dollars to two decimals, and a total\n"
    "                     column. Rows without an exchange rate are left out (a note on\n"
    "                     standard error says how many). Without PATH nothing is imported or\n"
    "                     priced: only the table is written.\n"
    "  --help             show this help and exit\n"
    "  --version          show the version and exit\n"
    "\n"
    "Exit status: 0 every file was read; 2 a file could not be opened or a path does not\n"
    "exist; 1 the database could not be opened; 73 the CSV file could not be written;\n"
    "64 bad usage.\n";

struct FileCloser
{
    void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

void out(const std::string& text)
{
    std::fputs(text.c_str(), stdout);
}

void err(const std::string& text)
{
    std::fputs(text.c_str(), stderr);
}

int badUsage(const std::string& problem)
{
    err("revenue-import: " + problem + "\n");
    err(kUsage);
    return kExitUsage;
}

// However the run ends: the connection is closed, then the log, which is then complete.
class Session
{
public:
    ~Session()
    {
        std::fflush(stdout);
        CloseConnection();
    }
    FilePtr log;
};

// Imports every report file that path stands for, printing a mark per file. False when
// the path does not exist or a file did not open.
bool importPath(const std::string& path)
{
    bool allRead = true;
    const bool exists = ExpandReportPath(path, [&allRead](const std::string& file, std::int64_t) {
        const bool read = AddLines(file.c_str()) == 1;
        allRead = allRead && read;
        out((read ? "√ " : "∄ ") + file + "\n");
        std::fflush(stdout); // progress, also when standard output is a pipe
    });
    if (!exists) {
        err("no such file or folder: " + path + "\n");
        return false;
    }
    return allRead;
}

// Writes the monthly table after the run; the run's status stands unless the table fails.
int writeMonthlyTable(const std::string& path, int status)
{
    std::string error;
    LeftOutRows leftOut;
    if (WriteMonthlyCsv(path.c_str(), &error, &leftOut) == 0) {
        err(error + "\n");
        return kExitCsvFailed;
    }
    const std::string note = LeftOutText(leftOut);
    if (!note.empty())
        err("monthly table: " + note + "\n");
    return status;
}

void printTotals()
{
    static char totals[kTotalsBuffer];
    getTotalfromDB(totals);
    const ParsedTotals parsed = ParseTotals(totals);
    for (const auto& row : parsed.rows)
        out(row[0] + "\t" + row[1] + "\t" + row[2] + "\n");
    out("TOT: \t" + FormatPieces(parsed.pieces) + "\t" + FormatValue(parsed.value) + "\n");
}

} // namespace

int runRevenueImport(int argc, char* argv[])
{
    std::vector<std::string> paths;
    std::string monthlyCsv;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
            paths.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help") {
            out(kUsage);
            out(kHelp);
            return kExitOk;
        } else if (argument == "--monthly-csv" || argument.rfind("--monthly-csv=", 0) == 0) {
            const bool joined = argument.size() > std::strlen("--monthly-csv");
            if (!joined && i + 1 >= argc)
                return badUsage("--monthly-csv needs a FILE");
            monthlyCsv = joined ? argument.substr(std::strlen("--monthly-csv=")) : std::string(argv[++i]);
            if (monthlyCsv.empty())
                return badUsage("--monthly-csv needs a FILE");
        } else if (argument == "--version") {
            out("revenue-import " CORVANE_VERSION "\n");
            return kExitOk;
        } else {
            return badUsage("unknown option: " + argument);
        }
    }
    if (paths.empty() && monthlyCsv.empty())
        return badUsage("no PATH given");

    // Only the program name goes to Qt: the paths are ours, byte for byte. The keychain's
    // jobs need the application's event loop.
    int qtArgc = 1;
    QCoreApplication application(qtArgc, argv);

    platform::KeychainCredentialStore keychain;
    SetCredentialStore(&keychain);
    _TPrefs prefs{};
    Defaults(&prefs);
    ReadPrefs(&prefs);
    SetCredentialStore(nullptr); // nothing is written back

    Session session;
    const QString logPath = platform::documentsFolder() + QStringLiteral("/itunes.sql");
    session.log.reset(std::fopen(QFile::encodeName(logPath).constData(), "wb"));
    if (!session.log) {
        err("cannot create the SQL log: " + logPath.toStdString() + "\n");
        return kExitNoDatabase;
    }

    char errText[kErrorTextBuffer];
    if (Connect(&prefs, session.log.get(), errText) == 0) {
        // An empty text means the server refused to create the database.
        err(errText[0] != '\0' ? std::string(errText)
                               : std::string("cannot create the database itunesstorerevenues\n"));
        return kExitNoDatabase;
    }
    if (prefs.bCreateCurrencyTable && FillCurrencyTable() == 0) {
        err("cannot fill the currency table with the default rates\n");
        return kExitNoDatabase;
    }

    if (paths.empty()) // the table of what is stored, for scheduled reports
        return writeMonthlyTable(monthlyCsv, kExitOk);

    bool allRead = true;
    for (const std::string& path : paths)
        allRead = importPath(path) && allRead;

    UpdateExchangeRates();
    printTotals();
    const int status = allRead ? kExitOk : kExitFileFailed;
    return monthlyCsv.empty() ? status : writeMonthlyTable(monthlyCsv, status);
}

} // namespace cli
