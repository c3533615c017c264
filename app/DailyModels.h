#pragma once

#include "DailySales.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

// The Daily window's tables. Each holds the texts it shows, made when its sales are set; the
// figures come from the core's reads (DailySales.h) and are only worded here, in the user's
// language and locale.

// "First-time downloads", "In-app purchases" …
QString dailyKindName(ProductKind kind);
// Whole units in the user's locale.
QString dailyUnitsText(long long units);
// Estimated proceeds to the cent in the user's locale, without the currency (the column's
// header names it); "not priced" when none.
QString dailyMoneyText(const std::optional<ExactDecimal>& proceeds);
// The change from before to now in per cent, worded as the results word theirs ("+12.4 %");
// a dash when there was nothing before.
QString dailyChangeText(double now, double before);
QString dailyUnitsChange(const SalesFigures& now, const SalesFigures& before);
QString dailyProceedsChange(const SalesFigures& now, const SalesFigures& before);

// Units by kind: the kinds that are sales, their sum, then the kinds that are not (re-downloads,
// updates), each with a note saying so. A kind of no units that the store rarely sends (other)
// is left out.
class DailyKindsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit DailyKindsModel(QObject* parent = nullptr);

    void setFigures(const SalesFigures& figures);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The row of kind; -1 when not shown. The sum of the sales is the row after the last sale.
    int rowOf(ProductKind kind) const;
    int salesRow() const { return m_salesRow; }

private:
    struct Row
    {
        QString name;
        QString units;
        QString note;
        std::optional<ProductKind> kind; // none: the sum of the sales
    };
    QVector<Row> m_rows;
    int m_salesRow = -1;
};

// By app (its products sold in it indented beneath it), by country, or by day (with the same
// weekday a week before).
class DailyLinesModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum class Lines { apps, countries, days };
    explicit DailyLinesModel(Lines lines, QObject* parent = nullptr);

    // lines of sales, amounts in currency.
    void setLines(const std::vector<SalesLine>& lines, const QString& currency);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Qt::UserRole of the first column: the line's key (SKU, country code, day).
    static constexpr int KeyRole = Qt::UserRole;
    // Qt::UserRole + 1 of the first column: true for a product shown beneath its app.
    static constexpr int InAppRole = Qt::UserRole + 1;

private:
    struct Row
    {
        QStringList cells;
        QString key;
        QString toolTip;
        bool inApp = false;
    };
    QStringList headers() const;

    Lines m_lines;
    QString m_currency;
    QVector<Row> m_rows;
};
