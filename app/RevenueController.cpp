#include "RevenueController.h"

#include "Alerts.h"
#include "CloseShortcut.h"
#include "CurrencyTableModel.h"
#include "MonthlyRates.h"
#include "Folders.h"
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
#include <QLineSeries>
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

// Distinct colours for the products; a product keeps its colour in every chart and whatever
// the filter, because it is picked by the product's place among all products read.
const QColor kPalette[] = {
    QColor(0x1f, 0x77, 0xb4), QColor(0xff, 0x7f, 0x0e), QColor(0x2c, 0xa0, 0x2c), QColor(0xd6, 0x27, 0x28),
    QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b), QColor(0xe3, 0x77, 0xc2), QColor(0x7f, 0x7f, 0x7f),
    QColor(0xbc, 0xbd, 0x22), QColor(0x17, 0xbe, 0xcf),
};
constexpr int kPaletteSize = int(sizeof kPalette / sizeof kPalette[0]);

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

RevenueController::~RevenueController() = default;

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

    if (m_currencyModel == nullptr)
        m_currencyModel = new CurrencyTableModel(this);
    m_ui->currencyTableView->setModel(m_currencyModel);
    m_ui->currencyTableView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_ui->chartTabWidget->setTabVisible(m_ui->chartTabWidget->indexOf(m_ui->currencyTab), !m_base.isEmpty());
    // The By Currency tab is a table: there is no chart to export there.
    connect(m_ui->chartTabWidget, &QTabWidget::currentChanged, this, [this] {
        m_ui->exportChartButton->setEnabled(m_ui->pages->currentWidget() == m_ui->chartsPage
                                            && !currencyTabShown());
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
    return m_ui->monthChartView;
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
    m_ui->exportChartButton->setEnabled(showCharts && !currencyTabShown());

    const std::string leftOut = LeftOutText(CountLeftOutRows(m_cube, m_filter));
    m_ui->leftOutLabel->setText(showCharts ? fromStd(leftOut) : QString());
    m_ui->leftOutLabel->setVisible(showCharts && !leftOut.empty());

    m_hoverText.clear();
    drawMonthChart();
    drawCountryChart();
    drawUnitsChart();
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

QColor RevenueController::productColor(const std::string& product) const
{
    const auto it = std::find(m_products.begin(), m_products.end(), product);
    const int index = it == m_products.end() ? 0 : int(it - m_products.begin());
    const QColor base = kPalette[index % kPaletteSize];
    // Past the palette, the colours come round again a shade darker.
    return base.darker(100 + 30 * (index / kPaletteSize % 3));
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
    m_monthAxis->setLabelsAngle(labels.size() > kUprightLabelsAfter ? -90 : 0);

    auto* series = new QStackedBarSeries;
    for (std::size_t p = 0; p < m_table.products.size(); ++p) {
        auto* set = new QBarSet(productLabel(m_table.products[p]));
        set->setColor(productColor(m_table.products[p]));
        set->setBorderColor(set->color());
        for (const std::vector<double>& bar : m_monthBars.dollars)
            set->append(bar[p]);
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
    placeLegend(m_monthChart, productLabels());
    if (m_table.empty()) {
        delete series;
        return;
    }
    m_monthChart->addSeries(series);
    series->attachAxis(m_monthAxis);
    series->attachAxis(m_monthValues);

    connect(series, &QStackedBarSeries::hovered, this, [this, series](bool status, int index, QBarSet* set) {
        const int product = int(series->barSets().indexOf(set));
        if (!status || product < 0 || index < 0 || index >= m_monthBars.labels.size()) {
            showHover({});
            return;
        }
        showHover(tr("%1\nProduct %2: %3")
                      .arg(m_monthBars.labels[index], set->label(),
                           moneyText(m_monthBars.dollars[std::size_t(index)][std::size_t(product)])));
    });
}

void RevenueController::drawCountryChart()
{
    m_countryChart->removeAllSeries();
    m_countryChart->setTitle(tr("Revenue by country, %1").arg(moneyName()) + rangeText());

    auto* set = new QBarSet(moneyName());
    set->setColor(kPalette[0]);
    set->setBorderColor(kPalette[0]);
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
    m_unitsAxis->setLabelsAngle(months.size() > kUprightLabelsAfter ? -90 : 0);
    double low = 0;
    double high = 0;
    for (const auto& row : m_table.units) {
        for (const long long units : row) {
            low = std::min(low, double(units));
            high = std::max(high, double(units));
        }
    }
    setValueRange(m_unitsValues, low, high, !m_table.empty());
    placeLegend(m_unitsChart, productLabels());

    for (std::size_t p = 0; p < m_table.products.size(); ++p) {
        auto* series = new QLineSeries;
        series->setName(productLabel(m_table.products[p]));
        QPen pen(productColor(m_table.products[p]));
        pen.setWidthF(2);
        series->setPen(pen);
        // A month on its own still shows, as a point.
        series->setPointsVisible(true);
        series->setMarkerSize(8);
        for (std::size_t m = 0; m < m_table.months.size(); ++m)
            series->append(double(m), double(m_table.units[m][p]));
        m_unitsChart->addSeries(series);
        series->attachAxis(m_unitsAxis);
        series->attachAxis(m_unitsValues);
        connect(series, &QLineSeries::hovered, this, [this, p](const QPointF& point, bool state) {
            const long long m = std::llround(point.x());
            if (!state || m < 0 || std::size_t(m) >= m_table.months.size()) {
                showHover({});
                return;
            }
            showHover(tr("%1\nProduct %2: %3 units")
                          .arg(monthText(m_table.months[std::size_t(m)]), productLabel(m_table.products[p]),
                               QLocale().toString(m_table.units[std::size_t(m)][p])));
        });
    }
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
