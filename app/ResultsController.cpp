#include "ResultsController.h"

#include "Alerts.h"
#include "CloseShortcut.h"
#include "Folders.h"
#include "Totals.h"
#include "WindowPlacement.h"
#include "ui_ResultsWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCollator>
#include <QFileDialog>
#include <QFont>
#include <QHeaderView>
#include <QLineEdit>
#include <QSaveFile>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace {
const QString kTotalLabel = QStringLiteral("TOT: ");
// A totals text has three columns; the totals as values add the title after the identifier.
constexpr int kTextColumns = 3;
// Room between the main window and the results beside it.
constexpr int kGap = 8;
// The widest the identifier and title columns start, in average characters: a long SKU is
// elided in the middle instead of pushing the numbers out of sight.
constexpr int kTextColumnChars = 32;
const QString kUnpriced = QStringLiteral("(null)");

bool isNumber(const QString& text)
{
    bool ok = false;
    QLocale::c().toDouble(text.trimmed(), &ok);
    return ok;
}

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

// A number for sorting; what is no number (not priced, "many") sorts below every number.
double sortNumber(const QString& text)
{
    bool ok = false;
    const double number = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? number : -std::numeric_limits<double>::infinity();
}

QByteArray csvField(const QString& text)
{
    QByteArray field = text.toUtf8();
    if (field.contains(',') || field.contains('"') || field.contains('\n') || field.contains('\r')) {
        field.replace("\"", "\"\"");
        field = '"' + field + '"';
    }
    return field;
}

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
        m_collator.setCaseSensitivity(Qt::CaseInsensitive);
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

    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        const QString a = m_results->cell(left.row(), left.column());
        const QString b = m_results->cell(right.row(), right.column());
        if (left.column() >= m_results->piecesColumn())
            return sortNumber(a) < sortNumber(b);
        // Numeric identifiers in their numbers' order (999 before 1002).
        bool aNumber = false;
        bool bNumber = false;
        const qulonglong aValue = a.toULongLong(&aNumber);
        const qulonglong bValue = b.toULongLong(&bNumber);
        if (aNumber && bNumber)
            return aValue < bValue;
        if (aNumber != bNumber)
            return aNumber;
        // Any case; the collator of the C locale may not fold case itself.
        const int folded = m_collator.compare(a.toCaseFolded(), b.toCaseFolded());
        return folded != 0 ? folded < 0 : m_collator.compare(a, b) < 0;
    }

private:
    ResultsController* m_results;
    QCollator m_collator;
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
    : QAbstractTableModel(parent)
{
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
    // The total row always comes last; a first row with neither a count nor a value is a header.
    return resultsArr.size() > 1 && !isNumber(cell(0, piecesColumn())) && !isNumber(cell(0, valueColumn()))
        && cell(0, valueColumn()) != QLatin1String("(null)");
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
    showRows(std::move(rows), kTextColumns, parsed.pieces, parsed.value);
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
    showRows(std::move(rows), int(totals.header.size()), sum.pieces, sum.value);
}

void ResultsController::showRows(QList<QStringList> rows, int columns, std::int64_t pieces,
                                 const ExactDecimal& value)
{
    beginResetModel();
    m_columns = columns;
    resultsArr = std::move(rows);
    QStringList total{kTotalLabel};
    while (total.size() < piecesColumn())
        total.append(QString());
    total << QString::fromStdString(FormatPieces(pieces)) << QString::fromStdString(FormatValue(value));
    resultsArr.append(total);
    // A total over products none of which is priced is no sum of 0: it is not priced either.
    const qsizetype first = hasHeaderLine() ? 1 : 0;
    const qsizetype products = resultsArr.size() - 1 - first;
    bool nonePriced = products > 0;
    for (qsizetype row = first; nonePriced && row < resultsArr.size() - 1; ++row)
        nonePriced = cell(int(row), valueColumn()) == kUnpriced;
    if (nonePriced)
        resultsArr.last()[valueColumn()] = kUnpriced;
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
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
    beginResetModel();
    resultsArr.clear();
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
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

QString ResultsController::moneyText(const QString& value, const QLocale& locale)
{
    if (value == kUnpriced)
        return tr("not priced");
    if (!isNumber(value))
        return value;
    // To the cent from the exact decimal, never through a double.
    const ExactDecimal exact = ExactDecimal::leading(value.trimmed().toStdString());
    const std::string cents = exact.text(2);
    if (!exact.inRange())
        return QString::fromStdString(cents);
    const bool negative = cents.front() == '-';
    const std::size_t point = cents.find('.');
    const std::string whole = cents.substr(negative ? 1 : 0, point - (negative ? 1 : 0));
    QLocale shown = locale;
    shown.setNumberOptions(shown.numberOptions() & ~QLocale::OmitGroupSeparator);
    return (negative ? shown.negativeSign() : QString())
        + shown.toString(qulonglong(std::stoull(whole))) + shown.decimalPoint()
        + QString::fromStdString(cents.substr(point + 1));
}

QString ResultsController::plainMoney(const QString& value)
{
    if (value == kUnpriced)
        return {};
    if (!isNumber(value))
        return value;
    return QString::fromStdString(ExactDecimal::leading(value.trimmed().toStdString()).text(2));
}

QStringList ResultsController::plainRow(int row) const
{
    QStringList cells = resultsArr.value(row);
    const bool headerLine = row == 0 && hasHeaderLine();
    if (!headerLine && valueColumn() < cells.size())
        cells[valueColumn()] = plainMoney(cells.at(valueColumn()));
    return cells;
}

QByteArray ResultsController::csv() const
{
    QByteArray out;
    for (int row = 0; row < resultsArr.size(); ++row) {
        const QStringList cells = plainRow(row);
        for (int column = 0; column < cells.size(); ++column) {
            if (column > 0)
                out += ',';
            out += csvField(cells.at(column));
        }
        out += "\r\n";
    }
    return out;
}

bool ResultsController::writeCsv(const QString& path, QString* error) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(csv()) < 0 || !file.commit()) {
        if (error != nullptr)
            *error = file.errorString();
        return false;
    }
    return true;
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
        text += plainRow(m_sorted->mapToSource(row).row()).join(QLatin1Char('\t')) + QLatin1Char('\n');
    return text;
}

void ResultsController::exportResults()
{
    if (resultsArr.isEmpty())
        return;
    const QString path = m_exportChooser ? m_exportChooser(m_window.get()) : chooseExportFile(m_window.get());
    if (path.isEmpty())
        return;
    QString error;
    if (!writeCsv(path, &error)) {
        platform::runAlert(tr("The results could not be exported."),
                           tr("%1: %2").arg(path, error), tr("Ok"));
    }
}

void ResultsController::copySelection()
{
    const QString text = selectedRowsText();
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

int ResultsController::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(resultsArr.size());
}

int ResultsController::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant ResultsController::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // The total row's label in the user's language; the text behind it stays as read.
        if (index.column() == 0 && index.row() == rowCount() - 1 && cell(index.row(), 0) == kTotalLabel)
            return tr("TOT: ");
        return cell(index.row(), index.column());
    case Qt::ToolTipRole:
        // The shown value is rounded; the server's own text is a hover away.
        if (index.column() == valueColumn()) {
            const QString value = cell(index.row(), index.column());
            return value == kUnpriced ? tr("not priced: no rate for these rows' currency") : value;
        }
        // The identifier and title may be elided: whole here.
        if (index.column() < piecesColumn())
            return cell(index.row(), index.column());
        break;
    case Qt::AccessibleTextRole:
        if (index.column() == valueColumn())
            return moneyText(cell(index.row(), index.column()));
        break;
    case Qt::TextAlignmentRole:
        if (index.column() >= piecesColumn())
            return int(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case Qt::FontRole:
        // The grand total stands out from the vendor lines above it.
        if (index.row() == rowCount() - 1) {
            QFont font;
            font.setBold(true);
            return font;
        }
        break;
    }
    return {};
}

// The totals' own header words, shown in the user's language; the text itself keeps them
// in English for Copy, CSV and everything else that reads it.
QString ResultsController::shownHeader(const QString& word)
{
    static const char* const known[] = {
        QT_TR_NOOP("IDENTIFIER"), QT_TR_NOOP("TITLE"), QT_TR_NOOP("PIECES"), QT_TR_NOOP("TOT ($)")};
    for (const char* text : known) {
        if (word == QLatin1String(text))
            return tr(text);
    }
    return word;
}

QVariant ResultsController::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::TextAlignmentRole)
        return int((section >= piecesColumn() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    if (hasHeaderLine())
        return shownHeader(cell(0, section));
    if (section == 0)
        return tr("Identifier");
    if (section == piecesColumn())
        return tr("Pieces");
    if (section == valueColumn())
        return tr("Total ($)");
    if (section < piecesColumn())
        return tr("Title");
    return {};
}
