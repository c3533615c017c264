#include "RevenueController.h"

#include "Alerts.h"
#include "ChartDescriptions.h"
#include "ChartExport.h"
#include "ChartPalette.h"
#include "CloseShortcut.h"
#include "CurrencyTableModel.h"
#include "MonthlyRates.h"
#include "LeftOutText.h"
#include "MonthlyTableModel.h"
#include "ui_Revenue.h"

#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QCursor>
#include <QHeaderView>
#include <QListWidget>
#include <QSignalBlocker>
#include <QToolTip>

#include <algorithm>

RevenueController::MonthBars RevenueController::monthBarsOf(const MonthlyTable& table)
{
    PeriodBars rolledUp = RollUpMonths(table);
    MonthBars bars;
    for (const MonthKey month : rolledUp.firstMonths)
        bars.labels << chartText(PeriodText(month, rolledUp.period));
    bars.dollars = std::move(rolledUp.dollars);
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
        m_ui->monthChartView->removeEventFilter(this);
        m_ui->unitsChartView->removeEventFilter(this);
    }
}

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
    m_charts = std::make_unique<RevenueCharts>(views, money(), [this](const QString& text) { showHover(text); });

    connect(m_ui->fromComboBox, &QComboBox::currentIndexChanged, this, [this] { onRangeChanged(true); });
    connect(m_ui->toComboBox, &QComboBox::currentIndexChanged, this, [this] { onRangeChanged(false); });
    connect(m_ui->productComboBox, &QComboBox::currentIndexChanged, this, &RevenueController::onProductChanged);
    connect(m_ui->exportTableButton, &QPushButton::clicked, this, &RevenueController::exportTableAs);
    connect(m_ui->exportChartButton, &QPushButton::clicked, this, &RevenueController::exportChartAs);
    connect(m_ui->productListWidget, &QListWidget::itemChanged, this, &RevenueController::onProductPicked);
    connect(m_ui->topProductsButton, &QPushButton::clicked, this, &RevenueController::showTopProducts);

    m_tableModel = new MonthlyTableModel(this);
    m_ui->monthTableView->setModel(m_tableModel);
    QHeaderView* columns = m_ui->monthTableView->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (QChartView* view : {m_ui->monthChartView, m_ui->unitsChartView})
        view->installEventFilter(this);
    followPalette();

    if (m_currencyModel == nullptr)
        m_currencyModel = new CurrencyTableModel(this);
    m_ui->currencyTableView->setModel(m_currencyModel);
    m_ui->currencyTableView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_ui->chartTabWidget->setTabVisible(m_ui->chartTabWidget->indexOf(m_ui->currencyTab), !m_base.isEmpty());
    // The Table and By Currency tabs are tables: there is no chart to export there.
    connect(m_ui->chartTabWidget, &QTabWidget::currentChanged, this, [this] {
        m_ui->exportChartButton->setEnabled(m_ui->pages->currentWidget() == m_ui->chartsPage
                                            && currentChartView() != nullptr);
    });
}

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
    static const CurrencyTable none;
    return m_currencyModel != nullptr ? m_currencyModel->table() : none;
}

bool RevenueController::currencyTabShown() const
{
    return m_ui && m_ui->chartTabWidget->currentWidget() == m_ui->currencyTab;
}

bool RevenueController::readPricedByMonth()
{
    RateBook book(m_base.toStdString());
    std::vector<RevenueSum> sums;
    if (ReadRateBook(&book) == 0 || ReadRevenueSums(&sums) == 0) {
        m_cube = {};
        m_currencyModel->setTable({});
        return false;
    }
    m_cube = CubeFromSums(sums, book);
    m_currencyModel->setTable(BuildCurrencyTable(sums, book));
    return true;
}

bool RevenueController::exportCurrencyTable(const QString& path, QString* error) const
{
    return ChartExport::saveBytes(path, QByteArray::fromStdString(CurrencyCsv(currencyTable())), error);
}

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

void RevenueController::showWindow()
{
    setUpWindow();
    reload();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void RevenueController::refresh()
{
    // With a million rows a read takes a noticeable moment: no reads for a window nobody sees.
    if (m_window && m_window->isVisible())
        reload();
}

void RevenueController::reload()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_readFailed = m_base.isEmpty() ? ReadRevenueCube(&m_cube) == 0 : !readPricedByMonth();
    ++m_readCount;
    m_products = SortedProducts(m_cube);
    fillControls();
    applyFilter();
    QApplication::restoreOverrideCursor();
}

void RevenueController::fillControls()
{
    const std::vector<MonthKey> months = MonthsWithRows(m_cube);
    const auto holds = [&months](MonthKey month) {
        return std::binary_search(months.begin(), months.end(), month);
    };
    const RevenueFilter fallback = DefaultRevenueFilter(m_cube);
    if (m_defaultRange || !holds(m_filter.from) || !holds(m_filter.to)) {
        m_filter.from = fallback.from;
        m_filter.to = fallback.to;
        m_defaultRange = true;
    }
    if (!m_filter.products.empty()
        && std::find(m_products.begin(), m_products.end(), m_filter.products.front()) == m_products.end())
        m_filter.products.clear();

    const QSignalBlocker blockFrom(m_ui->fromComboBox);
    const QSignalBlocker blockTo(m_ui->toComboBox);
    const QSignalBlocker blockProduct(m_ui->productComboBox);
    m_ui->fromComboBox->clear();
    m_ui->toComboBox->clear();
    for (const MonthKey month : months) {
        m_ui->fromComboBox->addItem(chartMonthText(month), month);
        m_ui->toComboBox->addItem(chartMonthText(month), month);
    }
    m_ui->fromComboBox->setCurrentIndex(m_ui->fromComboBox->findData(m_filter.from));
    m_ui->toComboBox->setCurrentIndex(m_ui->toComboBox->findData(m_filter.to));

    m_ui->productComboBox->clear();
    m_ui->productComboBox->addItem(tr("All products"));
    for (const std::string& product : m_products)
        m_ui->productComboBox->addItem(productLabel(product), chartText(product));
    m_ui->productComboBox->setCurrentIndex(
        m_filter.products.empty() ? 0 : m_ui->productComboBox->findData(chartText(m_filter.products.front())));
}

void RevenueController::onRangeChanged(bool fromChanged)
{
    MonthKey from = m_ui->fromComboBox->currentData().toInt();
    MonthKey to = m_ui->toComboBox->currentData().toInt();
    // The other end follows, so that the range never runs backwards.
    if (from > to && fromChanged) {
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
    m_defaultRange = false;
    applyFilter();
}

void RevenueController::onProductChanged()
{
    const QString product = m_ui->productComboBox->currentData().toString();
    m_filter.products.clear();
    if (!product.isEmpty())
        m_filter.products.push_back(product.toStdString());
    applyFilter();
}

void RevenueController::applyFilter()
{
    m_table = BuildMonthlyTable(m_cube, m_filter);
    m_countries = BuildCountryTable(m_cube, m_filter);
    const bool showCharts = !m_readFailed && !m_cube.empty();

    m_ui->emptyLabel->setText(m_readFailed ? tr("The revenue rows could not be read.") : tr("No revenue rows yet"));
    m_ui->pages->setCurrentWidget(showCharts ? m_ui->chartsPage : m_ui->emptyPage);
    for (QWidget* control : {static_cast<QWidget*>(m_ui->fromComboBox), static_cast<QWidget*>(m_ui->toComboBox),
                             static_cast<QWidget*>(m_ui->productComboBox)})
        control->setEnabled(showCharts);
    m_ui->exportTableButton->setEnabled(showCharts);
    m_ui->exportChartButton->setEnabled(showCharts && currentChartView() != nullptr);

    const QString leftOut = leftOutText(CountLeftOutRows(m_cube, m_filter));
    m_ui->leftOutLabel->setText(showCharts ? leftOut : QString());
    m_ui->leftOutLabel->setVisible(showCharts && !leftOut.isEmpty());

    m_tableModel->setTable(m_table, productLabels());

    m_hoverText.clear();
    groupProducts();
    fillProductList();
    drawMonthChart();
    drawCountryChart();
    drawUnitsChart();
    describeCharts();
}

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

void RevenueController::groupProducts()
{
    m_productTotals = ProductTotals(m_table);
    m_groups.clear();
    for (ProductGroup& group : GroupProducts(m_table, m_productTotals, m_autoPick ? nullptr : &m_picked)) {
        const QString label = group.other ? tr("Other") : productLabel(m_table.products[group.products.front()]);
        m_groups.push_back({label, std::move(group.products), group.other});
    }
}

void RevenueController::fillProductList()
{
    QListWidget* list = m_ui->productListWidget;
    const QSignalBlocker block(list);
    list->clear();
    // With no more products than series there is nothing to pick: all are drawn apart.
    const bool picking = m_table.products.size() > kMostSeries;
    for (const std::size_t p : ProductsByRevenue(m_productTotals)) {
        auto* item = new QListWidgetItem(productLabel(m_table.products[p]), list);
        item->setData(Qt::UserRole, chartText(m_table.products[p]));
        item->setToolTip(tr("%1: %2").arg(item->text(), moneyText(m_productTotals[p])));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        const bool apart = std::any_of(m_groups.begin(), m_groups.end(), [p](const ChartGroup& group) {
            return !group.other && group.products.front() == p;
        });
        item->setCheckState(apart ? Qt::Checked : Qt::Unchecked);
    }
    // Out of use, the list would only take width from the charts.
    for (QWidget* part : {static_cast<QWidget*>(m_ui->productListLabel), static_cast<QWidget*>(list),
                          static_cast<QWidget*>(m_ui->topProductsButton)})
        part->setVisible(picking);
    list->setEnabled(picking);
    m_ui->topProductsButton->setEnabled(picking && !m_autoPick);
}

void RevenueController::onProductPicked(QListWidgetItem* item)
{
    QListWidget* list = m_ui->productListWidget;
    std::vector<std::string> checked;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->checkState() == Qt::Checked)
            checked.push_back(list->item(row)->data(Qt::UserRole).toString().toStdString());
    }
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
    m_picked.erase(std::remove_if(m_picked.begin(), m_picked.end(), inTable), m_picked.end());
    m_picked.insert(m_picked.end(), checked.begin(), checked.end());
    m_autoPick = false;
    m_ui->topProductsButton->setEnabled(true);
    drawGroupedCharts();
}

void RevenueController::showTopProducts()
{
    m_autoPick = true;
    m_picked.clear();
    drawGroupedCharts();
    fillProductList();
}

void RevenueController::drawGroupedCharts()
{
    m_hoverText.clear();
    groupProducts();
    drawMonthChart();
    drawUnitsChart();
    describeCharts();
}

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
    else if (type == QEvent::Resize && (watched == m_ui->monthChartView || watched == m_ui->unitsChartView))
        m_charts->fit(static_cast<QChartView*>(watched));
    return QObject::eventFilter(watched, event);
}

void RevenueController::describeCharts()
{
    const bool oneProduct = !m_filter.products.empty();
    const ChartDescriptions words({m_table, m_countries, m_groups, moneyName(), oneProduct,
                                   oneProduct ? productLabel(m_filter.products.front()) : QString()});
    m_ui->monthChartView->setAccessibleDescription(words.byMonth());
    m_ui->countryChartView->setAccessibleDescription(words.byCountry());
    m_ui->unitsChartView->setAccessibleDescription(words.units());
}

void RevenueController::showHover(const QString& text)
{
    m_hoverText = text;
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(QCursor::pos(), text, currentChartView());
}

void RevenueController::drawMonthChart()
{
    m_monthBars = monthBarsOf(m_table);
    m_charts->drawMonthChart(m_monthBars, m_table.months.size(), m_groups, rangeText());
}

void RevenueController::drawCountryChart()
{
    m_charts->drawCountryChart(m_countries, rangeText());
}

void RevenueController::drawUnitsChart()
{
    m_charts->drawUnitsChart(m_table, m_groups, rangeText());
}

bool RevenueController::exportTable(const QString& path, QString* error) const
{
    return ChartExport::saveBytes(path, QByteArray::fromStdString(MonthlyCsv(m_table)), error);
}

bool RevenueController::exportChart(const QString& path, QString* error) const
{
    QChartView* view = currentChartView();
    if (view == nullptr) {
        *error = tr("There is no chart to export.");
        return false;
    }
    return ChartExport::saveChart(view, path, error);
}

void RevenueController::exportTableAs()
{
    const QString caption = tr("Export Table");
    const QString filters = tr("CSV files (*.csv)");
    const bool byCurrency = currencyTabShown();
    const QString name = byCurrency ? QStringLiteral("revenue-by-currency.csv")
                                    : QStringLiteral("revenue-by-month.csv");
    const QString path = m_saveChooser ? m_saveChooser(m_window.get(), caption, name, filters)
                                       : ChartExport::chooseFile(m_window.get(), caption, name, filters);
    QString error;
    if (!path.isEmpty()
        && !(byCurrency ? exportCurrencyTable(path, &error) : exportTable(path, &error)))
        platform::runAlert(tr("The table was not exported"), error, tr("OK"));
}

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
