#include "ResultsController.h"

#include "Totals.h"
#include "ui_ResultsWindow.h"

#include <QFont>
#include <QHeaderView>
#include <QWidget>

namespace {
const QString kTotalLabel = QStringLiteral("TOT: ");
} // namespace

ResultsController::ResultsController(QObject* parent)
    : QAbstractTableModel(parent)
{
}

ResultsController::~ResultsController() = default;

void ResultsController::awakeFromNib()
{
    if (m_window)
        return;
    m_window = std::make_unique<QWidget>();
    m_ui = std::make_unique<Ui::ResultsWindow>();
    m_ui->setupUi(m_window.get());
    m_ui->resultsTableView->setModel(this);
    m_ui->resultsTableView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_ui->resultsTableView->horizontalHeader()->setStretchLastSection(true);
}

void ResultsController::setNote(const QString& note)
{
    m_note = note;
    if (!m_ui)
        return;
    m_ui->noteLabel->setText(note);
    m_ui->noteLabel->setVisible(!note.isEmpty());
}

QTableView* ResultsController::tableView() const
{
    return m_ui ? m_ui->resultsTableView : nullptr;
}

void ResultsController::AddFromString(const QString& totals)
{
    const QByteArray text = totals.toUtf8();
    const ParsedTotals parsed = ParseTotals(std::string_view(text.constData(), std::size_t(text.size())));

    beginResetModel();
    resultsArr.clear();
    resultsArr.reserve(qsizetype(parsed.rows.size()) + 1);
    for (const auto& fields : parsed.rows) {
        resultsArr.append({QString::fromStdString(fields[0]), QString::fromStdString(fields[1]),
                           QString::fromStdString(fields[2])});
    }
    resultsArr.append({kTotalLabel, QString::fromStdString(FormatPieces(parsed.pieces)),
                       QString::fromStdString(FormatValue(parsed.value))});
    endResetModel();
    reloadMyData();
}

void ResultsController::reloadMyData()
{
    QTableView* view = tableView();
    if (view == nullptr)
        return;
    if (rowCount() > 0)
        view->selectRow(0);
    else
        view->clearSelection();
}

void ResultsController::ClearTableView()
{
    beginResetModel();
    resultsArr.clear();
    endResetModel();
    reloadMyData();
}

int ResultsController::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(resultsArr.size());
}

int ResultsController::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant ResultsController::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return cell(index.row(), index.column());
    case Qt::TextAlignmentRole:
        if (index.column() > 0)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case Qt::FontRole:
        // The grand total stands out from the vendor lines above it.
        if (index.row() == rowCount() - 1) {
            QFont font;
            font.setBold(true);
            return font;
        }
        break;
    }
    return {};
}

QVariant ResultsController::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case 0:
        return tr("Identifier");
    case 1:
        return tr("Pieces");
    case 2:
        return tr("Total ($)");
    }
    return {};
}
