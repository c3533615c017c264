/*
 * Runs the results window. AddFromString and AddTotals keep the whole table in m_allTable;
 * showPeriod chooses between it and one read for the picked period, and showTable puts the choice
 * into resultsArr, grouped by app when asked. The controller is an identity proxy over that model:
 * SortedRows sorts and filters its rows for the main view, and TotalRow takes the last one for the
 * table beneath. Widgets exist only after awakeFromNib; before it the rows, order and filter still
 * work, and the steps that need a view return early.
 */
#include "ResultsController.h"

#include "Alerts.h"
#include "ChartMoney.h"
#include "CloseShortcut.h"
#include "Folders.h"
#include "LeftOutText.h"
#include "PeriodPicker.h"
#include "ResultsCsv.h"
#include "Totals.h"
#include "WindowPlacement.h"
#include "ui_ResultsWindow.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QLabel>
#include <QFileDialog>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QSettings>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

namespace {
// Room between the main window and the results beside it.
constexpr int kGap = 8;
// The widest the identifier column starts, in average characters: a long SKU is elided in the
// middle instead of pushing the numbers out of sight.
constexpr int kTextColumnChars = 32;
// The narrowest the identifier and title get when the window is small, in average characters:
// the numbers come first, the whole texts are in the tooltips.
constexpr int kNarrowestTextChars = 5;

// A period of a single month is named once, a longer one as first and last month with a dash
// between.
QString periodName(const Period& period)
{
    if (period.from == period.to)
        return chartMonthText(period.from);
    return QStringLiteral("%1 \u2013 %2").arg(chartMonthText(period.from), chartMonthText(period.to));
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

// What is sold in an app stands beneath it, indented: the text keeps its whole width to be
// elided in.
class IndentDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Paints an indented row in two passes: first the item without its text over the full width,
    // then the whole item again in a rectangle that starts further right. Other rows take only the
    // second pass, with nothing moved.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem indented = option;
        if (index.data(ResultsModel::kIndentRole).toBool()) {
            // The selection and the row's colour go on under the indent.
            QStyleOptionViewItem background = option;
            // initStyleOption fills in the text from the index, so the text has to be cleared
            // after it; the other way round it would be painted twice, once without the indent.
            initStyleOption(&background, index);
            background.text.clear();
            const QWidget* widget = option.widget;
            // An option can come without a widget; the application's style then does the drawing.
            QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
            style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);
            indented.rect.adjust(indent(option), 0, 0, 0);
        }
        QStyledItemDelegate::paint(painter, indented, index);
    }

    // Must add the same indent that paint takes away. Otherwise a column sized to its contents
    // would be too narrow for the indented rows and cut their text.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (index.data(ResultsModel::kIndentRole).toBool())
            size.rwidth() += indent(option);
        return size;
    }

private:
    // Measured in characters, three average ones, so the indent grows with the font.
    static int indent(const QStyleOptionViewItem& option) { return option.fontMetrics.averageCharWidth() * 3; }
};

// Gives an empty path when the user cancels, which exportResults takes as a reason to do nothing.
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
    // The source is the controller and not resultsArr. An identity proxy keeps row numbers, so a
    // source row here can also be used to look up the row in resultsArr, as the methods below do.
    explicit SortedRows(ResultsController* results)
        : QSortFilterProxyModel(results)
        , m_results(results)
    {
        setSourceModel(results);
    }

    // Blanks around the text don't count, so a filter of blanks alone is no filter and shows every
    // product again.
    void setFilterText(const QString& text)
    {
        m_filter = text.trimmed();
        invalidateFilter();
    }
    bool filtered() const { return !m_filter.isEmpty(); }

protected:
    // Decides on a row from its own texts and, when grouped, from those of its relatives. The
    // header line and the total are turned away first, before the filter is looked at, so they
    // stay hidden even when there is no filter.
    bool filterAcceptsRow(int sourceRow, const QModelIndex& parent) const override
    {
        if (parent.isValid() || sourceRow == m_results->rowCount() - 1
            || (sourceRow == 0 && m_results->hasHeaderLine()))
            return false;
        if (m_filter.isEmpty())
            return true;
        const ResultsModel* rows = m_results->resultsArr;
        using Line = ResultsModel::Line;
        const ResultsModel::Row& row = rows->row(sourceRow);
        switch (row.line) {
        case Line::product:
            return matches(sourceRow);
        case Line::app:
            // With what is sold in it beneath; an app shown for one of them alone.
            if (matches(sourceRow))
                return true;
            // Relies on the rows of a group standing directly after their app, with group holding
            // the app's row number. For an app in row 3 the walk goes on through rows 4, 5 and so
            // on while their group is 3, and ends at the first row of another group.
            for (int next = sourceRow + 1; next < rows->rowCount() && rows->row(next).group == sourceRow; ++next) {
                if (matches(next))
                    return true;
            }
            return false;
        // Stays when its own text matches or its app's does, so finding an app brings up
        // everything sold in it.
        case Line::inApp:
            return matches(sourceRow) || matches(row.group);
        // Depends on the app alone. When only one purchase in the app matches, the app and that
        // purchase are shown without the subtotal, which would cover rows that are out of sight.
        case Line::subtotal:
            return matches(row.group);
        }
        return false;
    }

public:
    // Whether the filter takes in the product at sourceRow: by its own identifier or title or,
    // grouped, by its app's.
    bool selects(int sourceRow) const
    {
        // Narrower than filterAcceptsRow: subtotals never count, nor does an app that is shown
        // only for a match beneath it. footerText relies on this to count and add up products just
        // once.
        const ResultsModel* rows = m_results->resultsArr;
        if (!rows->isProduct(sourceRow))
            return false;
        const ResultsModel::Row& row = rows->row(sourceRow);
        return matches(sourceRow) || (row.line == ResultsModel::Line::inApp && matches(row.group));
    }

protected:
    // The results list compares its numbers as numbers; its rows are those of the controller.
    // Grouped, the apps go by the chosen column (by their subtotal's numbers), each followed
    // by what is sold in it in the same order and their subtotal last.
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        const ResultsModel* rows = m_results->resultsArr;
        const int column = left.column();
        // Without groups each row stands for itself and the model's comparison is enough.
        if (!rows->grouped())
            return rows->lessThan(left.row(), right.row(), column);
        const ResultsModel::Row& a = rows->row(left.row());
        const ResultsModel::Row& b = rows->row(right.row());
        // Rows of different groups are compared through one row that stands for each group, so the
        // whole group moves together. For text columns that is the app; for numbers it is the
        // subtotal, if the group has one. An app of 10 with a purchase of 50 and a subtotal of 60
        // thus sorts as 60, after a product of 40 when ascending.
        if (a.group != b.group) {
            const bool byText = column < rows->textColumns();
            const auto standsFor = [&](int group) {
                const int subtotal = byText ? -1 : rows->subtotalOf(group);
                return subtotal >= 0 ? subtotal : group;
            };
            const int aGroup = standsFor(a.group);
            const int bGroup = standsFor(b.group);
            if (rows->lessThan(aGroup, bGroup, column))
                return true;
            // Asked both ways to find a tie. Equal groups are then told apart by their row number;
            // without that, two apps with the same figure would count as equal and their rows
            // could end up mixed.
            if (rows->lessThan(bGroup, aGroup, column))
                return false;
            return a.group < b.group;
        }
        // The app first and the subtotal last, whichever way the column goes.
        const int aRank = rank(a.line);
        const int bRank = rank(b.line);
        // For a descending sort Qt calls lessThan with the two sides swapped, so the rank test is
        // turned round to cancel that out. Rank 0 comes before rank 1 either way, and only rows of
        // equal rank follow the chosen direction.
        if (aRank != bRank)
            return sortOrder() == Qt::DescendingOrder ? aRank > bRank : aRank < bRank;
        return rows->lessThan(left.row(), right.row(), column);
    }

private:
    // The place of a line within its group: the app, then what is sold in it, then the subtotal. A
    // product outside any app ranks like an app, being the head of its own group.
    static int rank(ResultsModel::Line line)
    {
        switch (line) {
        case ResultsModel::Line::product:
        case ResultsModel::Line::app:
            return 0;
        case ResultsModel::Line::inApp:
            return 1;
        case ResultsModel::Line::subtotal:
            return 2;
        }
        return 0;
    }

    // Looks through the text columns only, for the filter anywhere in the cell and without regard
    // to capitals. Typing 12 therefore finds an identifier with 12 in it but not a product with 12
    // pieces.
    bool matches(int sourceRow) const
    {
        const int lastText = m_results->resultsArr->textColumns();
        for (int column = 0; column < lastText; ++column) {
            if (m_results->cell(sourceRow, column).contains(m_filter, Qt::CaseInsensitive))
                return true;
        }
        return false;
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
    // Relies on the total being the last row of the source. With no rows the number sought is -1,
    // which no row has, so the table stays empty.
    bool filterAcceptsRow(int sourceRow, const QModelIndex& parent) const override
    {
        return !parent.isValid() && sourceRow == sourceModel()->rowCount() - 1;
    }
};

} // namespace

// The identifier's width follows the room the view has.
class ResultsController::ViewportWatch : public QObject
{
public:
    ViewportWatch(ResultsController* results, QObject* parent)
        : QObject(parent)
        , m_results(results)
    {
    }

protected:
    // Only listens: the event goes on to the base class, so the viewport still handles its resize.
    // A change of height alone comes here too, and fitIdentifierColumn then finds the width
    // unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            m_results->fitIdentifierColumn();
        return QObject::eventFilter(watched, event);
    }

private:
    ResultsController* m_results;
};

// The models form a chain: resultsArr feeds this controller, and the controller feeds m_sorted.
// Both links are made here, so rows can be added, sorted and filtered before there is a window.
ResultsController::ResultsController(QObject* parent)
    : QIdentityProxyModel(parent)
    , resultsArr(new ResultsModel(this))
{
    setSourceModel(resultsArr);
    m_sorted = new SortedRows(this);
}

// Defined here, where ui_ResultsWindow.h is included, because a unique_ptr needs the complete type
// to delete what it holds.
ResultsController::~ResultsController() = default;

// Builds the window once; a second call changes nothing. setupUi has to come before setUpTables
// and setUpFilter, which work on the widgets it makes. With the Qt::Window flag the widget is a
// window of its own although it has a parent.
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
    PeriodPicker* picker = m_ui->periodPicker;
    picker->setAccessibleName(tr("Period"));
    picker->setToolTip(tr("The revenue months whose totals are shown"));
    connect(picker, &PeriodPicker::periodChanged, this, &ResultsController::showPeriod);
    QCheckBox* group = m_ui->groupByAppCheckBox;
    group->setToolTip(tr("Each app with its in-app purchases beneath it and their subtotal"));
    // Set before the signal is connected, so giving the box its first state doesn't count as a
    // choice by the user.
    group->setChecked(m_groupByApp);
    connect(group, &QCheckBox::toggled, this, &ResultsController::setGroupByApp);
}

void ResultsController::setGroupByApp(bool grouped)
{
    // Keeps the box and m_groupByApp in step when the call comes from elsewhere than the box.
    // Changing the box emits toggled, which calls this method again; by then both agree, so the
    // work below is done once, in that inner call.
    if (m_ui && m_ui->groupByAppCheckBox->isChecked() != grouped) {
        m_ui->groupByAppCheckBox->setChecked(grouped); // comes back here
        return;
    }
    if (grouped == m_groupByApp)
        return;
    m_groupByApp = grouped;
    // Saved only after rememberOrder has been called, so a controller that never asked for
    // remembered settings doesn't write them.
    if (m_remembersOrder)
        openWindowState()->setValue(QStringLiteral("results/groupByApp"), grouped);
    // Grouping changes the rows themselves, so they are built again through showPeriod. With
    // nothing shown, the new setting waits for the next table.
    if (resultsArr->rowCount() > 0)
        showPeriod();
}

void ResultsController::setUpTables()
{
    QTableView* view = m_ui->resultsTableView;
    view->setModel(m_sorted);
    view->setAccessibleName(tr("Results"));
    view->setAccessibleDescription(tr("A row per product: identifier, title, pieces and revenue. "
                                      "The total is in the table below it."));
    view->setTextElideMode(Qt::ElideMiddle);
    // Made before placeMoneyDelegate is called below, which returns without doing anything while
    // the money delegate is missing.
    m_moneyDelegate = new MoneyDelegate(view);
    m_indentDelegate = new IndentDelegate(view);
    QHeaderView* header = view->horizontalHeader();
    // The server's order until a column is chosen; a third click on it returns to that order.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setSortIndicatorClearable(true);
    // Turning sorting on sorts at once by the header's current indicator. The indicator has
    // therefore been set to no column above; otherwise the rows would start out sorted.
    view->setSortingEnabled(true);
    // The title takes the room the numbers leave (see sizeColumns), down to a few characters.
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(view->fontMetrics().averageCharWidth() * kNarrowestTextChars);
    header->setHighlightSections(false);
    view->viewport()->installEventFilter(new ViewportWatch(this, view));
    // Takes note of the order the user clicks. Changes made by the code itself raise
    // m_applyingOrder and are passed over, or they would replace the user's choice. The column is
    // kept by key rather than number, since the same number can mean another column in a table
    // with other columns.
    connect(header, &QHeaderView::sortIndicatorChanged, this, [this](int column, Qt::SortOrder order) {
        if (m_applyingOrder)
            return;
        m_sortKey = columnKey(column);
        m_sortOrder = order;
        if (m_remembersOrder) {
            std::unique_ptr<QSettings> state = openWindowState();
            state->setValue(QStringLiteral("results/sortColumn"), m_sortKey);
            state->setValue(QStringLiteral("results/sortOrder"), order == Qt::DescendingOrder ? 1 : 0);
        }
    });
    // The selection model comes into being with setModel, so this has to follow it. Setting
    // another model later would bring a new selection model without this connection.
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this, view] { emit hasSelectionChanged(view->selectionModel()->hasSelection()); });

    QTableView* total = m_ui->totalTableView;
    // Takes its row from the controller and not from m_sorted, which is why the filter and the
    // sort order leave the total alone.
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
    // Just high enough for one row and the frame above and below it: a row of 24 and a frame of 1
    // give 26.
    total->setFixedHeight(total->verticalHeader()->defaultSectionSize() + 2 * total->frameWidth());
    m_ui->footerLabel->setVisible(false);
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
    // Belongs to the window, so the shortcut works wherever the focus is in it. Selecting all lets
    // new typing replace the old filter.
    auto* find = new QShortcut(QKeySequence::Find, m_window.get());
    connect(find, &QShortcut::activated, filter, [filter] {
        filter->setFocus(Qt::ShortcutFocusReason);
        filter->selectAll();
    });
    // The filter goes first, because updateFooter counts the rows that m_sorted then shows. The
    // selection is reported again since filtering can take away the selected rows.
    connect(filter, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_sorted->setFilterText(text);
        updateFooter();
        emit hasSelectionChanged(tableView()->selectionModel()->hasSelection());
    });
}

// The run's note is always kept but shown only while no single period is chosen; a period has its
// own note. showPeriod brings this one back when the whole is shown again.
void ResultsController::setNote(const QString& note)
{
    m_runNote = note;
    if (periodPicker() == nullptr || periodPicker()->period().all())
        showNote(note);
}

// Adds the reason that showTable left in m_groupsProblem, on a line of its own if there is a note
// before it. It must therefore run after showTable, as in showPeriod, or it would show the reason
// from the table before.
void ResultsController::showNote(const QString& note)
{
    m_note = note;
    if (!m_groupsProblem.isEmpty())
        m_note += (m_note.isEmpty() ? QString() : QStringLiteral("\n")) + m_groupsProblem;
    if (!m_ui)
        return;
    m_ui->noteLabel->setText(m_note);
    m_ui->noteLabel->setVisible(!m_note.isEmpty());
}

// Null until awakeFromNib has run; callers that can come earlier test for that.
QTableView* ResultsController::tableView() const
{
    return m_ui ? m_ui->resultsTableView : nullptr;
}

bool ResultsController::hasHeaderLine() const
{
    return resultsArr->hasHeaderLine();
}

// Which column holds the value depends on the table, so this runs again for each new one. Columns
// without a special delegate are given null, which takes away the one an earlier table may have
// left there.
void ResultsController::placeMoneyDelegate()
{
    if (!m_ui || m_moneyDelegate == nullptr)
        return;
    for (QTableView* view : {m_ui->resultsTableView, m_ui->totalTableView}) {
        for (int column = 0; column < columnCount(); ++column)
            view->setItemDelegateForColumn(column, column == valueColumn() ? m_moneyDelegate
                                                       : column == 0 ? m_indentDelegate
                                                                     : nullptr);
    }
}

// Measures the columns of a new table in both views. The order matters: numbers first at their
// full width, then the identifier from what they leave, and at the end the widths are copied to
// the total's table.
void ResultsController::sizeColumns()
{
    QTableView* view = tableView();
    if (view == nullptr)
        return;
    QTableView* total = m_ui->totalTableView;
    QHeaderView* header = view->horizontalHeader();
    const int texts = resultsArr->textColumns();
    // A list of identifiers alone keeps them at their width; else the title stretches.
    const int stretched = texts > 1 ? texts - 1 : -1;
    for (int column = 0; column < columnCount(); ++column)
        header->setSectionResizeMode(column, column == stretched ? QHeaderView::Stretch : QHeaderView::Interactive);
    // At 0 it makes fitIdentifierColumn return, so a resize during the measuring can't work with
    // the last table's width. The full width is kept afterwards because the column itself may be
    // made narrower, and has to find its way back when the window grows.
    m_identifierWidth = 0;
    if (texts > 0) {
        view->resizeColumnToContents(0);
        m_identifierWidth = view->columnWidth(0);
    }
    // Each number as wide as the widest of its column, the total row's (bold, and the largest)
    // and the header's included: the total is never cut.
    for (int column = texts; column < columnCount(); ++column) {
        view->resizeColumnToContents(column);
        total->resizeColumnToContents(column);
        view->setColumnWidth(column, std::max(view->columnWidth(column), total->columnWidth(column)));
    }
    fitIdentifierColumn();
    // Copied in full, because the signal that links the two tables comes only when a width
    // changes, and measuring has just changed the total's own widths.
    for (int column = 0; column < columnCount(); ++column)
        total->setColumnWidth(column, view->columnWidth(column));
    // The total's label has the identifier's and the title's room.
    total->clearSpans();
    // A label in a single text column needs no span, and without a row there is nothing to span.
    if (texts > 1 && total->model()->rowCount() > 0)
        total->setSpan(0, 0, 1, texts);
}

// Sets the identifier to the smallest of three widths: its full one, the cap in characters and the
// room available. It starts from the measured width each time, so it can grow again after having
// been narrowed.
void ResultsController::fitIdentifierColumn()
{
    QTableView* view = tableView();
    if (view == nullptr || resultsArr->textColumns() < 1 || m_identifierWidth <= 0)
        return;
    QHeaderView* header = view->horizontalHeader();
    const int average = view->fontMetrics().averageCharWidth();
    int numbers = 0;
    for (int column = resultsArr->textColumns(); column < columnCount(); ++column)
        numbers += header->sectionSize(column);
    // With a title beside it, the identifier takes at most half of what the numbers leave.
    int room = view->viewport()->width() - numbers;
    if (resultsArr->textColumns() > 1)
        room /= 2;
    // With a title, a view of 600 and numbers taking 300 leave 150. At 7 per character the cap is
    // 224, so an identifier of 400 gets 150; the lower limit of 35 doesn't come into play.
    const int width = std::max(std::min({m_identifierWidth, average * kTextColumnChars, room}),
                               average * kNarrowestTextChars);
    if (width != view->columnWidth(0))
        view->setColumnWidth(0, width);
}

void ResultsController::setFilterText(const QString& text)
{
    // With a window the text goes through the line edit, whose textChanged handler filters and
    // updates the footer, so the field shows what is in force. Without one the filter is set
    // directly.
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
    // The parser is given a view into these bytes, so they need a name of their own to outlive the
    // call.
    const QByteArray text = totals.toUtf8();
    const ParsedTotals parsed = ParseTotals(std::string_view(text.constData(), std::size_t(text.size())));
    ResultsModel::Table table;
    table.rows.reserve(qsizetype(parsed.rows.size()));
    for (const auto& fields : parsed.rows) {
        table.rows.append({QString::fromStdString(fields[0]), QString::fromStdString(fields[1]),
                           QString::fromStdString(fields[2])});
    }
    // A totals text has three columns; the totals as values add the title after the identifier.
    table.columns = 3;
    table.pieces = parsed.pieces;
    table.value = parsed.value;
    // Stored before showPeriod, which reads it. If a period is chosen, that period's rows are
    // shown and this table waits until the whole is picked again.
    m_allTable = std::move(table);
    showPeriod();
    emit hasRowsChanged(true);
}

void ResultsController::AddTotals(const TotalsTable& totals, const std::optional<ProductUnits>& units)
{
    const auto strings = [](const std::vector<std::string>& cells) {
        QStringList list;
        for (const std::string& cell : cells)
            list.append(QString::fromStdString(cell));
        return list;
    };
    ResultsModel::Table table;
    table.rows.reserve(qsizetype(totals.rows.size()) + 1);
    // The header goes in as the first row, with empty figures beside it. That keeps rows and
    // figures at the same index; leaving out either one would shift every product's units by a
    // row.
    table.rows.append(strings(totals.header));
    table.figures.append(ResultsModel::Figures{});
    long long allUnits = 0;
    for (const auto& row : totals.rows) {
        table.rows.append(strings(row));
        ResultsModel::Figures figures;
        // The units are looked up by the first cell, the identifier. They are added up as they are
        // found, so products with 5 and 7 units make a total of 12.
        if (units && !row.empty()) {
            figures.units = UnitsOf(*units, row.front());
            allUnits += *figures.units;
        }
        table.figures.append(figures);
    }
    const TotalsSum sum = SumTotals(totals);
    table.columns = int(totals.header.size());
    // Says whether there are units at all, which is not the same as units of 0: without them the
    // total's units stay unset too.
    table.units = units.has_value();
    if (units)
        table.total.units = allUnits;
    table.pieces = sum.pieces;
    table.value = sum.value;
    m_allTable = std::move(table);
    showPeriod();
    emit hasRowsChanged(true);
}

PeriodPicker* ResultsController::periodPicker() const
{
    return m_ui ? m_ui->periodPicker : nullptr;
}

void ResultsController::setPeriod(const Period& period)
{
    if (periodPicker() != nullptr)
        periodPicker()->setPeriod(period);
    showPeriod();
}

// Picks what to show from the picker, which alone holds the chosen period. The whole table is used
// when the picker says all, when there is no reader, or when there is no window and so only a
// default Period. In each case the table comes before the note.
void ResultsController::showPeriod()
{
    const Period period = periodPicker() != nullptr ? periodPicker()->period() : Period{};
    if (period.all() || !m_periodReader) {
        showTable(m_allTable);
        showNote(m_runNote);
        return;
    }
    const Result<PeriodTotals> read = m_periodReader(period);
    if (!read) {
        // A failed read shows a table with a header and no products, and the reason in the note.
        // Leaving the old rows would put another period's figures under the one now chosen.
        PeriodTotals none;
        none.period = period;
        showTable(periodTable(none));
        showNote(tr("The period's totals could not be read: %1")
                     .arg(QString::fromStdString(read.error().text)));
        return;
    }
    showTable(periodTable(*read));
    std::vector<UnpricedRows> unpriced;
    for (const PeriodTotals::Unpriced& entry : read->unpriced)
        unpriced.push_back({entry.currency, entry.rows});
    showNote(unpricedNoteText(unpriced));
}

// Builds the same kind of table as AddTotals, with titles, units and changes. The four columns are
// the text and number cells in rows; the units and changes travel in figures and are switched on
// by the two flags.
ResultsModel::Table ResultsController::periodTable(const PeriodTotals& totals) const
{
    // A product without a value is kept apart from one with a value of 0: it gets the text
    // "(null)", the same that footerText passes to moneyText.
    const auto valueText = [](const std::optional<ExactDecimal>& value) {
        return value ? QString::fromStdString(value->fullText()) : QStringLiteral("(null)");
    };
    const auto figures = [](const PeriodProductTotals& product) {
        ResultsModel::Figures shown;
        shown.units = product.units;
        shown.previous = PercentChange(product.value, product.previous);
        shown.yearBefore = PercentChange(product.value, product.yearBefore);
        shown.previousValue = product.previous;
        shown.yearBeforeValue = product.yearBefore;
        return shown;
    };
    ResultsModel::Table table;
    table.columns = 4;
    table.units = true;
    table.changes = true;
    // No currency is treated as dollars and gives "TOT ($)"; EUR gives "TOT (EUR)".
    const bool dollars = totals.currency.empty() || totals.currency == "USD";
    table.rows.append({QStringLiteral("IDENTIFIER"), QStringLiteral("TITLE"), QStringLiteral("PIECES"),
                       dollars ? QStringLiteral("TOT ($)")
                               : QStringLiteral("TOT (%1)").arg(QString::fromStdString(totals.currency))});
    table.figures.append(ResultsModel::Figures{});
    for (const PeriodProductTotals& product : totals.products) {
        table.rows.append({QString::fromStdString(product.identifier), QString::fromStdString(product.title),
                           QString::number(product.rows), valueText(product.value)});
        table.figures.append(figures(product));
    }
    table.pieces = totals.total.rows;
    table.value = totals.total.value.value_or(ExactDecimal());
    table.total = figures(totals.total);
    // A first month of 0 marks a period with nothing to compare with, and its tip stays empty.
    if (totals.previous.from != 0)
        table.previousTip = tr("Change against %1").arg(periodName(totals.previous));
    if (totals.yearBefore.from != 0)
        table.yearBeforeTip = tr("Change against %1").arg(periodName(totals.yearBefore));
    return table;
}

void ResultsController::showTable(const ResultsModel::Table& table)
{
    // The header may let go of its indicator while the columns change: the choice is kept.
    m_applyingOrder = true;
    // Groups are read afresh for each table. If that fails the rows are shown ungrouped, and the
    // reason is left for showNote, which has to be called next.
    std::optional<AppGroups> groups;
    m_groupsProblem.clear();
    if (m_groupByApp && m_groupsReader) {
        Result<AppGroups> read = m_groupsReader();
        if (read)
            groups = std::move(*read);
        else
            m_groupsProblem = tr("The apps' in-app purchases could not be read: %1")
                                  .arg(QString::fromStdString(read.error().text));
    }
    // The pointer refers to a local object and is good for this call only. The order is then
    // applied to the new rows before reloadMyData selects the first of them, and before the footer
    // counts them.
    resultsArr->setTable(table, groups ? &*groups : nullptr);
    applyOrder();
    reloadMyData();
    updateFooter();
}

// Gives a column a name that stays the same while its number changes from table to table, fit for
// the settings. A negative column, Qt's sign for no sort indicator, gives an empty key.
QString ResultsController::columnKey(int column) const
{
    if (column < 0)
        return {};
    if (column == resultsArr->unitsColumn())
        return QStringLiteral("units");
    if (column == resultsArr->piecesColumn())
        return QStringLiteral("pieces");
    if (column == resultsArr->valueColumn())
        return QStringLiteral("value");
    if (column == resultsArr->previousColumn())
        return QStringLiteral("previous");
    if (column == resultsArr->yearBeforeColumn())
        return QStringLiteral("yearBefore");
    if (column == 0)
        return QStringLiteral("identifier");
    return column < resultsArr->textColumns() ? QStringLiteral("title") : QString();
}

// The reverse of columnKey, found by trying each column. An empty key is never matched, because
// columnKey also returns one for a column it has no name for.
int ResultsController::columnOfKey(const QString& key) const
{
    for (int column = 0; column < columnCount(); ++column) {
        if (!key.isEmpty() && columnKey(column) == key)
            return column;
    }
    return -1;
}

void ResultsController::applyOrder()
{
    // A column these rows do not have (a change, outside a period) leaves them in the server's
    // order; the choice stays for the rows that have it.
    const int column = columnOfKey(m_sortKey);
    // Setting the indicator emits the same signal as a click. Were it not held off here, a missing
    // column would come back as -1 and wipe out m_sortKey, and the choice would be gone for the
    // tables that have it.
    m_applyingOrder = true;
    if (tableView() != nullptr)
        tableView()->horizontalHeader()->setSortIndicator(column, m_sortOrder);
    // Sorted directly as well, since without a window there is no header to do it, and an
    // indicator that doesn't change sends no signal. Column -1 puts the rows back in source order.
    m_sorted->sort(column, m_sortOrder);
    m_applyingOrder = false;
}

// Loads the saved order and grouping, and from then on lets changes be saved. A missing entry
// gives an empty key, ascending order and no grouping.
void ResultsController::rememberOrder()
{
    m_remembersOrder = true;
    std::unique_ptr<QSettings> state = openWindowState();
    m_sortKey = state->value(QStringLiteral("results/sortColumn")).toString();
    m_sortOrder = state->value(QStringLiteral("results/sortOrder")).toInt() == 1 ? Qt::DescendingOrder
                                                                                : Qt::AscendingOrder;
    const bool grouped = state->value(QStringLiteral("results/groupByApp"), false).toBool();
    if (m_ui) {
        // Blocked so that setting the box doesn't call setGroupByApp, which would write the value
        // just read back to the settings. The rows are rebuilt below instead, if the grouping
        // really changed.
        const QSignalBlocker block(m_ui->groupByAppCheckBox);
        m_ui->groupByAppCheckBox->setChecked(grouped);
    }
    if (grouped != m_groupByApp) {
        m_groupByApp = grouped;
        if (resultsArr->rowCount() > 0)
            showPeriod();
    }
    applyOrder();
}

// Sums up what the filter has found; without a filter or without rows there is no text. Of 10
// products, a filter that takes in one of 3.50 and one without a value gives a count of 2 and a
// sum of 3.50.
QString ResultsController::footerText() const
{
    if (!m_sorted->filtered() || resultsArr->rowCount() == 0)
        return {};
    const int products = resultsArr->productCount();
    int shown = 0;
    ExactDecimal subtotal;
    bool priced = false;
    // The products the filter takes in: not an app shown only above what is sold in it, nor
    // a subtotal.
    for (int row = 0; row < m_sorted->rowCount(); ++row) {
        // Rows here are in the order shown, so each is mapped back to its place in the model
        // before it is looked up.
        const int source = m_sorted->mapToSource(m_sorted->index(row, 0)).row();
        if (!m_sorted->selects(source))
            continue;
        ++shown;
        const ResultsModel::Row& product = resultsArr->row(source);
        if (product.value) {
            subtotal += *product.value;
            priced = true;
        }
    }
    const QLocale locale;
    // If none of the products found has a value, the sum is "(null)" and not 0, which would read
    // as revenue of nothing.
    const QString shownValue = moneyText(priced ? QString::fromStdString(FormatValue(subtotal))
                                                : QStringLiteral("(null)"), locale);
    const QString allValue = moneyText(cell(resultsArr->rowCount() - 1, resultsArr->textColumns() + 1), locale);
    // tr puts the number of products in for %n and picks the plural form that the language needs
    // for it.
    return tr("%1 of %n products: %2 · all: %3", nullptr, products)
        .arg(locale.toString(shown), shownValue, allValue);
}

QLabel* ResultsController::footerLabel() const
{
    return m_ui ? m_ui->footerLabel : nullptr;
}

// An empty text hides the label, so it takes up no room while there is no filter.
void ResultsController::updateFooter()
{
    if (!m_ui)
        return;
    const QString text = footerText();
    m_ui->footerLabel->setText(text);
    m_ui->footerLabel->setVisible(!text.isEmpty());
}

void ResultsController::reloadMyData()
{
    QTableView* view = tableView();
    if (view == nullptr)
        return;
    // Before sizeColumns, because the widths are measured through the delegates: money as it is
    // shown and identifiers with their indent.
    placeMoneyDelegate();
    sizeColumns();
    // The first row shown becomes current and selected, so copying has something to work on at
    // once. Which one that is depends on the sort order, so the order has to be in place by now.
    if (m_sorted->rowCount() > 0) {
        view->selectionModel()->setCurrentIndex(m_sorted->index(0, 0), QItemSelectionModel::ClearAndSelect
                                                                           | QItemSelectionModel::Rows);
    } else {
        view->clearSelection();
    }
}

void ResultsController::ClearTableView()
{
    // Emptied along with the model; otherwise the next showPeriod would bring the old rows back.
    // m_sortKey is left as it is, and the flag below keeps the header from changing it, so the
    // next table is sorted as before.
    m_allTable = {};
    m_applyingOrder = true;
    resultsArr->clear();
    m_applyingOrder = false;
    reloadMyData();
    updateFooter();
    emit hasRowsChanged(false);
}

QRect ResultsController::placeBeside(const QRect& anchor, const QSize& size, const QRect& available)
{
    // QRect::right() is the last column inside, hence the 1 before the gap. An anchor at 100 that
    // is 400 wide ends at 499, and the results start at 508.
    QRect placed(QPoint(anchor.right() + 1 + kGap, anchor.top()), size);
    if (placed.right() > available.right()) {
        // Without room on the right the left side is tried, at the same distance. If that would
        // start off screen, the right-hand place is kept and moved by fitWithin.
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
    // Only a hidden window is given a place. One already open is just brought to the front, where
    // the user has put it and at the size they gave it.
    if (!m_window->isVisible()) {
        const bool besideAnchor = anchor != nullptr && anchor->isVisible();
        // Beside a visible anchor the anchor's screen counts, so the results open where the user
        // is looking. Otherwise the window keeps its own screen and position, as far as they fit.
        QScreen* screen = besideAnchor ? anchor->screen() : m_window->screen();
        const QRect available = screen != nullptr ? screen->availableGeometry() : QRect();
        if (available.isValid()) {
            // Never larger than the screen, whatever the scale: the total row stays in view.
            const QMargins margins = frameMargins(m_window.get());
            // Placing works with the size including the frame. resize takes the size without it,
            // so the margins are taken off again there, while move expects the corner of the
            // frame.
            const QSize outer = m_window->size().grownBy(margins).boundedTo(available.size());
            const QRect placed = besideAnchor
                ? placeBeside(anchor->frameGeometry(), outer, available)
                : fitWithin(QRect(m_window->pos(), outer), available);
            m_window->resize(placed.size().shrunkBy(margins));
            m_window->move(placed.topLeft());
        }
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

// The rows for a file: neither the filter nor the chosen order has a say, so an export holds
// everything whatever the view shows. csv and writeCsv both start from here and can't differ in
// their rows.
std::vector<std::vector<std::string>> ResultsController::plainRows() const
{
    std::vector<std::vector<std::string>> rows;
    rows.reserve(std::size_t(resultsArr->rowCount()));
    // The rows as they came, grouped by app or not.
    for (const int row : resultsArr->flatRows()) {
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

// The reason is written only when writing fails and the caller gave a place for it. encodeName
// turns the path into the form the system uses for file names.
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
    // selectedRows makes no promise about order. Indexes compare by row first, so sorting them in
    // the view's own model gives the order on screen; mapping to the source has to wait until
    // after that.
    std::sort(rows.begin(), rows.end());
    QString text;
    // Cells are parted by tabs and each row ends with a line break, the form spreadsheets take
    // when pasting. The text comes from the model, so the amounts are not in the locale's money
    // format.
    for (const QModelIndex& row : rows)
        text += resultsArr->plainRow(m_sorted->mapToSource(row).row()).join(QLatin1Char('\t'))
            + QLatin1Char('\n');
    return text;
}

void ResultsController::exportResults()
{
    if (resultsArr->rowCount() == 0)
        return;
    // A chooser that has been set takes the place of the file dialog. Either way an empty path
    // means that no file was chosen, and nothing is written or reported.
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
    // With nothing selected the clipboard keeps what it had.
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}
