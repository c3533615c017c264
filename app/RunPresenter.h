#pragma once

#include "ImportRun.h"
#include "ProductUnits.h"
#include "Totals.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

struct _TPrefs;
class ExchangeController;
class ImportListModel;
class QAbstractItemView;
class QProgressDialog;
class QWidget;
class ResultsController;

// What one run asks for: Calculate imports the list, Recalculate (and Calculate's "Only
// Recalculate") only prices; Fetch Reports imports what it fetched with the guard on.
struct RunRequest
{
    bool importFiles = true;
    // The rows of the list to import, in order; empty: every listed file. The others keep
    // their marks.
    QList<int> rows;
    ImportControl control;              // the transaction and guard switches; progress is ours
    const _TPrefs* pricing = nullptr;   // the session's pricing (by month, its base)
    QString logPath;                    // named in the "Import problems" alert
};

// The window's side of a run: the progress dialog with its Stop button, the marks and rows of
// the import list, the totals and their note in the results window, the currencies a report
// brought to the exchange panel, and the "Import problems" alert. The controller decides
// whether and what to run; this shows it.
class RunPresenter
{
    Q_DECLARE_TR_FUNCTIONS(ImporterController)

public:
    // listView shows list and scrolls to the file being read; it may be null.
    RunPresenter(QWidget* window, ImportListModel* list, QAbstractItemView* listView,
                 ResultsController* results, ExchangeController* exchange);

    // Runs synchronously; returns once the run ended and its alert was answered.
    void run(const RunRequest& request);
    // The totals (with their units, when read) in the results window, beside the main window.
    void showTotals(const TotalsTable& totals, const std::optional<ProductUnits>& units = std::nullopt);
    // The progress dialog of the run under way, if any.
    QProgressDialog* progressDialog() const { return m_progressDialog; }

private:
    class Progress;
    // Imports the rows in order, marking each; those after a halt are left unmarked.
    void importRows(ImportRun& run, const QList<int>& rows, Progress& progress);
    // Prices the rows and shows the totals with their note.
    void priceAndShow(const RunRequest& request, Progress& progress);
    void alertProblems(const RunProblems& problems, const QString& logPath);

    QWidget* m_window;
    ImportListModel* m_list;
    QAbstractItemView* m_listView;
    ResultsController* m_results;
    ExchangeController* m_exchange;
    QProgressDialog* m_progressDialog = nullptr;
};
