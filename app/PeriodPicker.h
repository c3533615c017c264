#pragma once

#include "Periods.h"

#include <QWidget>

class QComboBox;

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

signals:
    // The user chose another period.
    void periodChanged();

private:
    QComboBox* m_kind = nullptr;
    MonthKey m_today = 0;
    Period m_period;
};
