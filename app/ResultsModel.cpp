/*
 * Turns a totals table into typed rows and serves them to Qt's views as a flat table model.
 * setTable is the way in: inside one model reset it parses every line, appends the total row,
 * detects a header line and, when given app groups, rebuilds the list with subtotals. Each row
 * keeps its original texts beside the numbers parsed from them, so sorting uses numbers while
 * copying and tooltips use the texts. The stored texts hold the text columns, then pieces and
 * value; units and changes live in separate figures, so view columns are mapped to text columns
 * before a cell is read. Money and change formatting are stateless helpers.
 */
#include "ResultsModel.h"

#include "PeriodTotals.h"
#include "Totals.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QFont>

#include <algorithm>
#include <cmath>

namespace {
// The trailing space counts: display() compares the whole label with this text before it
// translates it.
const QString kTotalLabel = QStringLiteral("TOT: ");
// Marks a value without a price, both in incoming rows and in totals computed here. It is compared
// as text, so it must stay the same everywhere.
const QString kUnpriced = QStringLiteral("(null)");

// The whole trimmed text must parse in the C locale, whatever the user's locale is: "12.5" passes,
// "12 pcs" and an empty text do not.
bool isNumber(const QString& text)
{
    bool ok = false;
    QLocale::c().toDouble(text.trimmed(), &ok);
    return ok;
}

// Parsing as a double serves only as the test; the number itself is read from the text as an exact
// decimal, so no cent is lost to binary rounding.
std::optional<ExactDecimal> numberOf(const QString& text)
{
    if (!isNumber(text))
        return std::nullopt;
    return ExactDecimal::leading(text.trimmed().toStdString());
}

// Nothing before a number; numbers in their order.
template <class T>
bool numberBefore(const std::optional<T>& a, const std::optional<T>& b)
{
    // Two missing values give false both ways, so they count as equal and the order stays strict,
    // as sorting needs.
    if (!a || !b)
        return !a && b;
    return *a < *b;
}

// The window's texts keep the translation context they have always had.
constexpr char kContext[] = "ResultsController";

// A missing value leaves the sum untouched, and the sum stays missing until a first value arrives:
// nothing plus 5 is 5, 5 plus nothing is 5, nothing plus nothing is still nothing. That is how an
// unpriced group is told from one worth 0.
void addTo(std::optional<ExactDecimal>& sum, const std::optional<ExactDecimal>& value)
{
    if (value)
        sum = sum.value_or(ExactDecimal()) + *value;
}
} // namespace

ResultsModel::ResultsModel(QObject* parent)
    : QAbstractTableModel(parent)
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

// Reads m_columns and textColumns(), so the column layout must be set before any row is parsed. A
// line with too few cells is accepted: value() gives an empty text for a missing cell, which
// parses as no number.
ResultsModel::Row ResultsModel::typedRow(const QStringList& cells) const
{
    Row row;
    row.cells = cells;
    // One entry per text column, with or without a number, so that wholes can be indexed by
    // column.
    for (int column = 0; column < textColumns(); ++column) {
        bool whole = false;
        const qulonglong number = cells.value(column).toULongLong(&whole);
        row.wholes.append(whole ? std::optional<qulonglong>(number) : std::nullopt);
    }
    if (const auto pieces = numberOf(cells.value(m_columns - 2)))
        row.pieces = pieces->truncated();
    row.value = numberOf(cells.value(m_columns - 1));
    return row;
}

// For callers with plain totals: whatever Table holds beyond these four stays at its defaults, and
// no groups are passed.
void ResultsModel::setRows(const QList<QStringList>& rows, int columns, std::int64_t pieces,
                           const ExactDecimal& value)
{
    Table table;
    table.rows = rows;
    table.columns = columns;
    table.pieces = pieces;
    table.value = value;
    setTable(table);
}

// The rows of table come without the total row, which is built here from table.pieces and
// table.value. The steps depend on each other: the layout first, then the rows, then the header
// line, then the unpriced check that skips it, and grouping last, since it needs the header flag
// and the finished total row.
void ResultsModel::setTable(const Table& table, const AppGroups* groups)
{
    beginResetModel();
    m_columns = table.columns;
    m_units = table.units;
    m_changes = table.changes;
    m_previousTip = table.previousTip;
    m_yearBeforeTip = table.yearBeforeTip;
    m_rows.clear();
    m_rows.reserve(table.rows.size() + 1);
    for (qsizetype i = 0; i < table.rows.size(); ++i) {
        m_rows.append(typedRow(table.rows.at(i)));
        m_rows.last().figures = table.figures.value(i);
        // The position before grouping. groupRows carries it along, flatRows() restores the order
        // from it, and rows made up for grouping get none.
        m_rows.last().flat = int(i);
    }
    const int valueText = m_columns - 1;
    QStringList total{kTotalLabel};
    while (total.size() < textColumns())
        total.append(QString());
    total << QString::fromStdString(FormatPieces(table.pieces))
          << QString::fromStdString(FormatValue(table.value));
    m_rows.append(typedRow(total));
    m_rows.last().figures = table.total;
    m_rows.last().flat = int(table.rows.size());
    const Row& first = m_rows.first();
    // A header line has words where products have numbers: "PIECES" and "TOT ($)" both fail to
    // parse. The "(null)" test keeps an unpriced row from being taken for a header, and the size
    // test keeps the total row from it when it stands alone.
    m_headerLine = m_rows.size() > 1 && !first.pieces && !first.value
        && first.cells.value(valueText) != kUnpriced;
    // A total over products none of which is priced is no sum of 0: it is not priced either.
    const qsizetype firstProduct = m_headerLine ? 1 : 0;
    // Starts as true only if there is a product, so a table without products keeps its formatted
    // total. With a header, three products and the total, 5 - 1 - 1 = 3 products are checked; the
    // first priced one ends the loop.
    bool nonePriced = m_rows.size() - 1 - firstProduct > 0;
    for (qsizetype row = firstProduct; nonePriced && row < m_rows.size() - 1; ++row)
        nonePriced = m_rows.at(row).cells.value(valueText) == kUnpriced;
    if (nonePriced) {
        // Text and number change together, or the total would show one thing and compare as
        // another.
        m_rows.last().cells[valueText] = kUnpriced;
        m_rows.last().value.reset();
    }
    // Cleared first because groupRows may return without grouping anything.
    m_grouped = false;
    if (groups != nullptr && !groups->empty())
        groupRows(*groups);
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

// With the header flag gone, headerData() falls back to its fixed titles.
void ResultsModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_headerLine = false;
    m_grouped = false;
    m_units = false;
    m_changes = false;
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

// Runs inside setTable's model reset, so it may replace m_rows without signals of its own. It
// expects the total row last and puts it last again.
void ResultsModel::groupRows(const AppGroups& groups)
{
    const int first = m_headerLine ? 1 : 0;
    const int total = int(m_rows.size()) - 1;
    std::vector<std::string> products;
    for (int row = first; row < total; ++row)
        products.push_back(m_rows.at(row).cells.value(0).toStdString());
    const std::vector<AppLine> lines = GroupByApp(products, groups);
    // With no app among the lines there is nothing to nest: the rows stay as they are and
    // m_grouped stays false.
    if (std::none_of(lines.begin(), lines.end(), [](const AppLine& line) { return line.kind == AppLine::Kind::app; }))
        return;
    QList<Row> rows;
    rows.reserve(m_rows.size() + qsizetype(lines.size()));
    if (m_headerLine)
        rows.append(m_rows.first());
    // Index in rows of the app whose group is open, -1 when none is.
    int app = -1;
    QList<int> group; // the app's own row, when it has one, and what is sold in it
    const auto closeGroup = [&] {
        // A subtotal needs at least one row sold in the app. The app's own row, when it has one,
        // is already in group and does not count: an app alone has size 1, not above 1, and gets
        // no subtotal.
        if (app >= 0 && group.size() > (rows.at(app).flat >= 0 ? 1 : 0)) {
            QList<Row> summed;
            for (const int row : group)
                summed.append(rows.at(row));
            Row subtotal = subtotalRow(summed, rows.at(app));
            subtotal.group = app;
            rows.append(subtotal);
        }
        app = -1;
        group.clear();
    };
    for (const AppLine& line : lines) {
        // Any line that is not sold in the open app ends its group, so the lines of an app must
        // directly follow the app's own line.
        if (line.kind != AppLine::Kind::inApp)
            closeGroup();
        Row row;
        if (line.index >= 0) {
            // line.index counts from the first product, so the header line is added back.
            row = m_rows.at(first + line.index);
        } else {
            // An app with no row of its own: its title from the products, no figures of its own.
            QStringList cells{QString::fromStdString(line.identifier)};
            if (textColumns() > 1)
                cells.append(QString::fromStdString(groups.appTitle(line.identifier)));
            while (cells.size() < textColumns())
                cells.append(QString());
            // Zeros rather than empty texts, so that the row parses to numbers and sorts as 0.
            cells << QStringLiteral("0") << QStringLiteral("0");
            row = typedRow(cells);
            if (m_units)
                row.figures.units = 0;
        }
        // Taken after closeGroup(), which may just have appended a subtotal; an earlier value
        // would point at that row instead.
        const int at = int(rows.size());
        switch (line.kind) {
        case AppLine::Kind::product:
            row.line = Line::product;
            row.group = at;
            break;
        case AppLine::Kind::app:
            row.line = Line::app;
            row.group = at;
            app = at;
            // A made-up app row stays out of the sum. Its value of 0 would turn the missing sum of
            // an unpriced group into a priced 0.
            if (row.flat >= 0)
                group.append(at);
            break;
        case AppLine::Kind::inApp:
            row.line = Line::inApp;
            row.group = app;
            group.append(at);
            break;
        }
        rows.append(row);
    }
    // The last group has no later line to close it, and its subtotal must come before the total
    // row.
    closeGroup();
    rows.append(m_rows.last());
    m_rows = std::move(rows);
    m_grouped = true;
}

// Unpriced rows are skipped, so 10 and "(null)" give 10; only when no row has a value does the
// subtotal read "(null)". The same goes for units and the earlier values.
ResultsModel::Row ResultsModel::subtotalRow(const QList<Row>& summed, const Row& app) const
{
    std::int64_t pieces = 0;
    std::optional<ExactDecimal> value;
    std::optional<long long> units;
    std::optional<ExactDecimal> previous;
    std::optional<ExactDecimal> yearBefore;
    for (const Row& row : summed) {
        pieces += row.pieces.value_or(0);
        addTo(value, row.value);
        if (row.figures.units)
            units = units.value_or(0) + *row.figures.units;
        addTo(previous, row.figures.previousValue);
        addTo(yearBefore, row.figures.yearBeforeValue);
    }
    QStringList cells{QCoreApplication::translate("ResultsController", "Subtotal")};
    // Names the app by its title, or by its identifier when the title is empty.
    if (textColumns() > 1)
        cells.append(app.cells.value(1).isEmpty() ? app.cells.value(0) : app.cells.value(1));
    while (cells.size() < textColumns())
        cells.append(QString());
    cells << QString::fromStdString(FormatPieces(pieces))
          << (value ? QString::fromStdString(FormatValue(*value)) : kUnpriced);
    Row row = typedRow(cells);
    row.wholes = app.wholes; // sorted by the app's identifier and title
    row.line = Line::subtotal;
    row.figures.units = units;
    row.figures.previousValue = previous;
    row.figures.yearBeforeValue = yearBefore;
    // Changes come from the sums, not from the rows' own changes: 30 and 10 against an earlier 10
    // and 30 compare 40 with 40.
    row.figures.previous = PercentChange(value, previous);
    row.figures.yearBefore = PercentChange(value, yearBefore);
    return row;
}

// The header line and the total row have a flat position too, so they are excluded by name; the
// flat test then drops subtotals and made-up app rows.
bool ResultsModel::isProduct(int row) const
{
    return row >= 0 && row < m_rows.size() && !isTotalRow(row) && !(row == 0 && m_headerLine)
        && m_rows.at(row).flat >= 0;
}

int ResultsModel::productCount() const
{
    int products = 0;
    for (int row = 0; row < m_rows.size(); ++row)
        products += isProduct(row) ? 1 : 0;
    return products;
}

// group is the row index of the group's first row. A group's rows are contiguous with the subtotal
// at their end, so the search stops at the first row of another group; -1 means there is no
// subtotal.
int ResultsModel::subtotalOf(int group) const
{
    for (int row = group + 1; row < m_rows.size(); ++row) {
        const Row& next = m_rows.at(row);
        if (next.group != group)
            return -1;
        if (next.line == Line::subtotal)
            return row;
    }
    return -1;
}

// Gives current row indexes in the order before grouping, the header line and total row included.
// If rows 0 to 3 have the flat positions 2, 0, none and 1, the result is 1, 3, 0.
QList<int> ResultsModel::flatRows() const
{
    QList<int> rows;
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).flat >= 0)
            rows.append(row);
    }
    std::sort(rows.begin(), rows.end(), [this](int a, int b) { return m_rows.at(a).flat < m_rows.at(b).flat; });
    return rows;
}

// column counts the stored texts, not the view's columns, which may have units in between. Out of
// range gives an empty text.
QString ResultsModel::cell(int row, int column) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).cells.value(column) : QString();
}

// Takes a view column and valid rows. Figures compare as numbers, so 9 comes before 10, and
// missing ones come first; the remaining columns compare as text.
bool ResultsModel::lessThan(int left, int right, int column) const
{
    const Row& a = m_rows.at(left);
    const Row& b = m_rows.at(right);
    if (column == unitsColumn())
        return numberBefore(a.figures.units, b.figures.units);
    if (column == piecesColumn())
        return numberBefore(a.pieces, b.pieces);
    if (column == valueColumn())
        return numberBefore(a.value, b.value);
    if (column == previousColumn())
        return numberBefore(a.figures.previous, b.figures.previous);
    if (column == yearBeforeColumn())
        return numberBefore(a.figures.yearBefore, b.figures.yearBefore);
    return lessThanText(left, right, column);
}

// The parsed numbers are asked before the texts. A subtotal carries its app's numbers, so where
// both have one, neither row is less than the other.
bool ResultsModel::lessThanText(int left, int right, int column) const
{
    const std::optional<qulonglong> aWhole = m_rows.at(left).wholes.value(column);
    const std::optional<qulonglong> bWhole = m_rows.at(right).wholes.value(column);
    // Numeric identifiers in their numbers' order (999 before 1002), before the others.
    if (aWhole && bWhole)
        return *aWhole < *bWhole;
    if (aWhole.has_value() != bWhole.has_value())
        return aWhole.has_value();
    const QString a = cell(left, column);
    const QString b = cell(right, column);
    // Any case; the collator of the C locale may not fold case itself.
    const int folded = m_collator.compare(a.toCaseFolded(), b.toCaseFolded());
    return folded != 0 ? folded < 0 : m_collator.compare(a, b) < 0;
}

// Only the stored texts: units and changes are not among them. A row out of range gives an empty
// list, hence the size check before the value is replaced.
QStringList ResultsModel::plainRow(int row) const
{
    QStringList cells = m_rows.value(row).cells;
    const bool headerLine = row == 0 && m_headerLine;
    if (!headerLine && m_columns - 1 < cells.size())
        cells[m_columns - 1] = plainMoney(cells.at(m_columns - 1));
    return cells;
}

QString ResultsModel::changeText(const std::optional<double>& change, const QLocale& locale)
{
    if (!change || !std::isfinite(*change))
        return QStringLiteral("\u2014");
    // Rounded first, so that -0.04 shows as 0.0 without a sign.
    const double rounded = std::round(*change * 10.0) / 10.0;
    const QString sign = rounded > 0 ? locale.positiveSign()
        : rounded < 0                ? locale.negativeSign()
                                     : QString();
    // The sign is already written, so the number goes in without its own: 12.36 rounds to 12.4 and
    // reads "+12.4 %".
    return sign + locale.toString(std::fabs(rounded), 'f', 1) + QStringLiteral(" %");
}

QString ResultsModel::moneyText(const QString& value, const QLocale& locale)
{
    if (value == kUnpriced)
        return QCoreApplication::translate("ResultsController", "not priced");
    if (!isNumber(value))
        return value;
    // To the cent from the exact decimal, never through a double.
    const ExactDecimal exact = ExactDecimal::leading(value.trimmed().toStdString());
    const std::string cents = exact.text(2);
    // Returned ungrouped, before the whole part reaches stoull, which throws on a number too large
    // for it.
    if (!exact.inRange())
        return QString::fromStdString(cents);
    // Sign, whole part and cents are split so that only the whole part goes through the locale:
    // "-1234.50" gives "1234" and "50", shown as "-1,234.50" in US English.
    const bool negative = cents.front() == '-';
    const std::size_t point = cents.find('.');
    const std::string whole = cents.substr(negative ? 1 : 0, point - (negative ? 1 : 0));
    QLocale shown = locale;
    // Grouping is switched on even for a locale set to omit it, as the C locale is.
    shown.setNumberOptions(shown.numberOptions() & ~QLocale::OmitGroupSeparator);
    return (negative ? shown.negativeSign() : QString())
        + shown.toString(qulonglong(std::stoull(whole))) + shown.decimalPoint()
        + QString::fromStdString(cents.substr(point + 1));
}

QString ResultsModel::plainMoney(const QString& value)
{
    if (value == kUnpriced)
        return {};
    if (!isNumber(value))
        return value;
    return QString::fromStdString(ExactDecimal::leading(value.trimmed().toStdString()).text(2));
}

// The totals' own header words, shown in the user's language; the text itself keeps them
// in English for Copy, CSV and everything else that reads it.
QString ResultsModel::shownHeader(const QString& word)
{
    // The macro marks each word for the translation tools, which cannot see the text behind the
    // variable passed to translate() below.
    static const char* const known[] = {
        QT_TRANSLATE_NOOP("ResultsController", "IDENTIFIER"),
        QT_TRANSLATE_NOOP("ResultsController", "TITLE"),
        QT_TRANSLATE_NOOP("ResultsController", "UNITS"),
        QT_TRANSLATE_NOOP("ResultsController", "PIECES"),
        QT_TRANSLATE_NOOP("ResultsController", "TOT ($)")};
    for (const char* text : known) {
        if (word == QLatin1String(text))
            return QCoreApplication::translate(kContext, text);
    }
    // Priced in a base currency other than the dollar: "TOT (EUR)".
    static const QRegularExpression inCurrency(QStringLiteral("^TOT \\(([A-Z]{3})\\)$"));
    const QRegularExpressionMatch match = inCurrency.match(word);
    // One translated pattern serves every currency code: "TOT (EUR)" yields "EUR", which fills %1.
    if (match.hasMatch())
        return QCoreApplication::translate(kContext, QT_TRANSLATE_NOOP("ResultsController", "TOT (%1)"))
            .arg(match.captured(1));
    return word;
}

// The table has no tree beneath it, so a valid parent has no rows; columnCount() follows the same
// rule.
int ResultsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ResultsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : valueColumn() + 1 + (m_changes ? 2 : 0);
}

QVariant ResultsModel::display(int row, int column) const
{
    const Row& shown = m_rows.at(row);
    if (column == unitsColumn())
        return shown.figures.units ? QString::number(*shown.figures.units) : QString();
    if (column == previousColumn())
        return changeText(shown.figures.previous);
    if (column == yearBeforeColumn())
        return changeText(shown.figures.yearBefore);
    // Maps the view's column to the stored text, stepping over the units column. With identifier,
    // title, pieces and value stored (m_columns 4) and units shown at 2, value is view column 4
    // and pieces 3, so the text is 4 - 2 + (4 - 3) = 3.
    const int text = column < textColumns() ? column : m_columns - 2 + (column - piecesColumn());
    const QString cellText = cell(row, text);
    // The total row's label in the user's language; the text behind it stays as read.
    if (column == 0 && isTotalRow(row) && cellText == kTotalLabel)
        return QCoreApplication::translate("ResultsController", "TOT: ");
    return cellText;
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const
{
    // Past this check the row is within m_rows, which the at() calls below rely on.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return display(index.row(), column);
    case Qt::ToolTipRole:
        // The shown value is rounded; the server's own text is a hover away.
        if (column == valueColumn()) {
            const QString text = cell(index.row(), m_columns - 1);
            return text == kUnpriced
                ? QCoreApplication::translate("ResultsController",
                                              "not priced: no rate for these rows' currency")
                : text;
        }
        // The identifier and title may be elided: whole here.
        if (column < textColumns())
            return cell(index.row(), column);
        break;
    case kIndentRole:
        if (column == 0) {
            const Line line = m_rows.at(index.row()).line;
            return line == Line::inApp || line == Line::subtotal;
        }
        break;
    case Qt::AccessibleTextRole:
        // DisplayRole gives the value as stored text, so assistive tools are handed the formatted
        // amount here.
        if (column == valueColumn())
            return moneyText(cell(index.row(), m_columns - 1));
        break;
    case Qt::TextAlignmentRole:
        if (column >= textColumns())
            return int(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case Qt::FontRole:
        // The grand total stands out from the vendor lines above it.
        if (isTotalRow(index.row()) || m_rows.at(index.row()).line == Line::subtotal) {
            QFont font;
            font.setBold(true);
            return font;
        }
        break;
    }
    return {};
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::TextAlignmentRole)
        return int((section >= textColumns() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (role == Qt::ToolTipRole) {
        if (section == piecesColumn())
            return QCoreApplication::translate("ResultsController", "report rows");
        if (section == unitsColumn())
            return QCoreApplication::translate("ResultsController", "Units sold, refunds subtracted");
        if (section == previousColumn())
            return m_previousTip;
        if (section == yearBeforeColumn())
            return m_yearBeforeTip;
        return {};
    }
    if (role != Qt::DisplayRole)
        return {};
    // The change columns are answered before the header line is consulted, as it has no word for
    // them.
    if (section == previousColumn())
        return QCoreApplication::translate("ResultsController", "vs Prev.");
    if (section == yearBeforeColumn())
        return QCoreApplication::translate("ResultsController", "YoY");
    if (m_headerLine) {
        // Units are not among the stored texts either, so their word is supplied here; the other
        // sections use the same mapping as display().
        if (section == unitsColumn())
            return shownHeader(QStringLiteral("UNITS"));
        const int text = section < textColumns() ? section : m_columns - 2 + (section - piecesColumn());
        return shownHeader(cell(0, text));
    }
    if (section == 0)
        return QCoreApplication::translate("ResultsController", "Identifier");
    if (section == unitsColumn())
        return QCoreApplication::translate("ResultsController", "Units");
    if (section == piecesColumn())
        return QCoreApplication::translate("ResultsController", "Pieces");
    if (section == valueColumn())
        return QCoreApplication::translate("ResultsController", "Total ($)");
    // Section 0 is already answered above, so this is a text column after the identifier.
    if (section < textColumns())
        return QCoreApplication::translate("ResultsController", "Title");
    return {};
}
