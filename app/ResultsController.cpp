#include "ResultsController.h"

#include "Alerts.h"
#include "CloseShortcut.h"
#include "Folders.h"
#include "ResultsCsv.h"
#include "Totals.h"
#include "WindowPlacement.h"
#include "ui_ResultsWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

namespace {
// Room between the main window and the results beside it.
constexpr int kGap = 8;
// The widest the identifier and title columns start, in average characters: a long SKU is
// elided in the middle instead of pushing the numbers out of sight.
constexpr int kTextColumnChars = 32;

// The value column reads as money; the model keeps the server's text (shown as a tooltip).
class MoneyDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        return ResultsController::moneyText(value.toString(), locale);
    }
};

QString chooseExportFile(QWidget* parent)
{
    const QString suggested = platform::documentsFolder() + QStringLiteral("/results.csv");
    return QFileDialog::getSaveFileName(
        parent, QCoreApplication::translate("ResultsController", "Export Results"), suggested,
        QCoreApplication::translate("ResultsController", "CSV files (*.csv);;All files (*)"));
}
} // namespace

// The product rows as the view shows them: sorted by any column, filtered on identifier and
// title; the header line and the total row are never among them (the total has a view of its
// own under the table).
class ResultsController::SortedRows : public QSortFilterProxyModel
{
public:
    explicit SortedRows(ResultsController* results)
        : QSortFilterProxyModel(results)
        , m_results(results)
    {
        setSourceModel(results);
    }

    void setFilterText(const QString& text)
    {
        m_filter = text.trimmed();
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& parent) const override
    {
        if (parent.isValid() || sourceRow == m_results->rowCount() - 1
            || (sourceRow == 0 && m_results->hasHeaderLine()))
            return false;
        if (m_filter.isEmpty())
            return true;
        const int lastText = m_results->piecesColumn();
        for (int column = 0; column < lastText; ++column) {
            if (m_results->cell(sourceRow, column).contains(m_filter, Qt::CaseInsensitive))
                return true;
        }
        return false;
    }

    // The results list compares its numbers as numbers; its rows are those of the controller.
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        return m_results->resultsArr->lessThan(left.row(), right.row(), left.column());
    }

private:
    ResultsController* m_results;
    QString m_filter;
};

namespace {

// The total row alone.
class TotalRow : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& parent) const override
    {
        return !parent.isValid() && sourceRow == sourceModel()->rowCount() - 1;
    }
};

} // namespace

ResultsController::ResultsController(QObject* parent)
    : QIdentityProxyModel(parent)
    , resultsArr(new ResultsModel(this))
{
    setSourceModel(resultsArr);
    m_sorted = new SortedRows(this);
}

ResultsController::~ResultsController() = default;

void ResultsController::awakeFromNib(QWidget* owner)
{
    if (m_window)
        return;
    m_window = std::make_unique<QWidget>(owner, Qt::Window);
    m_ui = std::make_unique<Ui::ResultsWindow>();
    m_ui->setupUi(m_window.get());
    addCloseShortcut(m_window.get());
    setUpTables();
    setUpFilter();
}

void ResultsController::setUpTables()
{
    QTableView* view = m_ui->resultsTableView;
    view->setModel(m_sorted);
    view->setAccessibleName(tr("Results"));
    view->setAccessibleDescription(tr("A row per product: identifier, title, pieces and revenue. "
                                      "The total is in the table below it."));
    view->setTextElideMode(Qt::ElideMiddle);
    m_moneyDelegate = new MoneyDelegate(view);
    QHeaderView* header = view->horizontalHeader();
    // The server's order until a column is chosen; a third click on it returns to that order.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setSortIndicatorClearable(true);
    view->setSortingEnabled(true);
    header->setStretchLastSection(true);
    header->setHighlightSections(false);
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this, view] { emit hasSelectionChanged(view->selectionModel()->hasSelection()); });

    QTableView* total = m_ui->totalTableView;
    auto* totalRow = new TotalRow(this);
    totalRow->setSourceModel(this);
    total->setModel(totalRow);
    total->setAccessibleName(tr("Total"));
    total->setAccessibleDescription(tr("The total of every product, whatever the filter shows"));
    total->setTextElideMode(Qt::ElideMiddle);
    placeMoneyDelegate();
    // The total stays under its columns: the same widths, the same scrolling.
    connect(header, &QHeaderView::sectionResized, total,
            [total](int column, int, int width) { total->setColumnWidth(column, width); });
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, total->horizontalScrollBar(),
            &QScrollBar::setValue);
    total->setFixedHeight(total->verticalHeader()->defaultSectionSize() + 2 * total->frameWidth());
}

void ResultsController::setUpFilter()
{
    QLineEdit* filter = m_ui->filterLineEdit;
    filter->setAccessibleName(tr("Filter results"));
    filter->setAccessibleDescription(tr("Shows only the products whose identifier or title holds this text"));
    filter->setPlaceholderText(tr("Filter by identifier or title"));
    // The line edit's own clear button has no name of its own.
    for (QToolButton* button : filter->findChildren<QToolButton*>()) {
        button->setAccessibleName(tr("Clear filter"));
        button->setToolTip(tr("Clear filter"));
    }
    auto* find = new QShortcut(QKeySequence::Find, m_window.get());
    connect(find, &QShortcut::activated, filter, [filter] {
        filter->setFocus(Qt::ShortcutFocusReason);
        filter->selectAll();
    });
    connect(filter, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_sorted->setFilterText(text);
        emit hasSelectionChanged(tableView()->selectionModel()->hasSelection());
    });
}

void ResultsController::setNote(const QString& note)
{
    m_note = note;
    if (!m_ui)
        return;
    m_ui->noteLabel->setText(note);
    m_ui->noteLabel->setVisible(!note.isEmpty());
}

QTableView* ResultsController::tableView() const
{
    return m_ui ? m_ui->resultsTableView : nullptr;
}

bool ResultsController::hasHeaderLine() const
{
    return resultsArr->hasHeaderLine();
}

void ResultsController::placeMoneyDelegate()
{
    if (!m_ui || m_moneyDelegate == nullptr)
        return;
    for (QTableView* view : {m_ui->resultsTableView, m_ui->totalTableView}) {
        for (int column = 0; column < columnCount(); ++column)
            view->setItemDelegateForColumn(column, column == valueColumn() ? m_moneyDelegate : nullptr);
    }
}

void ResultsController::sizeColumns()
{
    QTableView* view = tableView();
    if (view == nullptr)
        return;
    QHeaderView* header = view->horizontalHeader();
    const int widest = view->fontMetrics().averageCharWidth() * kTextColumnChars;
    for (int column = 0; column < columnCount(); ++column) {
        if (column < piecesColumn()) {
            header->setSectionResizeMode(column, QHeaderView::Interactive);
            view->resizeColumnToContents(column);
            view->setColumnWidth(column, std::min(view->columnWidth(column), widest));
        } else {
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        }
    }
    for (int column = 0; column < columnCount(); ++column)
        m_ui->totalTableView->setColumnWidth(column, view->columnWidth(column));
}

void ResultsController::setFilterText(const QString& text)
{
    if (m_ui)
        m_ui->filterLineEdit->setText(text);
    else
        m_sorted->setFilterText(text);
}

QTableView* ResultsController::totalView() const
{
    return m_ui ? m_ui->totalTableView : nullptr;
}

QSortFilterProxyModel* ResultsController::sortedRows() const
{
    return m_sorted;
}

void ResultsController::AddFromString(const QString& totals)
{
    const QByteArray text = totals.toUtf8();
    const ParsedTotals parsed = ParseTotals(std::string_view(text.constData(), std::size_t(text.size())));
    QList<QStringList> rows;
    rows.reserve(qsizetype(parsed.rows.size()));
    for (const auto& fields : parsed.rows) {
        rows.append({QString::fromStdString(fields[0]), QString::fromStdString(fields[1]),
                     QString::fromStdString(fields[2])});
    }
    // A totals text has three columns; the totals as values add the title after the identifier.
    showRows(rows, 3, parsed.pieces, parsed.value);
}

void ResultsController::AddTotals(const TotalsTable& totals)
{
    const auto strings = [](const std::vector<std::string>& cells) {
        QStringList list;
        for (const std::string& cell : cells)
            list.append(QString::fromStdString(cell));
        return list;
    };
    QList<QStringList> rows;
    rows.reserve(qsizetype(totals.rows.size()) + 1);
    rows.append(strings(totals.header));
    for (const auto& row : totals.rows)
        rows.append(strings(row));
    const TotalsSum sum = SumTotals(totals);
    showRows(rows, int(totals.header.size()), sum.pieces, sum.value);
}

void ResultsController::showRows(const QList<QStringList>& rows, int columns,
                                 std::int64_t pieces, const ExactDecimal& value)
{
    resultsArr->setRows(rows, columns, pieces, value);
    reloadMyData();
    emit hasRowsChanged(true);
}

void ResultsController::reloadMyData()
{
    QTableView* view = tableView();
    if (view == nullptr)
        return;
    placeMoneyDelegate();
    sizeColumns();
    if (m_sorted->rowCount() > 0) {
        view->selectionModel()->setCurrentIndex(m_sorted->index(0, 0), QItemSelectionModel::ClearAndSelect
                                                                           | QItemSelectionModel::Rows);
    } else {
        view->clearSelection();
    }
}

void ResultsController::ClearTableView()
{
    resultsArr->clear();
    reloadMyData();
    emit hasRowsChanged(false);
}

QRect ResultsController::placeBeside(const QRect& anchor, const QSize& size, const QRect& available)
{
    QRect placed(QPoint(anchor.right() + 1 + kGap, anchor.top()), size);
    if (placed.right() > available.right()) {
        const QRect left(QPoint(anchor.left() - kGap - size.width(), anchor.top()), size);
        placed = left.left() >= available.left() ? left : placed;
    }
    // Fully on screen, even when neither side has the room: then it overlaps the anchor.
    return fitWithin(placed, available);
}

void ResultsController::showBeside(QWidget* anchor)
{
    if (!m_window)
        return;
    if (!m_window->isVisible() && anchor != nullptr && anchor->isVisible()) {
        QScreen* screen = anchor->screen();
        const QRect available = screen != nullptr ? screen->availableGeometry() : QRect();
        const QMargins margins = frameMargins(m_window.get());
        const QSize outer = m_window->size().grownBy(margins);
        if (available.isValid()) {
            const QRect placed = placeBeside(anchor->frameGeometry(), outer, available);
            m_window->resize(placed.size().shrunkBy(margins));
            m_window->move(placed.topLeft());
        }
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

std::vector<std::vector<std::string>> ResultsController::plainRows() const
{
    std::vector<std::vector<std::string>> rows;
    rows.reserve(std::size_t(resultsArr->rowCount()));
    for (int row = 0; row < resultsArr->rowCount(); ++row) {
        std::vector<std::string> cells;
        for (const QString& cell : resultsArr->plainRow(row))
            cells.push_back(cell.toStdString());
        rows.push_back(std::move(cells));
    }
    return rows;
}

QByteArray ResultsController::csv() const
{
    return QByteArray::fromStdString(ResultsCsv(plainRows()));
}

bool ResultsController::writeCsv(const QString& path, QString* error) const
{
    const Status written = WriteResultsCsv(QFile::encodeName(path).toStdString(), plainRows());
    if (!written && error != nullptr)
        *error = QString::fromStdString(written.error().text);
    return written.ok();
}

QString ResultsController::selectedRowsText() const
{
    QTableView* view = tableView();
    if (view == nullptr)
        return {};
    // In the order shown.
    QModelIndexList rows = view->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end());
    QString text;
    for (const QModelIndex& row : rows)
        text += resultsArr->plainRow(m_sorted->mapToSource(row).row()).join(QLatin1Char('\t'))
            + QLatin1Char('\n');
    return text;
}

void ResultsController::exportResults()
{
    if (resultsArr->rowCount() == 0)
        return;
    const QString path = m_exportChooser ? m_exportChooser(m_window.get()) : chooseExportFile(m_window.get());
    if (path.isEmpty())
        return;
    // The reason names the file.
    QString error;
    if (!writeCsv(path, &error))
        platform::runAlert(tr("The results could not be exported."), error, tr("Ok"));
}

void ResultsController::copySelection()
{
    const QString text = selectedRowsText();
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}
