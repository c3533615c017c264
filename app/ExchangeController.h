#pragma once

#include <QAbstractTableModel>
#include <QStringList>

class QLabel;
class QPushButton;
class QTableView;

// The exchange-rate panel's table: five rows of currency, rate text and quote URL. Only the
// rate can be edited; an edit shows the message and enables Save until the next Save.
class ExchangeController : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ExchangeController(QObject* parent = nullptr);

    // Connects the panel's controls once the panel is set up. fetchStatus, when given, tells
    // what a quote fetch is doing and why one brought nothing.
    void awakeFromNib(QTableView* table, QLabel* message, QPushButton* saveButton,
                      QLabel* fetchStatus = nullptr);
    void setVisibleBtnsAndMsg(bool visible);
    double floatForCurrency(const char* code) const;
    // Why the first typed rate the currency table cannot hold cannot be saved ("EUR 1e-300:
    // …"); empty when every rate can be. Text that reads as no number is saved as 0, as before.
    QString unstorableRate() const;
    void AddRow(const char* code, double rate, const char* url);
    // The quote URL of a currency: http://HOST/d/quotes.csv?s=<CODE>USD=X&f=sl1d1t1ba&e=.csv
    static QString quoteUrl(const QString& code);
    // The quote host: $CORVANE_QUOTE_HOST ("host" or "host:port"), else localhost:8765.
    static QString quoteHost();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    QString cell(int row, int column) const { return exchangesArr.value(row).value(column); }

public slots:
    void doubleClick2();

private:
    // A double-click starts an edit on the rate; on the other cells it fetches a quote.
    void onDoubleClicked(const QModelIndex& index);

    QList<QStringList> exchangesArr;
    QTableView* exchgTv = nullptr;
    QLabel* msg = nullptr;
    QPushButton* saveBtn = nullptr;
    QLabel* m_fetchStatus = nullptr;
};
