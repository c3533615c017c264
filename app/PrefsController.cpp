#include "PrefsController.h"

#include "Alerts.h"

#include "ui_Prefs.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>

#include <array>
#include <cstdio>

_TPrefs myPrefs;

namespace {

bool isAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() == 0 || c.unicode() > 127)
            return false;
    }
    return true;
}

// The record's texts hold 127 characters and a terminator.
void copyAscii(char* destination, const QString& text)
{
    std::snprintf(destination, kPrefsText, "%s", text.toLatin1().constData());
}

Qt::CheckState checkState(signed char flag)
{
    return flag != 0 ? Qt::Checked : Qt::Unchecked;
}

// A check box in the mixed state counts as off.
signed char flagOf(const QCheckBox* box)
{
    return box->checkState() == Qt::Checked ? 1 : 0;
}

} // namespace

PrefsController::PrefsController(QObject* parent)
    : QObject(parent)
{
}

PrefsController::~PrefsController() = default;

_TPrefs* PrefsController::initialize()
{
    Defaults(&myPrefs);
    ReadPrefs(&myPrefs);
    return &myPrefs;
}

signed char PrefsController::bOpenSQLAfterImporting() const
{
    return myPrefs.bOpenSQLAfterImporting;
}

void PrefsController::setUp()
{
    m_window = std::make_unique<QDialog>();
    m_ui = std::make_unique<Ui::Prefs>();
    m_ui->setupUi(m_window.get());
    ++m_setUpCount;
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &PrefsController::closeOnOK);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &PrefsController::closeOnESC);
}

void PrefsController::myShow()
{
    if (!m_window)
        setUp();
    setDialogValuesFromPrefs();
    m_ui->serverLineEdit->setFocus();
    // Escape and the close box end here through QDialog::reject, like the Cancel button.
    m_window->exec();
}

void PrefsController::closeOnESC()
{
    if (m_window)
        m_window->reject();
}

void PrefsController::closeOnOK()
{
    if (!m_window)
        return;
    QString label;
    if (QLineEdit* field = fieldWithoutAsciiForm(&label)) {
        platform::runAlert(tr("Settings"),
                           tr("The field \"%1\" holds characters that are not ASCII. The settings "
                              "can only hold ASCII characters.")
                               .arg(label),
                           tr("Ok"));
        field->setFocus();
        field->selectAll();
        return;
    }
    getDialogValuesAndPutInPrefs();
    m_window->accept();
    writePrefs(&myPrefs);
}

void PrefsController::setDialogValuesFromPrefs()
{
    if (!m_ui)
        return;
    // The file may hold any bytes; what is not ASCII shows, and OK then asks for a change.
    m_ui->serverLineEdit->setText(QString::fromUtf8(myPrefs.serverName));
    m_ui->userLineEdit->setText(QString::fromUtf8(myPrefs.userName));
    m_ui->passwordLineEdit->setText(QString::fromUtf8(myPrefs.password));
    m_ui->createRevenuesTableCheckBox->setCheckState(checkState(myPrefs.bCreateRevenuesTable));
    m_ui->createCurrencyTableCheckBox->setCheckState(checkState(myPrefs.bCreateCurrencyTable));
    m_ui->openSQLAfterImportingCheckBox->setCheckState(checkState(myPrefs.bOpenSQLAfterImporting));
    m_ui->transactionPerReportCheckBox->setCheckState(checkState(myPrefs.bTransactionPerReport));
    m_ui->skipImportedReportsCheckBox->setCheckState(checkState(myPrefs.bSkipImportedReports));
    m_ui->storeIdentifiersAsWrittenCheckBox->setCheckState(
        checkState(myPrefs.bStoreIdentifiersAsWritten));
}

bool PrefsController::getDialogValuesAndPutInPrefs()
{
    if (!m_ui || fieldWithoutAsciiForm() != nullptr)
        return false;
    copyAscii(myPrefs.serverName, m_ui->serverLineEdit->text());
    copyAscii(myPrefs.userName, m_ui->userLineEdit->text());
    copyAscii(myPrefs.password, m_ui->passwordLineEdit->text());
    myPrefs.bCreateRevenuesTable = flagOf(m_ui->createRevenuesTableCheckBox);
    myPrefs.bCreateCurrencyTable = flagOf(m_ui->createCurrencyTableCheckBox);
    myPrefs.bOpenSQLAfterImporting = flagOf(m_ui->openSQLAfterImportingCheckBox);
    myPrefs.bTransactionPerReport = flagOf(m_ui->transactionPerReportCheckBox);
    myPrefs.bSkipImportedReports = flagOf(m_ui->skipImportedReportsCheckBox);
    myPrefs.bStoreIdentifiersAsWritten = flagOf(m_ui->storeIdentifiersAsWrittenCheckBox);
    return true;
}

QLineEdit* PrefsController::fieldWithoutAsciiForm(QString* label) const
{
    const std::array<std::pair<QLineEdit*, QString>, 3> fields{{
        {m_ui->serverLineEdit, tr("Server")},
        {m_ui->userLineEdit, tr("User")},
        {m_ui->passwordLineEdit, tr("Password")},
    }};
    for (const auto& [edit, name] : fields) {
        if (!isAscii(edit->text())) {
            if (label != nullptr)
                *label = name;
            return edit;
        }
    }
    return nullptr;
}
