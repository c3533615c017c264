#include "RevenueController.h"

#include "Alerts.h"
#include "CloseShortcut.h"
#include "CurrencyTableModel.h"
#include "MonthlyRates.h"
#include "Folders.h"
#include "LeftOutText.h"
#include "MonthlyTableModel.h"
#include "ui_Revenue.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QImageWriter>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPen>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QStackedBarSeries>
#include <QSvgGenerator>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// One colour per series, none grey: grey stands for "Other". The tenth is used only when ten
// products are drawn and none is Other. A product keeps its colour in the By Month and Units
// charts, which draw the same series in the same order.
const QColor kPalette[] = {
    QColor(0x1f, 0x77, 0xb4), QColor(0xff, 0x7f, 0x0e), QColor(0x2c, 0xa0, 0x2c), QColor(0xd6, 0x27, 0x28),
    QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b), QColor(0xe3, 0x77, 0xc2), QColor(0xbc, 0xbd, 0x22),
    QColor(0x17, 0xbe, 0xcf), QColor(0x39, 0x3b, 0x79),
};
constexpr std::size_t kPaletteSize = sizeof kPalette / sizeof kPalette[0];
const QColor kOtherColor(0x9a, 0x9a, 0x9a);

// A legend label keeps at least this many characters' width before it is elided.
constexpr int kLegendMinCharacters = 10;

// Month labels stand upright past this many months, so that they do not run into each other.
constexpr int kUprightLabelsAfter = 12;

QString fromStd(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString monthText(MonthKey month)
{
    return fromStd(MonthText(month));
}

QString quarterText(MonthKey month)
{
    return QStringLiteral("%1 Q%2").arg(month / 100).arg((month % 100 - 1) / 3 + 1);
}

QString yearText(MonthKey month)
{
    return QString::number(month / 100);
}

QStringList monthCategories(const MonthlyTable& table)
{
    QStringList categories;
    for (const MonthKey month : table.months)
        categories << monthText(month);
    return categories;
}

// The view comes with a chart of its own: that is the one drawn (a chart set in its place would
// leave the first one to leak).
QChart* setUpChart(QChartView* view)
{
    QChart* chart = view->chart();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    view->setRenderHint(QPainter::Antialiasing);
    return chart;
}

// Each chart keeps its two axes for good and only changes their categories and range: axes
// taken out of a chart and deleted leave their labels painted behind.
void addAxes(QChart* chart, QBarCategoryAxis* categories, Qt::Alignment categoriesAt, QValueAxis* values,
             const QString& valuesTitle)
{
    values->setLabelFormat(QStringLiteral("%.0f"));
    values->setTitleText(valuesTitle);
    chart->addAxis(categories, categoriesAt);
    chart->addAxis(values, categoriesAt == Qt::AlignBottom ? Qt::AlignLeft : Qt::AlignBottom);
}

void setCategories(QBarCategoryAxis* axis, const QStringList& categories)
{
    axis->clear();
    axis->append(categories);
    axis->setVisible(!categories.isEmpty());
}

// A range that takes in zero, rounded outwards to readable steps.
void setValueRange(QValueAxis* axis, double low, double high, bool visible)
{
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    if (high - low < 1e-9)
        high = low + 1;
    axis->setRange(low, high);
    axis->applyNiceNumbers();
    axis->setVisible(visible);
}

// Many products make a legend too long for one line: it goes down the side.
void placeLegend(QChart* chart, const QStringList& labels)
{
    // Products named "Title (identifier)" soon outgrow one line, even when they are few.
    const qsizetype characters = labels.join(QString()).size();
    chart->legend()->setAlignment(labels.size() > 6 || characters > 80 ? Qt::AlignRight : Qt::AlignBottom);
}

QString defaultChooser(QWidget* parent, const QString& caption, const QString& suggestedName,
                           const QString& filters)
{
    static QString folder = platform::documentsFolder();
    QString selected;
    QString path = QFileDialog::getSaveFileName(parent, caption, folder + QLatin1Char('/') + suggestedName,
                                                filters, &selected);
    if (path.isEmpty())
        return path;
    if (QFileInfo(path).suffix().isEmpty()) {
        // "PNG image (*.png)": the extension of the type chosen.
        const qsizetype star = selected.indexOf(QLatin1String("*."));
        if (star >= 0)
            path += selected.mid(star + 1).section(QLatin1Char(')'), 0, 0).section(QLatin1Char(' '), 0, 0);
    }
    folder = QFileInfo(path).absolutePath();
    return path;
}

bool saveBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QCoreApplication::translate("RevenueController", "Cannot write %1: %2")
                     .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    return true;
}

} // namespace

RevenueController::MonthBars RevenueController::monthBarsOf(const MonthlyTable& table)
{
    // Past three years a bar a month is too thin to read: a bar a quarter, past twelve a year.
    QString (*label)(MonthKey) = monthText;
    if (table.months.size() > kQuarterBarsUpTo)
        label = yearText;
    else if (table.months.size() > kMonthBarsUpTo)
        label = quarterText;
    MonthBars bars;
    for (std::size_t m = 0; m < table.months.size(); ++m) {
        const QString text = label(table.months[m]);
        if (bars.labels.isEmpty() || bars.labels.last() != text) {
            bars.labels << text;
            bars.dollars.emplace_back(table.products.size(), 0.0);
        }
        for (std::size_t p = 0; p < table.products.size(); ++p)
            bars.dollars.back()[p] += table.dollars[m][p];
    }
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

void RevenueController::awakeFromNib()
{
    if (m_window)
        return;
    m_window = std::make_unique<QWidget>();
    m_ui = std::make_unique<Ui::RevenueWindow>();
    m_ui->setupUi(m_window.get());
    addCloseShortcut(m_window.get());

    m_monthChart = setUpChart(m_ui->monthChartView);
    m_monthAxis = new QBarCategoryAxis;
    m_monthValues = new QValueAxis;
    addAxes(m_monthChart, m_monthAxis, Qt::AlignBottom, m_monthValues, moneyName());
    m_countryChart = setUpChart(m_ui->countryChartView);
    m_countryChart->legend()->hide();
    m_countryAxis = new QBarCategoryAxis;
    m_countryValues = new QValueAxis;
    addAxes(m_countryChart, m_countryAxis, Qt::AlignLeft, m_countryValues, moneyName());
    m_unitsChart = setUpChart(m_ui->unitsChartView);
    m_unitsAxis = new QBarCategoryAxis;
    m_unitsValues = new QValueAxis;
    addAxes(m_unitsChart, m_unitsAxis, Qt::AlignBottom, m_unitsValues, tr("Units"));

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
        m_monthValues->setTitleText(moneyName());
        m_countryValues->setTitleText(moneyName());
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
    return saveBytes(path, QByteArray::fromStdString(CurrencyCsv(currencyTable())), error);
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
    awakeFromNib();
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
        m_ui->fromComboBox->addItem(monthText(month), month);
        m_ui->toComboBox->addItem(monthText(month), month);
    }
    m_ui->fromComboBox->setCurrentIndex(m_ui->fromComboBox->findData(m_filter.from));
    m_ui->toComboBox->setCurrentIndex(m_ui->toComboBox->findData(m_filter.to));

    m_ui->productComboBox->clear();
    m_ui->productComboBox->addItem(tr("All products"));
    for (const std::string& product : m_products)
        m_ui->productComboBox->addItem(productLabel(product), fromStd(product));
    m_ui->productComboBox->setCurrentIndex(
        m_filter.products.empty() ? 0 : m_ui->productComboBox->findData(fromStd(m_filter.products.front())));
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
        text = monthText(m_table.months.front());
        if (m_table.months.size() > 1)
            text += QStringLiteral(" – ") + monthText(m_table.months.back());
    }
    if (!m_filter.products.empty())
        text += (text.isEmpty() ? QString() : QStringLiteral(", ")) + tr("product %1").arg(productLabel(m_filter.products.front()));
    return text.isEmpty() ? QString() : QStringLiteral(" · ") + text;
}

QString RevenueController::moneyText(double dollars) const
{
    if (m_base.isEmpty() || m_base == QLatin1String("USD"))
        return QStringLiteral("$") + QLocale().toString(dollars, 'f', 2);
    return QLocale().toString(dollars, 'f', 2) + QLatin1Char(' ') + m_base;
}

QString RevenueController::moneyName() const
{
    return m_base.isEmpty() || m_base == QLatin1String("USD") ? tr("US dollars") : m_base;
}

QString RevenueController::productLabel(const std::string& product) const
{
    return fromStd(ProductLabel(m_cube, product));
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
    static_assert(kPaletteSize == kMostSeries);
    const QColor color = other ? kOtherColor : kPalette[index % kPaletteSize];
    // The darker colours of the palette sink into a dark background.
    return dark ? color.lighter(130) : color;
}

std::vector<std::size_t> RevenueController::productsByRevenue() const
{
    std::vector<std::size_t> order(m_table.products.size());
    for (std::size_t p = 0; p < order.size(); ++p)
        order[p] = p;
    std::stable_sort(order.begin(), order.end(),
                     [this](std::size_t a, std::size_t b) { return m_productTotals[a] > m_productTotals[b]; });
    return order;
}

void RevenueController::groupProducts()
{
    const std::size_t count = m_table.products.size();
    m_productTotals.assign(count, 0.0);
    for (const std::vector<double>& month : m_table.dollars) {
        for (std::size_t p = 0; p < count; ++p)
            m_productTotals[p] += month[p];
    }
    std::vector<bool> apart(count, count <= kMostSeries);
    if (count > kMostSeries) {
        std::size_t taken = 0;
        for (const std::size_t p : productsByRevenue()) {
            if (taken == kShownApart)
                break;
            if (m_autoPick || std::find(m_picked.begin(), m_picked.end(), m_table.products[p]) != m_picked.end()) {
                apart[p] = true;
                ++taken;
            }
        }
    }
    m_groups.clear();
    ChartGroup other{tr("Other"), {}, true};
    for (std::size_t p = 0; p < count; ++p) {
        if (apart[p])
            m_groups.push_back({productLabel(m_table.products[p]), {p}, false});
        else
            other.products.push_back(p);
    }
    if (!other.products.empty())
        m_groups.push_back(std::move(other));
}

void RevenueController::fillProductList()
{
    QListWidget* list = m_ui->productListWidget;
    const QSignalBlocker block(list);
    list->clear();
    // With no more products than series there is nothing to pick: all are drawn apart.
    const bool picking = m_table.products.size() > kMostSeries;
    for (const std::size_t p : productsByRevenue()) {
        auto* item = new QListWidgetItem(productLabel(m_table.products[p]), list);
        item->setData(Qt::UserRole, fromStd(m_table.products[p]));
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
    const bool dark = m_ui->monthChartView->palette().color(QPalette::Window).lightness() < 128;
    if (m_themed && dark == m_dark)
        return;
    m_themed = true;
    m_dark = dark;
    for (QChart* chart : {m_monthChart, m_countryChart, m_unitsChart})
        chart->setTheme(dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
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
    else if (type == QEvent::Resize && watched == m_ui->monthChartView) {
        fitMonthLabels(m_monthAxis, m_ui->monthChartView);
        elideLegend(m_monthChart, m_ui->monthChartView);
    } else if (type == QEvent::Resize && watched == m_ui->unitsChartView) {
        fitMonthLabels(m_unitsAxis, m_ui->unitsChartView);
        elideLegend(m_unitsChart, m_ui->unitsChartView);
    }
    return QObject::eventFilter(watched, event);
}

int RevenueController::chartRoom(QChartView* view) const
{
    // A view on a hidden tab keeps an old size: the tabs' own width counts.
    return std::max(view->width(), m_ui->chartTabWidget->width() - 2 * view->fontMetrics().height());
}

void RevenueController::fitMonthLabels(QBarCategoryAxis* axis, QChartView* view)
{
    // Month labels stand upright when side by side they would not fit below the bars (the
    // legend and the value axis take about half the width).
    const QFontMetrics metrics(axis->labelsFont());
    const qsizetype count = axis->count();
    const int plot = chartRoom(view) / 2 - 4 * metrics.height();
    axis->setLabelsAngle(
        count > kUprightLabelsAfter || count * metrics.horizontalAdvance(QStringLiteral("2009-01  ")) > plot ? -90 : 0);
}

void RevenueController::elideLegend(QChart* chart, QChartView* view)
{
    // Names that share a long beginning ("com.example.tides.…") differ at their ends: the
    // middle goes, and the legend's tooltip holds the whole name.
    const QFontMetrics metrics(chart->legend()->font());
    // The chart gives its legend at most 40% of its width, less its margins and the markers.
    const int width = std::max(metrics.averageCharWidth() * kLegendMinCharacters,
                               int(chartRoom(view) * 0.3) - 2 * metrics.height());
    std::size_t g = 0;
    for (QAbstractSeries* series : chart->series()) {
        if (auto* bars = qobject_cast<QStackedBarSeries*>(series)) {
            for (QBarSet* set : bars->barSets()) {
                if (g < m_groups.size())
                    set->setLabel(metrics.elidedText(m_groups[g].label, Qt::ElideMiddle, width));
                ++g;
            }
        } else if (g < m_groups.size()) {
            series->setName(metrics.elidedText(m_groups[g++].label, Qt::ElideMiddle, width));
        }
    }
}

void RevenueController::connectLegendHover(QChart* chart)
{
    const QList<QLegendMarker*> markers = chart->legend()->markers();
    for (qsizetype i = 0; i < markers.size(); ++i) {
        connect(markers[i], &QLegendMarker::hovered, this, [this, i](bool state) {
            showHover(state && std::size_t(i) < m_groups.size() ? m_groups[std::size_t(i)].label : QString());
        });
    }
}

QString RevenueController::rangeWords() const
{
    if (m_table.empty())
        return {};
    if (m_table.months.size() == 1)
        return monthText(m_table.months.front());
    return tr("%1 to %2").arg(monthText(m_table.months.front()), monthText(m_table.months.back()));
}

QString RevenueController::productWords() const
{
    if (!m_filter.products.empty())
        return tr("product %1").arg(productLabel(m_filter.products.front()));
    const std::size_t count = m_table.products.size();
    if (count == 1)
        return tr("1 product");
    const QLocale locale;
    if (!m_groups.empty() && m_groups.back().other) {
        return tr("%1 products, %2 of them apart and %3 as Other")
            .arg(locale.toString(qsizetype(count)), locale.toString(qsizetype(m_groups.size() - 1)),
                 locale.toString(qsizetype(m_groups.back().products.size())));
    }
    return tr("%1 products").arg(locale.toString(qsizetype(count)));
}

void RevenueController::describeCharts()
{
    const QLocale locale;
    if (m_table.empty()) {
        m_ui->monthChartView->setAccessibleDescription(tr("Revenue by month: no revenue in the range"));
        m_ui->countryChartView->setAccessibleDescription(tr("Revenue by country: no revenue in the range"));
        m_ui->unitsChartView->setAccessibleDescription(tr("Units by month: no units in the range"));
        return;
    }
    double total = 0;
    long long units = 0;
    for (std::size_t m = 0; m < m_table.months.size(); ++m) {
        total += m_table.monthTotal(m);
        for (const long long count : m_table.units[m])
            units += count;
    }
    const QString money = locale.toString(total, 'f', 2);
    QString byMonth = tr("Revenue by month, %1, %2, total %3 %4");
    if (m_table.months.size() > kQuarterBarsUpTo)
        byMonth = tr("Revenue by year, %1, %2, total %3 %4");
    else if (m_table.months.size() > kMonthBarsUpTo)
        byMonth = tr("Revenue by quarter, %1, %2, total %3 %4");
    m_ui->monthChartView->setAccessibleDescription(byMonth.arg(rangeWords(), productWords(), money, moneyName()));
    m_ui->unitsChartView->setAccessibleDescription(
        tr("Units by month, %1, %2, total %3 units").arg(rangeWords(), productWords(), locale.toString(units)));

    qsizetype countries = qsizetype(m_countries.size());
    const bool others = !m_countries.empty() && m_countries.back().country == kOtherCountries;
    if (others)
        --countries;
    QString countryWords = countries == 1 ? tr("1 country") : tr("%1 countries").arg(locale.toString(countries));
    if (others)
        countryWords = tr("%1 and others").arg(countryWords);
    const QString top = m_countries.empty() ? QString() : fromStd(m_countries.front().country);
    m_ui->countryChartView->setAccessibleDescription(
        tr("Revenue by country, %1, %2, the most from %3, total %4 %5")
            .arg(rangeWords(), countryWords, top, money, moneyName()));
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
    m_monthChart->removeAllSeries();
    m_monthBars = monthBarsOf(m_table);
    QString title = tr("Revenue by month, %1").arg(moneyName());
    if (m_table.months.size() > kQuarterBarsUpTo)
        title = tr("Revenue by year, %1").arg(moneyName());
    else if (m_table.months.size() > kMonthBarsUpTo)
        title = tr("Revenue by quarter, %1").arg(moneyName());
    m_monthChart->setTitle(title + rangeText());
    const QStringList& labels = m_monthBars.labels;
    setCategories(m_monthAxis, labels);
    fitMonthLabels(m_monthAxis, m_ui->monthChartView);

    auto* series = new QStackedBarSeries;
    for (std::size_t g = 0; g < m_groups.size(); ++g) {
        const ChartGroup& group = m_groups[g];
        auto* set = new QBarSet(group.label);
        set->setColor(seriesColor(g, group.other, m_dark));
        set->setBorderColor(set->color());
        for (const std::vector<double>& bar : m_monthBars.dollars) {
            double sum = 0;
            for (const std::size_t p : group.products)
                sum += bar[p];
            set->append(sum);
        }
        series->append(set);
    }
    // Refunds may outweigh sales in a bar: the axis takes in the sums below zero too.
    double low = 0;
    double high = 0;
    for (const std::vector<double>& bar : m_monthBars.dollars) {
        double below = 0;
        double above = 0;
        for (const double value : bar)
            (value < 0 ? below : above) += value;
        low = std::min(low, below);
        high = std::max(high, above);
    }
    setValueRange(m_monthValues, low, high, !m_table.empty());
    QStringList groupLabels;
    for (const ChartGroup& group : m_groups)
        groupLabels << group.label;
    placeLegend(m_monthChart, groupLabels);
    if (m_table.empty()) {
        delete series;
        return;
    }
    m_monthChart->addSeries(series);
    series->attachAxis(m_monthAxis);
    series->attachAxis(m_monthValues);

    elideLegend(m_monthChart, m_ui->monthChartView);
    connectLegendHover(m_monthChart);

    connect(series, &QStackedBarSeries::hovered, this, [this, series](bool status, int index, QBarSet* set) {
        const int g = int(series->barSets().indexOf(set));
        if (!status || g < 0 || g >= int(m_groups.size()) || index < 0 || index >= m_monthBars.labels.size()) {
            showHover({});
            return;
        }
        const ChartGroup& group = m_groups[std::size_t(g)];
        double sum = 0;
        for (const std::size_t p : group.products)
            sum += m_monthBars.dollars[std::size_t(index)][p];
        showHover(group.other ? tr("%1\n%2 other products: %3")
                                    .arg(m_monthBars.labels[index], QLocale().toString(qsizetype(group.products.size())),
                                         moneyText(sum))
                              : tr("%1\nProduct %2: %3").arg(m_monthBars.labels[index], group.label, moneyText(sum)));
    });
}

void RevenueController::drawCountryChart()
{
    m_countryChart->removeAllSeries();
    m_countryChart->setTitle(tr("Revenue by country, %1").arg(moneyName()) + rangeText());

    auto* set = new QBarSet(moneyName());
    set->setColor(seriesColor(0, false, m_dark));
    set->setBorderColor(set->color());
    QStringList countries;
    double low = 0;
    double high = 0;
    // The axis lists its categories from the bottom up; the largest country goes on top.
    for (auto it = m_countries.rbegin(); it != m_countries.rend(); ++it) {
        // The amount goes with the name: the series' own value labels do not show in a chart
        // laid out on a hidden tab.
        countries << fromStd(it->country) + QStringLiteral("  ") + moneyText(it->dollars);
        set->append(it->dollars);
        low = std::min(low, it->dollars);
        high = std::max(high, it->dollars);
    }
    setCategories(m_countryAxis, countries);
    setValueRange(m_countryValues, low, high, !m_countries.empty());
    auto* series = new QHorizontalBarSeries;
    series->append(set);
    if (m_countries.empty()) {
        delete series;
        return;
    }
    m_countryChart->addSeries(series);
    series->attachAxis(m_countryAxis);
    series->attachAxis(m_countryValues);

    connect(series, &QHorizontalBarSeries::hovered, this, [this](bool status, int index, QBarSet*) {
        const int row = int(m_countries.size()) - 1 - index;
        if (!status || row < 0 || row >= int(m_countries.size())) {
            showHover({});
            return;
        }
        const CountryRevenue& country = m_countries[std::size_t(row)];
        showHover(tr("%1: %2").arg(fromStd(country.country), moneyText(country.dollars)));
    });
}

void RevenueController::drawUnitsChart()
{
    m_unitsChart->removeAllSeries();
    m_unitsChart->setTitle(tr("Units by month") + rangeText());
    const QStringList months = monthCategories(m_table);
    setCategories(m_unitsAxis, months);
    fitMonthLabels(m_unitsAxis, m_ui->unitsChartView);
    double low = 0;
    double high = 0;
    for (const auto& row : m_table.units) {
        for (const long long units : row) {
            low = std::min(low, double(units));
            high = std::max(high, double(units));
        }
    }
    setValueRange(m_unitsValues, low, high, !m_table.empty());
    QStringList groupLabels;
    for (const ChartGroup& group : m_groups)
        groupLabels << group.label;
    placeLegend(m_unitsChart, groupLabels);

    for (std::size_t g = 0; g < m_groups.size(); ++g) {
        const ChartGroup& group = m_groups[g];
        auto* series = new QLineSeries;
        series->setName(group.label);
        QPen pen(seriesColor(g, group.other, m_dark));
        pen.setWidthF(2);
        series->setPen(pen);
        // A month on its own still shows, as a point.
        series->setPointsVisible(true);
        series->setMarkerSize(8);
        std::vector<long long> units(m_table.months.size(), 0);
        for (std::size_t m = 0; m < m_table.months.size(); ++m) {
            for (const std::size_t p : group.products)
                units[m] += m_table.units[m][p];
            series->append(double(m), double(units[m]));
        }
        m_unitsChart->addSeries(series);
        series->attachAxis(m_unitsAxis);
        series->attachAxis(m_unitsValues);
        connect(series, &QLineSeries::hovered, this, [this, g, units](const QPointF& point, bool state) {
            const long long m = std::llround(point.x());
            if (!state || m < 0 || std::size_t(m) >= m_table.months.size() || g >= m_groups.size()) {
                showHover({});
                return;
            }
            const ChartGroup& group = m_groups[g];
            const QString month = monthText(m_table.months[std::size_t(m)]);
            const QString count = QLocale().toString(units[std::size_t(m)]);
            showHover(group.other ? tr("%1\n%2 other products: %3 units")
                                        .arg(month, QLocale().toString(qsizetype(group.products.size())), count)
                                  : tr("%1\nProduct %2: %3 units").arg(month, group.label, count));
        });
    }
    elideLegend(m_unitsChart, m_ui->unitsChartView);
    connectLegendHover(m_unitsChart);
}

bool RevenueController::exportTable(const QString& path, QString* error) const
{
    return saveBytes(path, QByteArray::fromStdString(MonthlyCsv(m_table)), error);
}

bool RevenueController::exportChart(const QString& path, QString* error) const
{
    QChartView* view = currentChartView();
    if (view == nullptr) {
        *error = tr("There is no chart to export.");
        return false;
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("svg")) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(view->size());
        svg.setViewBox(QRect(QPoint(0, 0), view->size()));
        svg.setTitle(view->chart()->title());
        QPainter painter(&svg);
        view->render(&painter);
        painter.end();
    } else {
        const QByteArray format = QImageWriter::supportedImageFormats().contains(suffix.toLatin1())
                                      ? suffix.toLatin1()
                                      : QByteArray("png");
        if (!view->grab().save(&buffer, format.constData())) {
            *error = tr("Cannot draw the chart as %1.").arg(QString::fromLatin1(format.toUpper()));
            return false;
        }
    }
    return saveBytes(path, buffer.data(), error);
}

void RevenueController::exportTableAs()
{
    const QString caption = tr("Export Table");
    const QString filters = tr("CSV files (*.csv)");
    const bool byCurrency = currencyTabShown();
    const QString name = byCurrency ? QStringLiteral("revenue-by-currency.csv")
                                    : QStringLiteral("revenue-by-month.csv");
    const QString path = m_saveChooser ? m_saveChooser(m_window.get(), caption, name, filters)
                                       : defaultChooser(m_window.get(), caption, name, filters);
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
                                       : defaultChooser(m_window.get(), caption, name, filters);
    QString error;
    if (!path.isEmpty() && !exportChart(path, &error))
        platform::runAlert(tr("The chart was not exported"), error, tr("OK"));
}
