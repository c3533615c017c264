#include "PeriodPicker.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>

PeriodPicker::PeriodPicker(QWidget* parent) : QWidget(parent)
{
    // Filled in with the named spans and the range.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("periodComboBox"));
    m_kind->addItem(tr("All"));
    layout->addWidget(m_kind);
}

Period PeriodPicker::period() const
{
    return m_period;
}

void PeriodPicker::setPeriod(const Period& period)
{
    m_period = period;
}

MonthKey PeriodPicker::today() const
{
    if (m_today != 0)
        return m_today;
    const QDate date = QDate::currentDate();
    return date.year() * 100 + date.month();
}

void PeriodPicker::setToday(MonthKey month)
{
    m_today = month;
}
