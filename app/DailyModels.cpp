/*
 * Turns sales figures into finished texts in the user's locale and serves them to table views. The
 * free functions word kinds, units, money and changes; setFigures and setLines call them during a
 * model reset and keep the results as rows, so data() mostly just looks texts up. A new locale or
 * language therefore reaches the rows only when sales are set again, while header texts are made
 * on each request. Both models are flat tables, so a valid parent has no rows or columns.
 */
#include "DailyModels.h"

#include "ChartMoney.h"
#include "ResultsModel.h"

#include <QDate>
#include <QFont>
#include <QLocale>

#include <cmath>

namespace {

// A product sold in an app stands beneath it, set in by this much.
const QString kInAppIndent = QStringLiteral("\u2003\u2003");

// Missing proceeds count as 0 here, so a caller that must tell unpriced from zero tests the
// optional first, as dailyProceedsChange does.
double proceedsValue(const SalesFigures& figures)
{
    return figures.proceeds ? figures.proceeds->toDouble() : 0.0;
}

} // namespace

QString dailyKindName(ProductKind kind)
{
    switch (kind) {
    case ProductKind::download:
        return DailyKindsModel::tr("First-time downloads");
    case ProductKind::redownload:
        return DailyKindsModel::tr("Re-downloads");
    case ProductKind::update:
        return DailyKindsModel::tr("Updates");
    case ProductKind::inAppPurchase:
        return DailyKindsModel::tr("In-app purchases");
    case ProductKind::subscription:
        return DailyKindsModel::tr("Subscriptions");
    case ProductKind::other:
        break;
    }
    // Reached by other and by a value that matches no case, so a name always comes back.
    return DailyKindsModel::tr("Other");
}

QString dailyUnitsText(long long units)
{
    return QLocale().toString(qlonglong(units));
}

QString dailyMoneyText(const std::optional<ExactDecimal>& proceeds)
{
    if (!proceeds)
        return DailyKindsModel::tr("not priced");
    return ResultsModel::moneyText(QString::fromStdString(proceeds->text(2)));
}

QString dailyChangeText(double now, double before)
{
    // A change from zero has no percentage: the division below would give infinity, or NaN for 0
    // to 0.
    if (before == 0.0)
        return ResultsModel::changeText(std::nullopt);
    // Dividing by the size of before keeps the sign telling up from down when before is negative:
    // -50 to -25 gives 25 / 50 * 100 = +50, where dividing by -50 would show a fall.
    return ResultsModel::changeText((now - before) / std::fabs(before) * 100.0);
}

QString dailyUnitsChange(const SalesFigures& now, const SalesFigures& before)
{
    return dailyChangeText(double(now.units), double(before.units));
}

QString dailyProceedsChange(const SalesFigures& now, const SalesFigures& before)
{
    // With one side unpriced there is nothing to compare: proceedsValue would read it as 0, and 80
    // against unpriced would show as a fall of 100 %.
    if (!now.proceeds || !before.proceeds)
        return ResultsModel::changeText(std::nullopt);
    return dailyChangeText(proceedsValue(now), proceedsValue(before));
}

DailyKindsModel::DailyKindsModel(QObject* parent)
    : QAbstractTableModel(parent)
{
    // Setting empty figures builds the rows at once, so the table has its sum and salesRow() is
    // valid before any sales are read.
    setFigures({});
}

// Builds the sales, their sum, then the rest. The kind other stands in both lists because
// CountsAsSale decides its side; the two tests are opposites, so it is added at most once. The
// remaining kinds stand in one list each, so if CountsAsSale changes its answer for one of them,
// its row disappears unless the lists change too.
void DailyKindsModel::setFigures(const SalesFigures& figures)
{
    beginResetModel();
    m_rows.clear();
    const auto add = [this, &figures](ProductKind kind) {
        // The kind's enum value is its index in unitsByKind, so the order of the enum and of the
        // array must agree.
        const long long units = figures.unitsByKind[std::size_t(kind)];
        if (kind == ProductKind::other && units == 0)
            return;
        m_rows.push_back({dailyKindName(kind), dailyUnitsText(units),
                          CountsAsSale(kind) ? QString() : tr("not sales"), kind});
    };
    for (const ProductKind kind : {ProductKind::download, ProductKind::inAppPurchase, ProductKind::subscription,
                                   ProductKind::other}) {
        if (CountsAsSale(kind))
            add(kind);
    }
    // Taken before the sum is appended, the size is the row the sum will get: after three kinds in
    // rows 0 to 2 it is 3.
    m_salesRow = int(m_rows.size());
    // The sum is figures.units as given, not added up from the rows above. Its empty kind marks
    // the row: data() shows it in bold and rowOf cannot match it.
    m_rows.push_back({tr("Sales"), dailyUnitsText(figures.units), QString(), std::nullopt});
    for (const ProductKind kind : {ProductKind::redownload, ProductKind::update, ProductKind::other}) {
        if (!CountsAsSale(kind))
            add(kind);
    }
    endResetModel();
}

// Searches instead of computing, because other is there only when it has units and can shift the
// rows after it.
int DailyKindsModel::rowOf(ProductKind kind) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).kind == kind)
            return row;
    }
    return -1;
}

int DailyKindsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DailyKindsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant DailyKindsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return index.column() == 0 ? row.name : index.column() == 1 ? row.units : row.note;
    case Qt::TextAlignmentRole:
        return index.column() == 1 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case Qt::FontRole:
        if (!row.kind) {
            // Only the weight is set, so the standard delegate takes family and size from the
            // view's own font.
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default:
        return {};
    }
}

QVariant DailyKindsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case 0:
        return tr("Kind");
    case 1:
        return tr("Units");
    default:
        return tr("Note");
    }
}

// The layout is fixed here for the model's life. setLines, headers() and the alignment in data()
// each branch on it, so a new column has to be added to all of them in step.
DailyLinesModel::DailyLinesModel(Lines lines, QObject* parent)
    : QAbstractTableModel(parent)
    , m_lines(lines)
{
}

// Rows keep the order of lines. A product is only indented, not moved, so the caller must pass it
// directly after its app.
void DailyLinesModel::setLines(const std::vector<SalesLine>& lines, const QString& currency)
{
    beginResetModel();
    // Changed inside the reset because the header text depends on it as well as the rows.
    m_currency = currency;
    m_rows.clear();
    m_rows.reserve(qsizetype(lines.size()));
    const QLocale locale;
    for (const SalesLine& line : lines) {
        Row row;
        row.key = chartText(line.key);
        const SalesFigures& figures = line.figures;
        switch (m_lines) {
        case Lines::apps: {
            row.inApp = !line.parent.empty();
            // A line without a title is shown under its key.
            const QString title = line.title.empty() ? row.key : chartText(line.title);
            row.cells << (row.inApp ? kInAppIndent + title : title) << dailyKindName(line.kind)
                      << dailyUnitsText(figures.units) << dailyMoneyText(figures.proceeds);
            row.toolTip = row.inApp ? tr("%1, sold in %2").arg(row.key, chartText(line.parent)) : row.key;
            break;
        }
        case Lines::countries:
            // Only the cell gets the country's name; the tool tip and KeyRole keep the key.
            row.cells << chartCountryName(line.key) << dailyUnitsText(figures.units)
                      << dailyMoneyText(figures.proceeds);
            row.toolTip = row.key;
            break;
        case Lines::days: {
            // A key that is no ISO date gives an invalid QDate, which the locale words as empty
            // text instead of failing.
            const QDate day = QDate::fromString(row.key, Qt::ISODate);
            // The + binds tighter than <<, so weekday and date make one cell. The six cells follow
            // the order of headers().
            row.cells << locale.dayName(day.dayOfWeek(), QLocale::ShortFormat) + QLatin1Char(' ')
                             + locale.toString(day, QLocale::ShortFormat)
                      << dailyUnitsText(figures.units) << dailyUnitsText(line.weekBefore.units)
                      << dailyUnitsChange(figures, line.weekBefore) << dailyMoneyText(figures.proceeds)
                      << dailyMoneyText(line.weekBefore.proceeds);
            row.toolTip = locale.toString(day, QLocale::LongFormat);
            break;
        }
        }
        m_rows.push_back(std::move(row));
    }
    endResetModel();
}

// Must name one header for each cell setLines adds, in the same order: columnCount is the length
// of this list.
QStringList DailyLinesModel::headers() const
{
    const QString proceeds = m_currency.isEmpty() ? tr("Proceeds") : tr("Proceeds (%1)").arg(m_currency);
    switch (m_lines) {
    case Lines::apps:
        return {tr("App or product"), tr("Kind"), tr("Units"), proceeds};
    case Lines::countries:
        return {tr("Country"), tr("Units"), proceeds};
    case Lines::days:
        return {tr("Day"), tr("Units"), tr("A week before"), tr("Change"), proceeds, tr("A week before")};
    }
    return {};
}

int DailyLinesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DailyLinesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(headers().size());
}

QVariant DailyLinesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return row.cells.value(index.column());
    case Qt::AccessibleTextRole:
        // Trimming takes off the indent that setLines puts before in-app products, which is there
        // only for the eye.
        return row.cells.value(index.column()).trimmed();
    case Qt::ToolTipRole:
        return index.column() == 0 ? QVariant(row.toolTip) : QVariant();
    case Qt::TextAlignmentRole:
        // The apps table has a second text column, the kind. All other columns after the first
        // hold numbers and go to the right.
        return index.column() == 0 || (m_lines == Lines::apps && index.column() == 1)
            ? QVariant()
            : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case KeyRole:
        return index.column() == 0 ? QVariant(row.key) : QVariant();
    case InAppRole:
        return index.column() == 0 ? QVariant(row.inApp) : QVariant();
    default:
        return {};
    }
}

QVariant DailyLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::ToolTipRole) {
        // In the days table columns 2 and 5 share the header "A week before"; the tool tips tell
        // units from proceeds.
        if (m_lines == Lines::days && section == 2)
            return tr("Units on the same weekday a week before");
        if (m_lines == Lines::days && section == 5)
            return tr("Proceeds on the same weekday a week before");
        return {};
    }
    return headers().value(section);
}
