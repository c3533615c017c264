#pragma once

#include "Periods.h"

#include <QWidget>

class QComboBox;
class QDate;
class QDateEdit;

// The period a window shows: All (every month, the default), This month, Last month, This
// quarter, Year to date, Last 12 months, or a range of months. Named spans are taken as of
// today's month.
class PeriodPicker : public QWidget
{
    Q_OBJECT

public:
    explicit PeriodPicker(QWidget* parent = nullptr);

    // The chosen period, resolved as of today().
    Period period() const;
    // Chooses period's kind (and a Range's months), without periodChanged.
    void setPeriod(const Period& period);
    // The month taken as today; the system's current month unless set (tests).
    MonthKey today() const;
    void setToday(MonthKey month);
    // Whether Range shows the picker's own month fields (the default); a window with month
    // fields of its own hides them and sets the range through setPeriod.
    void setRangeFieldsShown(bool shown);

signals:
    // The user chose another period.
    void periodChanged();

private:
    // The combo's kind; the range fields shown for Range only.
    PeriodKind chosenKind() const;
    void showRange(bool shown);
    // The range fields set to period's months, without a signal.
    void setRangeMonths(const Period& period);
    void kindChosen();
    void rangeChanged();

    QComboBox* m_kind = nullptr;
    MonthKey m_today = 0;
    Period m_period;
    QWidget* m_range = nullptr; // the two month fields and the dash between them
    bool m_rangeFields = true;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
};

// A month as a QDate (its first day), and back.
QDate MonthDate(MonthKey month);
MonthKey DateMonth(const QDate& date);
