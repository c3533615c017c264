#include "ExchangeController.h"

#include "Rates.h"

#include "SystemLog.h"
#include "UrlFetch.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QUrl>

#include <algorithm>
#include <charconv>

namespace {

// A row's cells; each column shows the cell of its own index.
enum Column : int { kCode = 0, kRate = 1, kUrl = 2, kColumns = 3 };

// A quote reply holds the rate at characters 11 to 16.
constexpr qsizetype kRateStart = 11;
constexpr qsizetype kRateLength = 6;

// The view opens an editor only once it has decided that an edit starts: that is the moment
// the panel turns to "edited", also when the edit is then abandoned.
class RateEditDelegate : public QStyledItemDelegate
{
public:
    RateEditDelegate(ExchangeController* controller, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_controller(controller)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        if (index.flags().testFlag(Qt::ItemIsEditable))
            m_controller->setVisibleBtnsAndMsg(true);
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

private:
    ExchangeController* m_controller;
};

// Reads a rate text the way a single-precision strtof does in the C locale: leading blanks,
// an optional sign, the longest decimal prefix; 0 when there is none.
float readRate(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r')))
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
        if (p < end && (*p == '+' || *p == '-'))
            return 0.0f;
    }
    float value = 0.0f;
    const auto [next, error] = std::from_chars(p, end, value, std::chars_format::general);
    if (error != std::errc() || next == p)
        return 0.0f;
    return negative ? -value : value;
}

bool isAscii(const QByteArray& bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(),
                       [](char c) { return static_cast<unsigned char>(c) < 128; });
}

} // namespace

ExchangeController::ExchangeController(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void ExchangeController::awakeFromNib(QTableView* table, QLabel* message, QPushButton* saveButton,
                                      QLabel* fetchStatus)
{
    m_fetchStatus = fetchStatus;
    exchgTv = table;
    msg = message;
    saveBtn = saveButton;
    if (msg != nullptr) {
        // Showing and hiding the message must not make the panel's layout jump.
        QSizePolicy policy = msg->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        msg->setSizePolicy(policy);
    }
    if (exchgTv != nullptr) {
        exchgTv->setModel(this);
        exchgTv->setItemDelegate(new RateEditDelegate(this, exchgTv));
        exchgTv->horizontalHeader()->setSectionResizeMode(kCode, QHeaderView::ResizeToContents);
        exchgTv->horizontalHeader()->setSectionResizeMode(kRate, QHeaderView::ResizeToContents);
        connect(exchgTv, &QAbstractItemView::doubleClicked, this,
                &ExchangeController::onDoubleClicked);
    }
    setVisibleBtnsAndMsg(false);
}

void ExchangeController::setVisibleBtnsAndMsg(bool visible)
{
    if (msg != nullptr)
        msg->setVisible(visible);
    if (saveBtn != nullptr)
        saveBtn->setEnabled(visible);
}

double ExchangeController::floatForCurrency(const char* code) const
{
    if (code == nullptr)
        return 0.0;
    const QLatin1String wanted(code);
    for (const QStringList& row : exchangesArr) {
        if (row.value(kCode) == wanted)
            return static_cast<double>(readRate(row.value(kRate)));
    }
    return 0.0;
}

QString ExchangeController::unstorableRate() const
{
    for (const QStringList& row : exchangesArr) {
        const QByteArray text = row.value(kRate).trimmed().toUtf8();
        double typed = 0;
        std::from_chars(text.constData(), text.constData() + text.size(), typed,
                        std::chars_format::general);
        if (typed == 0)
            continue;
        const std::string problem = RateProblem(typed);
        if (!problem.empty())
            return row.value(kCode) + QLatin1Char(' ') + row.value(kRate).trimmed() + QStringLiteral(": ")
                + QString::fromStdString(problem);
    }
    return {};
}

void ExchangeController::AddRow(const char* code, double rate, const char* url)
{
    const QString codeText = code != nullptr ? QString::fromLatin1(code) : QStringLiteral("(null)");
    const QString urlText = url != nullptr ? QString::fromLatin1(url) : QStringLiteral("(null)");
    const int row = int(exchangesArr.size());
    beginInsertRows({}, row, row);
    // QString::asprintf formats in the C locale whatever the user's locale is.
    exchangesArr.append({codeText, QString::asprintf("%f", rate), urlText});
    endInsertRows();
}

QString ExchangeController::quoteHost()
{
    const QString host = qEnvironmentVariable("CORVANE_QUOTE_HOST").trimmed();
    return host.isEmpty() ? QStringLiteral("localhost:8765") : host;
}

QString ExchangeController::quoteUrl(const QString& code)
{
    return QStringLiteral("http://%1/d/quotes.csv?s=%2USD=X&f=sl1d1t1ba&e=.csv").arg(quoteHost(), code);
}

int ExchangeController::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(exchangesArr.size());
}

int ExchangeController::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant ExchangeController::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cell(index.row(), index.column());
    case Qt::TextAlignmentRole:
        if (index.column() == kRate)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant ExchangeController::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case kCode:
        return tr("Currency");
    case kRate:
        return tr("Rate (USD)");
    case kUrl:
        return tr("Quote URL");
    default:
        return {};
    }
}

Qt::ItemFlags ExchangeController::flags(const QModelIndex& index) const
{
    if (!index.isValid()
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == kRate)
        result |= Qt::ItemIsEditable;
    return result;
}

bool ExchangeController::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !flags(index).testFlag(Qt::ItemIsEditable))
        return false;
    // The rate stays text as typed; it becomes a number only when the rates are saved.
    QStringList& row = exchangesArr[index.row()];
    row[index.column()] = value.toString();
    platform::systemLog(QStringLiteral("(") + row.join(QStringLiteral(", ")) + QStringLiteral(")"));
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

void ExchangeController::onDoubleClicked(const QModelIndex& index)
{
    if (index.isValid() && !flags(index).testFlag(Qt::ItemIsEditable))
        doubleClick2();
}

void ExchangeController::doubleClick2()
{
    int row = -1;
    int column = -1;
    if (exchgTv != nullptr && exchgTv->selectionModel() != nullptr) {
        const QModelIndexList rows = exchgTv->selectionModel()->selectedRows();
        if (!rows.isEmpty())
            row = rows.first().row();
        column = exchgTv->currentIndex().column();
    }
    platform::systemLog(QStringLiteral("doubleClick2 %1 %2").arg(row).arg(column));
    if (row < 0 || row >= exchangesArr.size())
        return;

    const QString code = exchangesArr[row].value(kCode);
    const auto say = [this](const QString& text) {
        if (m_fetchStatus != nullptr) {
            m_fetchStatus->setText(text);
            m_fetchStatus->repaint(); // the fetch's loop takes no input, but the label must show
        }
    };
    say(tr("Fetching %1\u2026").arg(code));
    std::optional<QByteArray> reply;
    {
        // The panel takes no input while the fetch runs: the cursor says so.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        reply = platform::fetchUrl(QUrl(exchangesArr[row].value(kUrl)));
        QApplication::restoreOverrideCursor();
    }
    if (!reply) {
        say(tr("No quote for %1: the service did not answer").arg(code));
        return;
    }
    if (!isAscii(*reply) || reply->size() < kRateStart + kRateLength) {
        say(tr("No quote for %1: the service's answer holds no rate").arg(code));
        return;
    }
    say(QString());
    const QString rate = QString::fromLatin1(reply->mid(kRateStart, kRateLength));
    platform::systemLog(rate);
    exchangesArr[row][kRate] = rate;
    emit dataChanged(index(row, kRate), index(row, kRate), {Qt::DisplayRole, Qt::EditRole});
}
