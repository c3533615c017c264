/*
 * Flattens estimates nested by month and currency into table rows. setEstimates takes the data
 * over and builds m_lines, which holds for each row its position in that data; data() goes from
 * the row to its Line, and cell() words the figures that estimateLine() finds. Since m_lines
 * refers to m_estimates by index, the two must change together inside one reset. Cell texts are
 * made on each request, not stored.
 */
#include "EstimatesModel.h"

#include "ChartMoney.h"
#include "Days.h"
#include "ResultsModel.h"

#include <QDate>
#include <QFont>
#include <QLocale>

#include <utility>

namespace {
// A missing amount leaves the cell empty, so that it does not read as an amount of zero.
QString amountText(const std::optional<ExactDecimal>& amount)
{
    return amount ? ResultsModel::moneyText(QString::fromStdString(amount->fullText()), QLocale()) : QString();
}
} // namespace

EstimatesModel::EstimatesModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void EstimatesModel::setEstimates(EstimatesBesidePaid estimates)
{
    beginResetModel();
    m_estimates = std::move(estimates);
    m_lines.clear();
    // Each month gives its currencies in order, then a total marked by currency -1. Two months
    // with 2 and 1 currencies make five lines: (0, 0), (0, 1), (0, -1), (1, 0), (1, -1).
    for (std::size_t month = 0; month < m_estimates.months.size(); ++month) {
        for (int currency = 0; currency < int(m_estimates.months[month].currencies.size()); ++currency)
            m_lines.push_back({month, currency});
        m_lines.push_back({month, -1});
    }
    endResetModel();
    // The headers name the base currency, which may have changed with the new estimates.
    emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
}

int EstimatesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

int EstimatesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

const EstimateLine& EstimatesModel::estimateLine(const Line& line) const
{
    const MonthEstimates& month = m_estimates.months[line.month];
    // The sign is tested before the cast, since -1 as a size_t would be a huge index. The
    // reference points into m_estimates and holds only until the next setEstimates.
    return line.currency < 0 ? month.total : month.currencies[std::size_t(line.currency)];
}

QString EstimatesModel::cell(const Line& line, int column) const
{
    const MonthEstimates& month = m_estimates.months[line.month];
    const EstimateLine& estimate = estimateLine(line);
    const bool total = line.currency < 0;
    switch (column) {
    case kMonth:
        return total ? tr("%1 total").arg(chartMonthText(month.month)) : chartMonthText(month.month);
    case kCurrency:
        return total ? QString::fromStdString(m_estimates.currency) : QString::fromStdString(estimate.currency);
    case kEstimated:
        // A total is in the base currency, so this column and kPaid, which are in a row's own
        // currency, stay empty for it.
        return total ? QString() : amountText(estimate.estimated);
    case kPaid:
        return total ? QString() : amountText(estimate.paid);
    case kEstimatedBase:
        // A total may carry its sum in estimated alone; as that is already in the base currency,
        // it can stand here. A currency's row gets no such substitute, because its estimated
        // amount is in another unit, and stays empty when there is no base amount. kPaidBase works
        // the same way.
        return amountText(total && !estimate.estimatedBase ? estimate.estimated : estimate.estimatedBase);
    case kPaidBase:
        return amountText(total && !estimate.paidBase ? estimate.paid : estimate.paidBase);
    case kDifference:
        return amountText(estimate.difference);
    default:
        return {};
    }
}

QVariant EstimatesModel::data(const QModelIndex& index, int role) const
{
    // Also turns away indexes out of range or of another model, so the lookup in m_lines below
    // needs no check of its own.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Line& line = m_lines[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return cell(line, index.column());
    case Qt::ToolTipRole:
        if (index.column() == kMonth) {
            const MonthEstimates& month = m_estimates.months[line.month];
            const DayRange& days = month.days;
            // Without a first day there is no range to word or measure, and the month gets no tool
            // tip. The length adds 1 because both ends count: the 1st to the 28th are 27 days
            // apart but 28 days.
            if (!days.first.empty()) {
                // Days without a daily report are a reason the sums differ.
                const int length = DaysBetween(days.first, days.last) + 1;
                const QLocale locale;
                const auto dayText = [&locale](const std::string& day) {
                    return locale.toString(QDate::fromString(QString::fromStdString(day), Qt::ISODate),
                                           QLocale::ShortFormat);
                };
                return tr("Fiscal month %1 to %2").arg(dayText(days.first), dayText(days.last))
                    + QLatin1Char('\n')
                    + tr("Daily reports for %1 of its %2 days")
                          .arg(locale.toString(month.reportedDays), locale.toString(length));
            }
        }
        return {};
    case Qt::TextAlignmentRole:
        // Relies on the order of Column: the text columns come before kEstimated, the amounts from
        // it on.
        if (index.column() >= kEstimated)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::FontRole:
        if (line.currency < 0) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    default:
        return {};
    }
}

QVariant EstimatesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    // With no base currency set, the headers and tool tips name US dollars.
    const QString base = QString::fromStdString(m_estimates.currency.empty() ? std::string("USD") : m_estimates.currency);
    // Handled before the test for DisplayRole below, which returns nothing for other roles.
    if (role == Qt::ToolTipRole) {
        switch (section) {
        case kEstimated:
            return tr("The daily Sales and Trends estimates of the fiscal month, summed, in the currency");
        case kPaid:
            return tr("What the month's financial reports say, in the currency");
        case kDifference:
            return tr("Paid less estimated, in %1").arg(base);
        default:
            return {};
        }
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case kMonth:
        return tr("Month");
    case kCurrency:
        return tr("Currency");
    case kEstimated:
        return tr("Estimated");
    case kPaid:
        return tr("Paid");
    case kEstimatedBase:
        return tr("Estimated (%1)").arg(base);
    case kPaidBase:
        return tr("Paid (%1)").arg(base);
    case kDifference:
        return tr("Difference");
    default:
        return {};
    }
}
