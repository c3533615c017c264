/*
 * Turns the revenue rows into what the Revenue window shows: charts, month and currency tables,
 * estimates and a product list, and their exports. reload reads a cube, fillControls brings
 * m_filter in line with it, and applyFilter builds m_table and m_countries, from which the rest is
 * drawn. A change of range or product goes straight to applyFilter, without a new read; a pick in
 * the product list only regroups the series through drawGroupedCharts. setUpWindow must have run
 * before any of these, since they use m_ui, m_charts and the models unchecked.
 */
#include "RevenueController.h"

#include "Alerts.h"
#include "ChartDescriptions.h"
#include "ChartExport.h"
#include "ChartPalette.h"
#include "CloseShortcut.h"
#include "Connection.h"
#include "CurrencyTableModel.h"
#include "EstimatesModel.h"
#include "MonthlyRates.h"
#include "LeftOutText.h"
#include "MonthlyTableModel.h"
#include "PeriodPicker.h"
#include "Products.h"
#include "ui_Revenue.h"

#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QCursor>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>

namespace {
// What is sold in an app stands beneath it in the product box and list.
const QString kIndent = QStringLiteral("\u2003\u2003");
// The product list's items: the product's identifier, and for what is sold in an app, the
// row of the app's item.
constexpr int kProductRole = Qt::UserRole;
// Set on in-app items only, so elsewhere the role gives an invalid QVariant. The row holds until
// fillProductList builds the list anew.
constexpr int kAppRowRole = Qt::UserRole + 1;
} // namespace

// Labels, dollars and units share one index: entry i of each belongs to the period that starts
// with firstMonths[i].
RevenueController::MonthBars RevenueController::monthBarsOf(const MonthlyTable& table)
{
    PeriodBars rolledUp = RollUpMonths(table);
    MonthBars bars;
    for (const MonthKey month : rolledUp.firstMonths)
        bars.labels << chartPeriodText(month, rolledUp.period);
    bars.dollars = std::move(rolledUp.dollars);
    bars.units = std::move(rolledUp.units);
    return bars;
}

RevenueController::RevenueController(QObject* parent)
    : QObject(parent)
{
}

RevenueController::~RevenueController()
{
    // The window goes after the form: nothing of it may reach the filter then.
    if (m_window) {
        // The destructor's body runs before any member is destroyed, so the views can still be
        // reached through m_ui here. eventFilter reads m_ui itself and must not be called once the
        // form is gone.
        m_ui->monthChartView->removeEventFilter(this);
        m_ui->unitsChartView->removeEventFilter(this);
        m_ui->countryChartView->removeEventFilter(this);
        m_window->removeEventFilter(this);
    }
}

// Builds the window once, on the first showWindow; later calls return at once. Other methods take
// a set m_ui or m_window as the sign that this has run.
void RevenueController::setUpWindow()
{
    if (m_window)
        return;
    m_window = std::make_unique<QWidget>();
    m_ui = std::make_unique<Ui::RevenueWindow>();
    m_ui->setupUi(m_window.get());
    addCloseShortcut(m_window.get());

    const RevenueCharts::Views views{m_ui->monthChartView, m_ui->countryChartView, m_ui->unitsChartView,
                                     m_ui->chartTabWidget};
    // The money is handed over as it stands now; setMonthlyPricing passes on a later change. Hover
    // words come back through showHover.
    m_charts = std::make_unique<RevenueCharts>(views, money(), [this](const QString& text) { showHover(text); });

    // The flag tells onRangeChanged which end was moved, and so which one has to follow.
    connect(m_ui->fromComboBox, &QComboBox::currentIndexChanged, this, [this] { onRangeChanged(true); });
    connect(m_ui->toComboBox, &QComboBox::currentIndexChanged, this, [this] { onRangeChanged(false); });
    connect(m_ui->productComboBox, &QComboBox::currentIndexChanged, this, &RevenueController::onProductChanged);
    connect(m_ui->exportTableButton, &QPushButton::clicked, this, &RevenueController::exportTableAs);
    connect(m_ui->exportChartButton, &QPushButton::clicked, this, &RevenueController::exportChartAs);
    connect(m_ui->productListWidget, &QListWidget::itemChanged, this, &RevenueController::onProductPicked);
    connect(m_ui->topProductsButton, &QPushButton::clicked, this, &RevenueController::showTopProducts);
    connect(m_ui->productSearchEdit, &QLineEdit::textChanged, this, &RevenueController::searchProducts);
    // The line edit's own clear button has no name of its own.
    for (QToolButton* button : m_ui->productSearchEdit->findChildren<QToolButton*>()) {
        button->setAccessibleName(tr("Clear the search"));
        button->setToolTip(tr("Clear the search"));
    }
    // Once the button has been used, m_productPanelChosen stops fitProductPanel from opening or
    // closing the list by the window's width.
    connect(m_ui->productPanelButton, &QToolButton::toggled, this, [this](bool open) {
        m_productPanelOpen = open;
        m_productPanelChosen = true;
        showProductPanel();
    });
    // From and To are the range's months: the picker names the period only.
    m_ui->periodPicker->setRangeFieldsShown(false);
    connect(m_ui->periodPicker, &PeriodPicker::periodChanged, this, &RevenueController::onPeriodChanged);
    // The picker's own control takes the focus its label's mnemonic gives.
    if (m_ui->periodPicker->focusProxy() == nullptr)
        m_ui->periodPicker->setFocusProxy(m_ui->periodPicker->findChild<QComboBox*>());
    m_window->installEventFilter(this);

    m_tableModel = new MonthlyTableModel(this);
    m_ui->monthTableView->setModel(m_tableModel);
    QHeaderView* columns = m_ui->monthTableView->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The views are watched for resizes, to fit their legends; the month view's palette also
    // decides between light and dark for the three charts.
    for (QChartView* view : {m_ui->monthChartView, m_ui->unitsChartView, m_ui->countryChartView})
        view->installEventFilter(this);
    // The charts get their theme before the first draw. While m_readCount is 0 this draws nothing.
    followPalette();

    // readPricedByMonth uses this model without a null check, so it has to exist before the first
    // reload.
    if (m_currencyModel == nullptr)
        m_currencyModel = new CurrencyTableModel(this);
    m_ui->currencyTableView->setModel(m_currencyModel);
    m_ui->currencyTableView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_ui->chartTabWidget->setTabVisible(m_ui->chartTabWidget->indexOf(m_ui->currencyTab), !m_base.isEmpty());
    m_estimatesModel = new EstimatesModel(this);
    m_ui->estimatesTableView->setModel(m_estimatesModel);
    m_ui->estimatesTableView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The Table and By Currency tabs are tables: there is no chart to export there.
    connect(m_ui->chartTabWidget, &QTabWidget::currentChanged, this, [this] {
        // applyFilter turns the pages by whether there is something to draw, so asking for the
        // page here keeps the button disabled on the empty page when the tab changes.
        m_ui->exportChartButton->setEnabled(m_ui->pages->currentWidget() == m_ui->chartsPage
                                            && currentChartView() != nullptr);
    });
}

// Sets the currency the amounts are priced in; an empty base makes reload read the cube without
// monthly rates. It may come before the window exists, as setUpWindow reads m_base too. Figures
// already read stay as they are until the next reload.
void RevenueController::setMonthlyPricing(const QString& base)
{
    m_base = base;
    if (m_ui) {
        m_ui->chartTabWidget->setTabVisible(m_ui->chartTabWidget->indexOf(m_ui->currencyTab), !m_base.isEmpty());
        m_charts->setMoney(money());
    }
}

const CurrencyTable& RevenueController::currencyTable() const
{
    // The result is a reference, so the empty table has to outlive the call; hence the static.
    static const CurrencyTable none;
    return m_currencyModel != nullptr ? m_currencyModel->table() : none;
}

bool RevenueController::currencyTabShown() const
{
    return m_ui && m_ui->chartTabWidget->currentWidget() == m_ui->currencyTab;
}

// Builds the cube and the currency table from the same sums and rates, so that the two agree. If
// one of the three reads fails, cube, currencies and model are emptied together and false goes to
// m_readFailed.
bool RevenueController::readPricedByMonth()
{
    RateBook book(m_base.toStdString());
    std::vector<RevenueSum> sums;
    // A read that returns 0 has failed. The sums are not read when the rates already failed.
    if (ReadRateBook(&book) == 0 || ReadRevenueSums(&sums) == 0) {
        m_cube = {};
        m_currencies = {};
        m_currencyModel->setTable({});
        return false;
    }
    m_cube = CubeFromSums(sums, book);
    // The sums name products by identifier: the titles come as they do for the rows.
    std::vector<ProductTitle> titles;
    // The cube is filled by now, so a failure here has to empty it again, or it would keep revenue
    // without its titles.
    if (ReadProductTitles(&titles) == 0) {
        m_cube = {};
        m_currencies = {};
        m_currencyModel->setTable({});
        return false;
    }
    for (ProductTitle& title : titles)
        m_cube.titles[title.vendorIdentifier] = std::move(title.title);
    // m_currencies keeps the table over all the sums read. applyFilter cuts the shown table from
    // it, so a range can widen again without a read.
    m_currencies = BuildCurrencyTable(sums, book);
    m_currencyModel->setTable(m_currencies);
    return true;
}

bool RevenueController::estimatesTabShown() const
{
    return m_ui && m_ui->chartTabWidget->currentWidget() == m_ui->estimatesTab;
}

// Fills the estimates tab from m_estimatesReader if one is set, otherwise from the database. A
// failure and an empty result both show the label in place of the table, with different words.
// m_readFailed is left alone, so the charts still draw when the estimates fail.
void RevenueController::readEstimates()
{
    Result<EstimatesBesidePaid> read = m_estimatesReader
        ? m_estimatesReader()
        : ReadEstimatesBesidePaid(ProcessDatabase(), !m_base.isEmpty(),
                                  m_base.isEmpty() ? std::string("USD") : m_base.toStdString());
    // Worked out before the next line moves the months out of the result.
    const bool none = !read || read->months.empty();
    m_estimatesModel->setEstimates(read ? std::move(*read) : EstimatesBesidePaid{});
    m_ui->estimatesEmptyLabel->setText(
        read ? tr("No fiscal month has both daily sales and a financial report yet.")
             : tr("The estimates could not be read: %1").arg(QString::fromStdString(read.error().text)));
    m_ui->estimatesEmptyLabel->setVisible(none);
    m_ui->estimatesTableView->setVisible(!none);
}

// Writes what the last readEstimates put into the model; the window's range and product do not
// narrow it.
bool RevenueController::exportEstimates(const QString& path, QString* error) const
{
    return ChartExport::saveBytes(path, QByteArray::fromStdString(EstimatesCsv(m_estimatesModel->estimates())),
                                  error);
}

// Writes the table as last cut to the range, or an empty one while there is no model.
bool RevenueController::exportCurrencyTable(const QString& path, QString* error) const
{
    return ChartExport::saveBytes(path, QByteArray::fromStdString(CurrencyCsv(currencyTable())), error);
}

// Null means that there is no chart to act on: the window is not built, or the current tab holds a
// table. The export button, exportChart and the suggested file name go by this.
QChartView* RevenueController::currentChartView() const
{
    if (!m_ui)
        return nullptr;
    QWidget* tab = m_ui->chartTabWidget->currentWidget();
    if (tab == m_ui->countryTab)
        return m_ui->countryChartView;
    if (tab == m_ui->unitsTab)
        return m_ui->unitsChartView;
    if (tab == m_ui->monthTab)
        return m_ui->monthChartView;
    return nullptr;
}

// Reads before showing, so that the window appears filled. It cannot leave this to refresh, which
// skips a window that is not visible yet.
void RevenueController::showWindow()
{
    setUpWindow();
    reload();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

// A hidden window misses nothing: showWindow reads again whenever it is called.
void RevenueController::refresh()
{
    // With a million rows a read takes a noticeable moment: no reads for a window nobody sees.
    if (m_window && m_window->isVisible())
        reload();
}

// The order matters: fillControls needs m_products and m_appGroups for the product box, and
// applyFilter needs the filter as fillControls has corrected it.
void RevenueController::reload()
{
    // Qt stacks override cursors, so a return added between here and the restore would leave the
    // wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_readFailed = m_base.isEmpty() ? ReadRevenueCube(&m_cube) == 0 : !readPricedByMonth();
    // Counts failed reads too. A count above 0 also tells followPalette that there are charts to
    // paint again.
    ++m_readCount;
    m_products = SortedProducts(m_cube);
    // Without them the products stand alone, as before any Sales and Trends report.
    Result<AppGroups> groups = ReadAppGroups(ProcessDatabase());
    m_appGroups = groups ? std::move(*groups) : AppGroups{};
    readEstimates();
    fillControls();
    applyFilter();
    QApplication::restoreOverrideCursor();
}

// Fits m_filter to the cube just read, then rebuilds the boxes. A named period is worked out anew,
// a default range or one that lost an end falls back to the default, and other months set by hand
// stay. Nothing is drawn here; reload calls applyFilter next.
void RevenueController::fillControls()
{
    const std::vector<MonthKey> months = MonthsWithRows(m_cube);
    // The binary search needs the months in ascending order, and the code below also takes front
    // and back as the oldest and newest.
    const auto holds = [&months](MonthKey month) {
        return std::binary_search(months.begin(), months.end(), month);
    };
    const RevenueFilter fallback = DefaultRevenueFilter(m_cube);
    if (m_periodChosen) {
        // A named span moves on with today and with the months read.
        const Period period = m_ui->periodPicker->period();
        // A period of all months has no ends of its own: the fallback gives the last month, and
        // the oldest month with rows then replaces the fallback's first.
        m_filter.from = period.all() ? fallback.from : period.from;
        m_filter.to = period.all() ? fallback.to : period.to;
        if (period.all() && !months.empty())
            m_filter.from = months.front();
    } else if (m_defaultRange || !holds(m_filter.from) || !holds(m_filter.to)) {
        m_filter.from = fallback.from;
        m_filter.to = fallback.to;
        // From here on the range follows the default at each read, until a range or period is set
        // by hand.
        m_defaultRange = true;
    }
    // A product that the new cube no longer holds is dropped, and the box goes back to All
    // products instead of showing no choice.
    if (!m_filter.products.empty()
        && std::find(m_products.begin(), m_products.end(), m_filter.products.front()) == m_products.end())
        m_filter.products.clear();

    // Clearing a box and adding its first item change its current index. Unblocked, the handlers
    // would overwrite m_filter from half-filled boxes.
    const QSignalBlocker blockFrom(m_ui->fromComboBox);
    const QSignalBlocker blockTo(m_ui->toComboBox);
    const QSignalBlocker blockProduct(m_ui->productComboBox);
    m_ui->fromComboBox->clear();
    m_ui->toComboBox->clear();
    for (const MonthKey month : months) {
        // The month itself travels as item data, which onRangeChanged and showRangeInCombos read
        // back; the text is for display.
        m_ui->fromComboBox->addItem(chartMonthText(month), month);
        m_ui->toComboBox->addItem(chartMonthText(month), month);
    }
    showRangeInCombos();
    // A range that takes in every month is All.
    if (!m_periodChosen) {
        const bool every = !months.empty() && m_filter.from == months.front() && m_filter.to == months.back();
        m_ui->periodPicker->setPeriod(every ? Period{} : rangePeriod());
    }

    m_ui->productComboBox->clear();
    // This item carries no data, and onProductChanged takes the resulting empty text as no product
    // filter.
    m_ui->productComboBox->addItem(tr("All products"));
    // Each app with what is sold in it beneath; an app without revenue of its own only heads them.
    auto* items = qobject_cast<QStandardItemModel*>(m_ui->productComboBox->model());
    for (const AppLine& line : GroupByApp(m_products, m_appGroups)) {
        if (line.index < 0) {
            // The heading has no product data and is disabled, since choosing it would act as All
            // products.
            m_ui->productComboBox->addItem(appLabel(line.identifier));
            if (items != nullptr)
                items->item(m_ui->productComboBox->count() - 1)->setEnabled(false);
            continue;
        }
        const QString indent = line.kind == AppLine::Kind::inApp ? kIndent : QString();
        m_ui->productComboBox->addItem(indent + productLabel(line.identifier), chartText(line.identifier));
    }
    // The lookup has to use the same chartText form that was stored with the items. Index 0 is All
    // products.
    m_ui->productComboBox->setCurrentIndex(
        m_filter.products.empty() ? 0 : m_ui->productComboBox->findData(chartText(m_filter.products.front())));
}

// Takes the range from the boxes. With From moved to 2010-05 while To is at 2010-02, To follows to
// 2010-05 and the range is that one month. Copying the index works because both boxes list the
// same months in the same order.
void RevenueController::onRangeChanged(bool fromChanged)
{
    MonthKey from = m_ui->fromComboBox->currentData().toInt();
    MonthKey to = m_ui->toComboBox->currentData().toInt();
    // The other end follows, so that the range never runs backwards.
    if (from > to && fromChanged) {
        // Without the block, moving the other box would call this method again and apply the
        // filter twice.
        const QSignalBlocker block(m_ui->toComboBox);
        m_ui->toComboBox->setCurrentIndex(m_ui->fromComboBox->currentIndex());
        to = from;
    } else if (from > to) {
        const QSignalBlocker block(m_ui->fromComboBox);
        m_ui->fromComboBox->setCurrentIndex(m_ui->toComboBox->currentIndex());
        from = to;
    }
    m_filter.from = from;
    m_filter.to = to;
    // The next read keeps these months as long as both still hold rows.
    m_defaultRange = false;
    // Months set by hand make a range.
    m_periodChosen = false;
    m_ui->periodPicker->setPeriod(rangePeriod());
    applyFilter();
}

Period RevenueController::rangePeriod() const
{
    return Period{PeriodKind::Range, m_filter.from, m_filter.to};
}

// Changes the boxes only: m_filter keeps the period's true ends, even where no rows exist for
// them.
void RevenueController::showRangeInCombos()
{
    // The combo boxes list the months that hold rows: a period's ends show as the first and
    // last of those within it.
    const auto show = [](QComboBox* box, MonthKey month, bool first) {
        // An exact match wins. Otherwise From searches forwards for the first month not before its
        // end, and To backwards for the last not after its own. With rows in 2010-01, 2010-03 and
        // 2010-06, a period from 2010-02 to 2010-05 shows 2010-03 in both.
        int index = box->findData(month);
        for (int i = 0; index < 0 && i < box->count(); ++i) {
            const int at = first ? i : box->count() - 1 - i;
            const MonthKey held = box->itemData(at).toInt();
            if (first ? held >= month : held <= month)
                index = at;
        }
        // With no match, From shows the last month and To the first. For a period later than all
        // the rows, From finds nothing and takes the newest month, which To finds by its own
        // search.
        box->setCurrentIndex(index < 0 ? (first ? box->count() - 1 : 0) : index);
    };
    const QSignalBlocker blockFrom(m_ui->fromComboBox);
    const QSignalBlocker blockTo(m_ui->toComboBox);
    show(m_ui->fromComboBox, m_filter.from, true);
    show(m_ui->toComboBox, m_filter.to, false);
}

void RevenueController::onPeriodChanged()
{
    const Period period = m_ui->periodPicker->period();
    const std::vector<MonthKey> months = MonthsWithRows(m_cube);
    if (period.all()) {
        // Without rows both ends become 0, which applyFilter treats as no month when it cuts the
        // currency table.
        m_filter.from = months.empty() ? 0 : months.front();
        m_filter.to = months.empty() ? 0 : months.back();
    } else {
        m_filter.from = period.from;
        m_filter.to = period.to;
    }
    m_defaultRange = false;
    // Anything but a plain range is remembered as a period, so that fillControls works its months
    // out again after each read.
    m_periodChosen = period.kind != PeriodKind::Range;
    showRangeInCombos();
    applyFilter();
}

// Leaves at most one product in the filter. rangeText, describeCharts and fillControls count on
// that and look at the front one only.
void RevenueController::onProductChanged()
{
    const QString product = m_ui->productComboBox->currentData().toString();
    m_filter.products.clear();
    if (!product.isEmpty())
        m_filter.products.push_back(product.toStdString());
    applyFilter();
}

// Rebuilds all that depends on range and product from the cube in memory. A failed read and an
// empty cube both lead to the empty page, with different words.
void RevenueController::applyFilter()
{
    m_table = BuildMonthlyTable(m_cube, m_filter);
    m_countries = BuildCountryTable(m_cube, m_filter);
    const bool showCharts = !m_readFailed && !m_cube.empty();

    m_ui->emptyLabel->setText(m_readFailed ? tr("The revenue rows could not be read.") : tr("No revenue rows yet"));
    m_ui->pages->setCurrentWidget(showCharts ? m_ui->chartsPage : m_ui->emptyPage);
    // The casts give the list a single element type, without which the loop could not deduce it.
    for (QWidget* control : {static_cast<QWidget*>(m_ui->fromComboBox), static_cast<QWidget*>(m_ui->toComboBox),
                             static_cast<QWidget*>(m_ui->productComboBox), static_cast<QWidget*>(m_ui->periodPicker)})
        control->setEnabled(showCharts);
    m_ui->exportTableButton->setEnabled(showCharts);
    m_ui->exportChartButton->setEnabled(showCharts && currentChartView() != nullptr);

    const QString leftOut = leftOutText(CountLeftOutRows(m_cube, m_filter));
    m_ui->leftOutLabel->setText(showCharts ? leftOut : QString());
    m_ui->leftOutLabel->setVisible(showCharts && !leftOut.isEmpty());

    m_tableModel->setTable(m_table, productLabels());
    // The model may still hold the uncut table from readPricedByMonth; this puts the range's part
    // in its place.
    if (!m_base.isEmpty())
        m_currencyModel->setTable(CurrencyTableWithin(m_currencies, m_filter.from != 0 ? MonthText(m_filter.from) : std::string(),
                                                      m_filter.to != 0 ? MonthText(m_filter.to) : std::string()));

    // The words belong to a bar or point that is about to be replaced.
    m_hoverText.clear();
    // Grouping comes first: the list takes its totals and check marks from it, and the charts
    // their series. The units chart in turn reuses the bars made for the month chart.
    groupProducts();
    fillProductList();
    drawMonthChart();
    drawCountryChart();
    drawUnitsChart();
    describeCharts();
}

// Built from the months in m_table, not from the filter's ends. Two years give " · 2009-01 –
// 2010-12", a single month stands alone, and a chosen product follows after a comma. Without
// months or product the text is empty, so the title gets no stray dot.
QString RevenueController::rangeText() const
{
    QString text;
    if (!m_table.empty()) {
        text = chartMonthText(m_table.months.front());
        if (m_table.months.size() > 1)
            text += QStringLiteral(" – ") + chartMonthText(m_table.months.back());
    }
    if (!m_filter.products.empty())
        text += (text.isEmpty() ? QString() : QStringLiteral(", ")) + tr("product %1").arg(productLabel(m_filter.products.front()));
    return text.isEmpty() ? QString() : QStringLiteral(" · ") + text;
}

QString RevenueController::moneyText(double dollars) const
{
    return money().text(dollars);
}

QString RevenueController::moneyName() const
{
    return money().name();
}

QString RevenueController::productLabel(const std::string& product) const
{
    return chartText(ProductLabel(m_cube, product));
}

// Where the title is the identifier itself, it stands once instead of being repeated in brackets.
QString RevenueController::appLabel(const std::string& app) const
{
    const std::string title = m_appGroups.appTitle(app);
    return chartText(title == app ? app : title + " (" + app + ")");
}

// In the order of m_table.products, so that a label and its product share an index.
QStringList RevenueController::productLabels() const
{
    QStringList labels;
    for (const std::string& product : m_table.products)
        labels << productLabel(product);
    return labels;
}

QColor RevenueController::seriesColor(std::size_t index, bool other, bool dark)
{
    return ChartPalette::seriesColor(index, other, dark);
}

// The groups hold indexes into m_table.products, so they go stale as soon as applyFilter builds a
// new table. A null pick list leaves the choice of series to GroupProducts.
void RevenueController::groupProducts()
{
    m_productTotals = ProductTotals(m_table);
    m_groups.clear();
    for (ProductGroup& group : GroupProducts(m_table, m_productTotals, m_autoPick ? nullptr : &m_picked)) {
        // The label has to be made before the next line moves the group's products away.
        const QString label = group.other ? tr("Other") : productLabel(m_table.products[group.products.front()]);
        m_groups.push_back({label, std::move(group.products), group.other});
    }
}

// Lists the range's products in blocks, an app followed by what is sold in it, the blocks in order
// of their joint revenue. Needs m_productTotals and m_groups from groupProducts.
void RevenueController::fillProductList()
{
    QListWidget* list = m_ui->productListWidget;
    // Setting check states emits itemChanged, which onProductPicked would take for picks by the
    // user.
    const QSignalBlocker block(list);
    list->clear();
    // With no more products than series there is nothing to pick: all are drawn apart.
    const bool picking = m_table.products.size() > kMostSeries;
    // By revenue: each app (by its revenue and that of what is sold in it) with its in-app
    // purchases beneath, also by revenue.
    const std::vector<std::size_t> byRevenue = ProductsByRevenue(m_productTotals);
    // Same order as byRevenue, so a line's index leads to a product in two steps. With byRevenue
    // {2, 0, 1}, a line of index 0 means product 2 of the table.
    std::vector<std::string> ordered;
    ordered.reserve(byRevenue.size());
    for (const std::size_t p : byRevenue)
        ordered.push_back(m_table.products[p]);
    const std::vector<AppLine> lines = GroupByApp(ordered, m_appGroups);
    // A line that is not in-app opens a block and the in-app lines after it extend it: app,
    // in-app, in-app, app gives [0, 3) and [3, 4).
    std::vector<std::pair<std::size_t, std::size_t>> groups; // [first, end) of lines
    for (std::size_t at = 0; at < lines.size(); ++at) {
        if (lines[at].kind != AppLine::Kind::inApp)
            groups.push_back({at, at + 1});
        else if (!groups.empty())
            groups.back().second = at + 1;
    }
    // An app earning 100 with purchases of 30 and 50 counts as 180 and stands above one earning
    // 150. Headings have no product and add nothing.
    const auto revenueOf = [&](const std::pair<std::size_t, std::size_t>& group) {
        double sum = 0;
        for (std::size_t at = group.first; at < group.second; ++at) {
            if (lines[at].index >= 0)
                sum += m_productTotals[byRevenue[std::size_t(lines[at].index)]];
        }
        return sum;
    };
    // The stable sort leaves blocks of equal revenue in the order GroupByApp gave them.
    std::stable_sort(groups.begin(), groups.end(), [&](const auto& a, const auto& b) {
        return revenueOf(a) > revenueOf(b);
    });
    for (const auto& group : groups) {
        int appRow = -1;
        for (std::size_t at = group.first; at < group.second; ++at) {
            const AppLine& line = lines[at];
            if (line.index < 0) {
                // An app without revenue in the range: it heads what is sold in it.
                auto* heading = new QListWidgetItem(appLabel(line.identifier), list);
                // Neither checkable nor selectable. Its check state reads as unchecked, so
                // onProductPicked passes it over.
                heading->setFlags(Qt::ItemIsEnabled);
                // An item made with the list as its parent is appended, so the last row is its
                // own.
                appRow = list->count() - 1;
                continue;
            }
            const std::size_t p = byRevenue[std::size_t(line.index)];
            const bool inApp = line.kind == AppLine::Kind::inApp;
            const QString label = productLabel(m_table.products[p]);
            auto* item = new QListWidgetItem((inApp ? kIndent : QString()) + label, list);
            item->setData(kProductRole, chartText(m_table.products[p]));
            if (inApp)
                item->setData(kAppRowRole, appRow);
            else
                appRow = list->count() - 1;
            item->setToolTip(tr("%1: %2").arg(label, moneyText(m_productTotals[p])));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            // Checked means drawn as a series of its own; products summed in Other stay unchecked.
            const bool apart = std::any_of(m_groups.begin(), m_groups.end(), [p](const ChartGroup& group) {
                return !group.other && group.products.front() == p;
            });
            item->setCheckState(apart ? Qt::Checked : Qt::Unchecked);
        }
    }
    list->setEnabled(picking);
    // The button undoes the user's picks, so it is of no use while the series are picked
    // automatically.
    m_ui->topProductsButton->setEnabled(picking && !m_autoPick);
    m_picking = picking;
    // The items are new and all visible, so the search text has to be applied to them again.
    searchProducts();
    showProductPanel();
}

// Hides the rows whose text lacks the search words, whatever their case; an empty search shows all
// rows. A match on an app alone does not bring up the items beneath it.
void RevenueController::searchProducts()
{
    const QString text = m_ui->productSearchEdit->text().trimmed();
    QListWidget* list = m_ui->productListWidget;
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        item->setHidden(!text.isEmpty() && !item->text().contains(text, Qt::CaseInsensitive));
    }
    // What is sold in an app is found with its app above it.
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem* item = list->item(row);
        const QVariant app = item->data(kAppRowRole);
        if (!item->isHidden() && app.isValid() && app.toInt() >= 0 && app.toInt() < list->count())
            list->item(app.toInt())->setHidden(false);
    }
}

void RevenueController::showProductPanel()
{
    // Out of use, the list would only take width from the charts; the user may put it away.
    m_ui->productPanelButton->setVisible(m_picking);
    m_ui->productPanelButton->setArrowType(m_productPanelOpen ? Qt::DownArrow : Qt::RightArrow);
    m_ui->productPanel->setVisible(m_picking && m_productPanelOpen);
    fitProductPanel();
}

void RevenueController::fitProductPanel()
{
    // Never more than a quarter of the window: the charts keep the rest. A narrow window (at
    // twice the scale) leaves them all of it until the user opens the list.
    m_ui->productPanel->setMaximumWidth(std::max(1, m_window->width() / 4));
    // The width decides only until the user has worked the panel button.
    const bool open = m_window->width() >= kProductPanelFrom;
    if (!m_productPanelChosen && open != m_productPanelOpen) {
        m_productPanelOpen = open;
        // Unblocked, the toggle would count as the user's own choice and end the fitting by width.
        const QSignalBlocker block(m_ui->productPanelButton);
        m_ui->productPanelButton->setChecked(open);
        // showProductPanel calls back into this method, but m_productPanelOpen now equals open, so
        // the second round stops at the test above.
        showProductPanel();
    }
}

// Gathers the checks of the whole list, rows hidden by the search included, and makes them the
// user's picks.
void RevenueController::onProductPicked(QListWidgetItem* item)
{
    QListWidget* list = m_ui->productListWidget;
    std::vector<std::string> checked;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->checkState() == Qt::Checked)
            checked.push_back(list->item(row)->data(kProductRole).toString().toStdString());
    }
    // The item just checked is the one over the limit, so it alone is unchecked again. The block
    // keeps that from calling this method a second time.
    if (checked.size() > kShownApart) {
        const QSignalBlocker block(list);
        item->setCheckState(Qt::Unchecked);
        QToolTip::showText(list->mapToGlobal(list->visualItemRect(item).center()),
                           tr("At most %1 products are shown apart: uncheck one first.").arg(kShownApart), list);
        return;
    }
    // Picks of products outside the range stay for when the range takes them in again.
    const auto inTable = [this](const std::string& product) {
        return std::find(m_table.products.begin(), m_table.products.end(), product) != m_table.products.end();
    };
    // Drops the picks that the list can show, then adds what is checked now, so none is doubled.
    // With picks A, B and X, where X is outside the range, unchecking B leaves X and then A.
    m_picked.erase(std::remove_if(m_picked.begin(), m_picked.end(), inTable), m_picked.end());
    m_picked.insert(m_picked.end(), checked.begin(), checked.end());
    // The first pick starts from the automatic choice, since those products were already checked
    // in the list.
    m_autoPick = false;
    m_ui->topProductsButton->setEnabled(true);
    // The list is not refilled here: that would delete the item whose change is still being
    // handled.
    drawGroupedCharts();
}

// Hands the choice back to GroupProducts and forgets the picks, also those outside the range. The
// list is filled last, since its check marks come from the new groups.
void RevenueController::showTopProducts()
{
    m_autoPick = true;
    m_picked.clear();
    drawGroupedCharts();
    fillProductList();
}

// The country chart and the tables do not depend on the grouping, so they are left as they are.
void RevenueController::drawGroupedCharts()
{
    m_hoverText.clear();
    groupProducts();
    drawMonthChart();
    drawUnitsChart();
    describeCharts();
}

// m_themed lets the first call through even when the palette matches the initial m_dark; later
// calls act on a change only.
void RevenueController::followPalette()
{
    const bool dark = ChartPalette::isDark(m_ui->monthChartView->palette());
    if (m_themed && dark == m_dark)
        return;
    m_themed = true;
    m_dark = dark;
    m_charts->setDark(dark);
    // A theme paints the series in colours of its own: ours go back on.
    if (m_readCount > 0) {
        drawMonthChart();
        drawCountryChart();
        drawUnitsChart();
    }
}

bool RevenueController::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The view hears of a new palette whether it was set on the application or on the window.
    if (watched == m_ui->monthChartView && type == QEvent::PaletteChange)
        followPalette();
    else if (type == QEvent::Resize
             && (watched == m_ui->monthChartView || watched == m_ui->unitsChartView || watched == m_ui->countryChartView))
        m_charts->fit(static_cast<QChartView*>(watched));
    else if (type == QEvent::Resize && watched == m_window.get())
        fitProductPanel();
    // The base class returns false, so the watched widget still gets the event itself.
    return QObject::eventFilter(watched, event);
}

// Gives screen readers the charts in words. It has to follow each new table or grouping, or the
// words would describe the previous drawing.
void RevenueController::describeCharts()
{
    const bool oneProduct = !m_filter.products.empty();
    const ChartDescriptions words({m_table, m_countries, m_groups, moneyName(), oneProduct,
                                   oneProduct ? productLabel(m_filter.products.front()) : QString()});
    m_ui->monthChartView->setAccessibleDescription(words.byMonth());
    m_ui->countryChartView->setAccessibleDescription(words.byCountry());
    m_ui->unitsChartView->setAccessibleDescription(words.units());
}

// An empty text ends the hover and takes the tooltip away.
void RevenueController::showHover(const QString& text)
{
    m_hoverText = text;
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(QCursor::pos(), text, currentChartView());
}

// Leaves the bars in m_monthBars for drawUnitsChart, so it has to run first. The month count goes
// along separately because it can differ from the bar count: 24 months rolled up to quarters make
// 8 bars.
void RevenueController::drawMonthChart()
{
    m_monthBars = monthBarsOf(m_table);
    m_charts->drawMonthChart(m_monthBars, m_table.months.size(), m_groups, rangeText());
}

void RevenueController::drawCountryChart()
{
    m_charts->drawCountryChart(m_countries, rangeText());
}

// Uses the bars that drawMonthChart made last, so both charts split the range alike.
void RevenueController::drawUnitsChart()
{
    m_charts->drawUnitsChart(m_monthBars, m_table.months.size(), m_groups, rangeText());
}

// Writes m_table, so the file holds the range and product chosen in the window.
bool RevenueController::exportTable(const QString& path, QString* error) const
{
    return ChartExport::saveBytes(path, QByteArray::fromStdString(MonthlyCsv(m_table)), error);
}

// The caller must pass an error string: without a current chart it is written to directly.
bool RevenueController::exportChart(const QString& path, QString* error) const
{
    QChartView* view = currentChartView();
    if (view == nullptr) {
        *error = tr("There is no chart to export.");
        return false;
    }
    return ChartExport::saveChart(view, path, error);
}

// The tab decides which table is written; on the chart tabs and the Table tab it is the one by
// month.
void RevenueController::exportTableAs()
{
    const QString caption = tr("Export Table");
    const QString filters = tr("CSV files (*.csv)");
    const bool byCurrency = currencyTabShown();
    const bool estimates = estimatesTabShown();
    const QString name = byCurrency ? QStringLiteral("revenue-by-currency.csv")
        : estimates                 ? QStringLiteral("estimates-vs-paid.csv")
                                    : QStringLiteral("revenue-by-month.csv");
    const QString path = m_saveChooser ? m_saveChooser(m_window.get(), caption, name, filters)
                                       : ChartExport::chooseFile(m_window.get(), caption, name, filters);
    QString error;
    // An empty path means that no file was chosen. It counts as written, so no alert follows.
    const bool written = path.isEmpty() || (byCurrency ? exportCurrencyTable(path, &error)
                                            : estimates ? exportEstimates(path, &error)
                                                        : exportTable(path, &error));
    if (!written)
        platform::runAlert(tr("The table was not exported"), error, tr("OK"));
}

// Saves the chart of the current tab; the suggested name follows the tab, by month unless the
// country or units chart is up.
void RevenueController::exportChartAs()
{
    const QString caption = tr("Export Chart");
    const QString filters = tr("PNG image (*.png);;SVG image (*.svg)");
    QString name = QStringLiteral("revenue-by-month.png");
    if (currentChartView() == m_ui->countryChartView)
        name = QStringLiteral("revenue-by-country.png");
    else if (currentChartView() == m_ui->unitsChartView)
        name = QStringLiteral("units-by-month.png");
    const QString path = m_saveChooser ? m_saveChooser(m_window.get(), caption, name, filters)
                                       : ChartExport::chooseFile(m_window.get(), caption, name, filters);
    QString error;
    if (!path.isEmpty() && !exportChart(path, &error))
        platform::runAlert(tr("The chart was not exported"), error, tr("OK"));
}
