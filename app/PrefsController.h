#pragma once

#include "Prefs.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>

class QDialog;
class QLineEdit;
namespace Ui {
class Prefs;
}

// Owns the settings record and its modal dialog (set up on first use).
class PrefsController : public QObject
{
    Q_OBJECT

public:
    explicit PrefsController(QObject* parent = nullptr);
    ~PrefsController() override;

    // Defaults, then the settings file and the credential store; returns the one record.
    _TPrefs* initialize();
    signed char bOpenSQLAfterImporting() const;

    // Shows the dialog modally; returns when it has been closed.
    void myShow();
    // The same, with the store's settings in view and the first of them focused.
    void myShowStore();
    void setDialogValuesFromPrefs();
    // False (and the record untouched) when a field holds what the record cannot take: text
    // that is not ASCII, a server port that is not 1 to 65535, a CA file path it cannot hold.
    bool getDialogValuesAndPutInPrefs();

    QDialog* window() const { return m_window.get(); }
    // The window the dialog belongs to once that is on screen (it then stays above it).
    void setOwner(QWidget* owner) { m_owner = owner; }
    int timesSetUp() const { return m_setUpCount; }
    // The CA file chooser of every dialog that names a server: field takes the file chosen.
    static void chooseCAFileInto(QWidget* owner, QLineEdit* field);

public slots:
    void closeOnESC();
    void closeOnOK();
    // Lets the user pick the CA file with the file chooser.
    void chooseCAFile();

private:
    // Lets the user pick the store's .p8 key; it goes into the keyring at OK, never elsewhere.
    void chooseStoreKey();
    void chooseReportsFolder();

private:
    void setUp();
    void showAt(bool store);
    // The first text field that the record cannot take (its label in label), null when all can.
    QLineEdit* fieldWithoutAsciiForm(QString* label = nullptr) const;
    // The first field that the record cannot take, with the alert's text; null when all can.
    QLineEdit* fieldWithProblem(QString* message = nullptr) const;
    // Shows which of the server's fields count: none for the private database, the CA file
    // only for an encrypted connection.
    void showEncryptionState();
    bool privateDatabaseChosen() const;
    void showStoreKeyState();
    // Bulk import stores each report as one transaction: while it is ticked, so is the
    // transaction box, which keeps its own choice for when bulk import is off again.
    void showTransactionImplied();

    std::unique_ptr<QDialog> m_window;
    std::unique_ptr<Ui::Prefs> m_ui;
    int m_setUpCount = 0;
    QPointer<QWidget> m_owner;
    std::string m_chosenKey; // a .p8 chosen in the dialog, kept until OK or Cancel
    Qt::CheckState m_transactionChoice = Qt::Unchecked; // the transaction box's own, under bulk import
};

// The process-wide settings record.
extern _TPrefs myPrefs;
