#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <memory>

class QTableView;
class QWidget;
namespace Ui {
class ResultsWindow;
}

// The results window: one row per line of the totals text and the total row last.
class ResultsController : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ResultsController(QObject* parent = nullptr);
    ~ResultsController() override;

    // Sets up the window (at start, with the main window); its table shows this model.
    void awakeFromNib();
    // Replaces every row by those of the totals text and the total row, then refreshes.
    void AddFromString(const QString& totals);
    // Selects the first row, when there is one.
    void reloadMyData();
    void ClearTableView();
    // The line under the table (rows left out of the totals); empty hides it.
    void setNote(const QString& note);
    QString note() const { return m_note; }
    QWidget* window() const { return m_window.get(); }
    QTableView* tableView() const;
    QString cell(int row, int column) const { return resultsArr.value(row).value(column); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<QStringList> resultsArr;
    QString m_note;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<Ui::ResultsWindow> m_ui;
};
