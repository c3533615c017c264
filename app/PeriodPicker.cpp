/*
 * Keeps a combo box of named periods and a pair of month fields in step, and tells the window when
 * the user's choice changes. Months travel as year times 100 plus month, and both the picker's
 * fields and its named spans are resolved by ResolvePeriod against today(). A choice in the combo
 * goes through kindChosen, an edit of a month field through rangeChanged; both renew m_period, the
 * last period announced, and emit periodChanged. Changes made by code block the signals instead,
 * so setPeriod stays silent.
 */
#include "PeriodPicker.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QSignalBlocker>

namespace {

// The store's first month; the last a range can reach.
const QDate kFirstDate(2003, 1, 1);
const QDate kLastDate(2099, 12, 31);

// Months as the locale writes them without a day: "Jan 2024", "janv. 2024", "2024年1月".
QString monthFormat(const QLocale& locale)
{
    switch (locale.language()) {
    case QLocale::Japanese:
    case QLocale::Chinese:
        return QStringLiteral("yyyy\u5e74M\u6708");
    case QLocale::Korean:
        return QStringLiteral("yyyy\ub144 M\uc6d4");
    default:
        return QStringLiteral("MMM yyyy");
    }
}

// A month field whose month steps go on into the next or previous year, as a month picker's
// should: December and one more is January of the next year.
class MonthEdit : public QDateEdit
{
public:
    using QDateEdit::QDateEdit;

    // The base class is left to step the year section; only month steps are turned into whole-date
    // arithmetic.
    void stepBy(int steps) override
    {
        if (currentSection() == MonthSection)
            setDate(date().addMonths(steps));
        else
            QDateEdit::stepBy(steps);
    }

protected:
    // Must agree with stepBy, since a step into another year is only offered if this allows it. At
    // January 2003 one month less falls before the minimum, so only up is enabled; at December
    // 2099 only down is.
    StepEnabled stepEnabled() const override
    {
        if (currentSection() != MonthSection)
            return QDateEdit::stepEnabled();
        StepEnabled enabled = StepNone;
        if (date().addMonths(-1) >= minimumDate())
            enabled |= StepDownEnabled;
        if (date().addMonths(1) <= maximumDate())
            enabled |= StepUpEnabled;
        return enabled;
    }
};

} // namespace

// 202403 gives 2024 and 3, hence 1 March 2024. A key of 0 gives an invalid date.
QDate MonthDate(MonthKey month)
{
    return QDate(month / 100, month % 100, 1);
}

// The 0 for an invalid date is no month at all, and today() reads it as "not set".
MonthKey DateMonth(const QDate& date)
{
    return date.isValid() ? date.year() * 100 + date.month() : 0;
}

PeriodPicker::PeriodPicker(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("periodComboBox"));
    m_kind->setAccessibleName(tr("Period"));
    m_kind->setToolTip(
        tr("The months shown: every month, a period counted from today's month, or a range of months"));
    m_kind->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // All has to stay first: the combo starts on its first entry, and setPeriod falls back to
    // index 0 for a kind it cannot find.
    const std::pair<QString, PeriodKind> kinds[] = {
        {tr("All"), PeriodKind::All},
        {tr("This month"), PeriodKind::ThisMonth},
        {tr("Last month"), PeriodKind::LastMonth},
        {tr("This quarter"), PeriodKind::ThisQuarter},
        {tr("Year to date"), PeriodKind::YearToDate},
        {tr("Last 12 months"), PeriodKind::Last12Months},
        {tr("Range\u2026"), PeriodKind::Range},
    };
    for (const auto& [text, kind] : kinds)
        m_kind->addItem(text, int(kind));
    layout->addWidget(m_kind);

    m_range = new QWidget(this);
    m_range->setObjectName(QStringLiteral("periodRangeWidget"));
    auto* rangeLayout = new QHBoxLayout(m_range);
    rangeLayout->setContentsMargins(0, 0, 0, 0);
    m_from = new MonthEdit(m_range);
    m_from->setObjectName(QStringLiteral("periodFromDateEdit"));
    m_from->setAccessibleName(tr("First month of the range"));
    m_to = new MonthEdit(m_range);
    m_to->setObjectName(QStringLiteral("periodToDateEdit"));
    m_to->setAccessibleName(tr("Last month of the range"));
    auto* dash = new QLabel(QStringLiteral("\u2013"), m_range);
    for (QDateEdit* edit : {m_from, m_to}) {
        edit->setDisplayFormat(monthFormat(locale()));
        edit->setDateRange(kFirstDate, kLastDate);
        edit->setCurrentSection(QDateTimeEdit::MonthSection);
        connect(edit, &QDateEdit::dateChanged, this, &PeriodPicker::rangeChanged);
    }
    rangeLayout->addWidget(m_from);
    rangeLayout->addWidget(dash);
    rangeLayout->addWidget(m_to);
    layout->addWidget(m_range);
    layout->addStretch(1);
    setRangeMonths(ResolvePeriod(PeriodKind::Last12Months, today()));
    showRange(false);

    // Connected only after the entries are added, as adding the first one changes the current
    // index and would run kindChosen during construction.
    connect(m_kind, &QComboBox::currentIndexChanged, this, &PeriodPicker::kindChosen);
}

Period PeriodPicker::period() const
{
    const PeriodKind kind = chosenKind();
    if (kind == PeriodKind::Range)
        return ResolvePeriod(kind, today(), DateMonth(m_from->date()), DateMonth(m_to->date()));
    return ResolvePeriod(kind, today());
}

// With the combo's signals blocked kindChosen does not run, so m_period, the month fields and
// their visibility are all brought up to date here.
void PeriodPicker::setPeriod(const Period& period)
{
    const QSignalBlocker blocker(m_kind);
    const bool range = period.kind == PeriodKind::Range;
    m_period = range ? ResolvePeriod(PeriodKind::Range, today(), period.from, period.to)
                     : ResolvePeriod(period.kind, today());
    const int index = m_kind->findData(int(period.kind));
    m_kind->setCurrentIndex(index < 0 ? 0 : index);
    if (range)
        setRangeMonths(m_period);
    showRange(range);
}

// Without a set month the clock is read at each call, so a picker left open into a new month
// resolves its named spans anew.
MonthKey PeriodPicker::today() const
{
    if (m_today != 0)
        return m_today;
    return DateMonth(QDate::currentDate());
}

void PeriodPicker::setToday(MonthKey month)
{
    m_today = month;
}

PeriodKind PeriodPicker::chosenKind() const
{
    return PeriodKind(m_kind->currentData().toInt());
}

void PeriodPicker::setRangeFieldsShown(bool shown)
{
    m_rangeFields = shown;
    showRange(chosenKind() == PeriodKind::Range);
}

void PeriodPicker::showRange(bool shown)
{
    m_range->setVisible(shown && m_rangeFields);
}

// Both fields are blocked before either is set; otherwise the first setDate would reach
// rangeChanged with one new month and one old.
void PeriodPicker::setRangeMonths(const Period& period)
{
    const QSignalBlocker fromBlocker(m_from);
    const QSignalBlocker toBlocker(m_to);
    m_from->setDate(MonthDate(period.from));
    m_to->setDate(MonthDate(period.to));
}

// m_period still holds the previous choice on entry. The fields must take their months from it
// before period() reads them back and replaces it.
void PeriodPicker::kindChosen()
{
    const PeriodKind kind = chosenKind();
    // A range starts from the months shown before it: the named period's, or the last 12.
    if (kind == PeriodKind::Range)
        setRangeMonths(m_period.all() ? ResolvePeriod(PeriodKind::Last12Months, today()) : m_period);
    showRange(kind == PeriodKind::Range);
    m_period = period();
    emit periodChanged();
}

// A date can change without its month changing, so the months are compared and periodChanged is
// emitted only for a different range.
void PeriodPicker::rangeChanged()
{
    if (chosenKind() != PeriodKind::Range)
        return;
    const Period chosen = period();
    if (chosen.from == m_period.from && chosen.to == m_period.to && m_period.kind == chosen.kind)
        return;
    m_period = chosen;
    emit periodChanged();
}
