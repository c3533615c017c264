/*
 * Moves the settings between the process-wide record myPrefs and a modal dialog that is built once
 * and filled again from the record at each showing. OK runs fieldWithProblem first; only when no
 * field is refused are the values copied to the record, a chosen private key put in the keyring
 * and the settings written. Cancel leaves the record as it was. The show... methods keep dependent
 * widgets in line with the boxes and fields they depend on, and run both from signals and after
 * the dialog is filled.
 */
#include "PrefsController.h"
#include "DialogScroll.h"
#include "SettingsText.h"

#include "Alerts.h"
#include "CredentialStore.h"
#include "FetchRun.h"
#include "FileChooser.h"
#include "PrivateServer.h"
#include "RateSources.h"
#include "ServerAddress.h"
#include "StoreToken.h"

#include "ui_Prefs.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <array>
#include <cstdio>
#include <string>

_TPrefs myPrefs;

namespace {

// Latin-1 cannot carry every character, so text has to pass the checks in fieldWithProblem before
// it comes here.
void copyAscii(char* destination, const QString& text)
{
    CopySettingsText(destination, text.toLatin1());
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

// Defined here, where Ui::Prefs is a complete type; the header only declares it, and the
// unique_ptr could not delete it there.
PrefsController::~PrefsController() = default;

// Defaults runs first so that the values read are laid over a fully set record. The pointer
// returned is to the global, which the caller must not delete.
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
    // showAt looks the scroll area up by this name, so the two strings have to match.
    ScrollWhenTooTall(m_window.get(), m_ui->buttonBox, QStringLiteral("settingsScrollArea"));
    // A dialog is closed or confirmed, never minimised or maximised.
    m_window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                             | Qt::WindowCloseButtonHint);
    ++m_setUpCount;
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &PrefsController::closeOnOK);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &PrefsController::closeOnESC);
    connect(m_ui->caFileButton, &QPushButton::clicked, this, &PrefsController::chooseCAFile);
    connect(m_ui->encryptConnectionCheckBox, &QCheckBox::stateChanged, this,
            &PrefsController::showEncryptionState);
    connect(m_ui->privateDatabaseRadioButton, &QRadioButton::toggled, this,
            &PrefsController::showEncryptionState);
    connect(m_ui->storeKeyButton, &QPushButton::clicked, this, &PrefsController::chooseStoreKey);
    connect(m_ui->reportsFolderButton, &QPushButton::clicked, this,
            &PrefsController::chooseReportsFolder);
    connect(m_ui->storeKeyIdLineEdit, &QLineEdit::textChanged, this,
            &PrefsController::showStoreKeyState);
    connect(m_ui->storeKeyFileLineEdit, &QLineEdit::textChanged, this,
            &PrefsController::showStoreKeyState);
    connect(m_ui->bulkInsertCheckBox, &QCheckBox::stateChanged, this, &PrefsController::showTransactionImplied);
}

// The transaction box's enabled state tells whether its own choice is already saved. With the box
// off, ticking bulk import saves Unchecked, then ticks and disables the box; unticking bulk import
// restores Unchecked and enables it. A second call while bulk import is on finds the box disabled
// and leaves the saved choice alone, where saving again would record the forced tick.
void PrefsController::showTransactionImplied()
{
    QCheckBox* transaction = m_ui->transactionPerReportCheckBox;
    // A mixed state counts as off, as it does when the settings are stored.
    const bool bulk = m_ui->bulkInsertCheckBox->checkState() == Qt::Checked;
    if (bulk && transaction->isEnabled()) {
        m_transactionChoice = transaction->checkState();
        transaction->setCheckState(Qt::Checked);
    } else if (!bulk && !transaction->isEnabled()) {
        transaction->setCheckState(m_transactionChoice);
    }
    transaction->setEnabled(!bulk);
}

void PrefsController::myShow()
{
    showAt(false);
}

void PrefsController::myShowStore()
{
    showAt(true);
}

// The dialog is refilled at every showing, so edits left from a cancelled one do not come back.
void PrefsController::showAt(bool store)
{
    if (!m_window)
        setUp();
    setDialogValuesFromPrefs();
    if (store) {
        m_ui->storeIssuerIdLineEdit->setFocus();
        if (auto* scroll = m_window->findChild<QScrollArea*>(QStringLiteral("settingsScrollArea")))
            scroll->ensureWidgetVisible(m_ui->storeGroupBox);
    } else {
        m_ui->serverLineEdit->setFocus();
    }
    // The flags are passed along because setParent without them would turn the dialog into a plain
    // child widget inside the owner. An owner that has been destroyed reads as null through the
    // QPointer.
    if (m_owner != nullptr && m_owner->isVisible() && m_window->parentWidget() != m_owner)
        m_window->setParent(m_owner, m_window->windowFlags());
    // Escape and the close box end here through QDialog::reject, like the Cancel button.
    m_window->exec();
}

// A key chosen but not confirmed is dropped here and never reaches the keyring.
void PrefsController::closeOnESC()
{
    m_chosenKey.clear();
    if (m_window)
        m_window->reject();
}

// On a problem the dialog stays open with the offending text selected, and neither the record nor
// the keyring has been touched.
void PrefsController::closeOnOK()
{
    if (!m_window)
        return;
    QString message;
    if (QLineEdit* field = fieldWithProblem(&message)) {
        platform::runAlert(tr("Settings"), message, tr("Ok"));
        field->setFocus();
        field->selectAll();
        return;
    }
    getDialogValuesAndPutInPrefs();
    // Comes after the record is filled, because the key is filed under myPrefs.storeKeyId, which
    // must already be the ID from the dialog. If the keyring refuses, the user is told and the
    // other settings are still saved.
    if (!m_chosenKey.empty()) {
        CredentialStore* store = GetCredentialStore();
        if (store == nullptr || !store->store(kStoreKeyringServer, myPrefs.storeKeyId, m_chosenKey))
            platform::runAlert(tr("Settings"),
                               tr("The key could not be stored in the keyring. Choose it again "
                                  "once the keyring is unlocked."),
                               tr("Ok"));
        m_chosenKey.clear();
    }
    // accept only marks the modal loop to end; exec returns once this slot is done, so whoever
    // called myShow finds the settings already written.
    m_window->accept();
    writePrefs(&myPrefs);
}

// Setting a widget emits its change signal only when the value differs from what it showed. The
// dependent states are therefore also refreshed by direct calls, which cover a refill with
// unchanged values.
void PrefsController::setDialogValuesFromPrefs()
{
    if (!m_ui)
        return;
    // The file may hold any bytes; what is not ASCII shows, and OK then asks for a change.
    const bool privateDatabase = IsPrivateServer(myPrefs.serverName);
    // The private database stays offered while it is chosen, so that the choice shows.
    const Status available = privateDatabase ? Status() : PrivateServerAvailable();
    m_ui->privateDatabaseRadioButton->setEnabled(available.ok());
    m_ui->privateDatabaseRadioButton->setToolTip(
        available.ok() ? tr("MariaDB run for you alone, its data in your home folder, reached by no "
                            "other user or computer. User and password are not needed.")
                       : QString::fromStdString(available.error().text));
    (privateDatabase ? m_ui->privateDatabaseRadioButton : m_ui->serverDatabaseRadioButton)
        ->setChecked(true);
    // The private database's reserved name is not shown as an address; the field offers localhost
    // in case the user switches to a server.
    m_ui->serverLineEdit->setText(privateDatabase ? QStringLiteral("localhost")
                                                  : QString::fromUtf8(myPrefs.serverName));
    m_ui->userLineEdit->setText(QString::fromUtf8(myPrefs.userName));
    m_ui->passwordLineEdit->setText(QString::fromUtf8(myPrefs.password));
    m_ui->createRevenuesTableCheckBox->setCheckState(checkState(myPrefs.bCreateRevenuesTable));
    m_ui->createCurrencyTableCheckBox->setCheckState(checkState(myPrefs.bCreateCurrencyTable));
    m_ui->openSQLAfterImportingCheckBox->setCheckState(checkState(myPrefs.bOpenSQLAfterImporting));
    // Enabling the box first makes showTransactionImplied treat the record's flag as a choice not
    // yet saved. With transaction 0 and bulk import 1 in the record, it saves Unchecked and then
    // shows the box ticked and disabled. Had the box stayed disabled from an earlier showing, the
    // old saved choice would remain in force.
    m_ui->transactionPerReportCheckBox->setEnabled(true);
    m_ui->transactionPerReportCheckBox->setCheckState(checkState(myPrefs.bTransactionPerReport));
    m_ui->bulkInsertCheckBox->setCheckState(checkState(myPrefs.bBulkInsert));
    showTransactionImplied();
    m_ui->skipImportedReportsCheckBox->setCheckState(checkState(myPrefs.bSkipImportedReports));
    m_ui->encryptConnectionCheckBox->setCheckState(checkState(myPrefs.bEncryptConnection));
    // Paths are kept in the file system's encoding, unlike the ASCII fields, so they are decoded
    // with decodeName and encoded again with encodeName when stored.
    m_ui->caFileLineEdit->setText(QFile::decodeName(myPrefs.caFile));
    showEncryptionState();
    m_ui->storeIdentifiersAsWrittenCheckBox->setCheckState(
        checkState(myPrefs.bStoreIdentifiersAsWritten));
    m_ui->storeIssuerIdLineEdit->setText(QString::fromUtf8(myPrefs.storeIssuerId));
    m_ui->storeKeyIdLineEdit->setText(QString::fromUtf8(myPrefs.storeKeyId));
    m_ui->storeVendorNumberLineEdit->setText(QString::fromUtf8(myPrefs.storeVendorNumber));
    m_ui->storeApiUrlLineEdit->setText(QString::fromUtf8(myPrefs.storeApiUrl));
    m_ui->reportsFolderLineEdit->setText(QFile::decodeName(myPrefs.reportsFolder));
    m_ui->storeKeyFileLineEdit->setText(QFile::decodeName(myPrefs.storeKeyFile));
    // Drops a key left from an earlier showing. The setText calls above may have shown the key's
    // state with it still present, so the state is worked out again afterwards.
    m_chosenKey.clear();
    showStoreKeyState();
    m_ui->priceByMonthCheckBox->setCheckState(checkState(myPrefs.bPriceByMonth));
    m_ui->baseCurrencyLineEdit->setText(QString::fromUtf8(myPrefs.baseCurrency));
}

// Every field is checked before the first one is copied, so the record is either filled completely
// or left alone.
bool PrefsController::getDialogValuesAndPutInPrefs()
{
    if (!m_ui || fieldWithProblem() != nullptr)
        return false;
    copyAscii(myPrefs.serverName, privateDatabaseChosen() ? QString::fromLatin1(kPrivateServerName)
                                                          : m_ui->serverLineEdit->text());
    copyAscii(myPrefs.userName, m_ui->userLineEdit->text());
    copyAscii(myPrefs.password, m_ui->passwordLineEdit->text());
    myPrefs.bCreateRevenuesTable = flagOf(m_ui->createRevenuesTableCheckBox);
    myPrefs.bCreateCurrencyTable = flagOf(m_ui->createCurrencyTableCheckBox);
    myPrefs.bOpenSQLAfterImporting = flagOf(m_ui->openSQLAfterImportingCheckBox);
    // Stored before the transaction flag, which reads it in the next statement. Under bulk import
    // the transaction box shows a forced tick, so the saved choice is stored instead: a box that
    // was off before bulk import was ticked is stored as 0.
    myPrefs.bBulkInsert = flagOf(m_ui->bulkInsertCheckBox);
    myPrefs.bTransactionPerReport =
        myPrefs.bBulkInsert ? static_cast<signed char>(m_transactionChoice == Qt::Checked) : flagOf(m_ui->transactionPerReportCheckBox);
    myPrefs.bSkipImportedReports = flagOf(m_ui->skipImportedReportsCheckBox);
    myPrefs.bEncryptConnection = flagOf(m_ui->encryptConnectionCheckBox);
    // snprintf writes at most kPrefsText - 1 bytes and the terminator; fieldWithProblem has
    // already refused a longer path, so nothing is cut off.
    std::snprintf(myPrefs.caFile, kPrefsText, "%s",
                  QFile::encodeName(m_ui->caFileLineEdit->text()).constData());
    myPrefs.bStoreIdentifiersAsWritten = flagOf(m_ui->storeIdentifiersAsWrittenCheckBox);
    copyAscii(myPrefs.storeIssuerId, m_ui->storeIssuerIdLineEdit->text().trimmed());
    copyAscii(myPrefs.storeKeyId, m_ui->storeKeyIdLineEdit->text().trimmed());
    copyAscii(myPrefs.storeVendorNumber, m_ui->storeVendorNumberLineEdit->text().trimmed());
    // An emptied field means the default address, which is why fieldWithProblem lets empty text
    // pass.
    const QString apiUrl = m_ui->storeApiUrlLineEdit->text().trimmed();
    copyAscii(myPrefs.storeApiUrl,
              apiUrl.isEmpty() ? QString::fromLatin1(kDefaultStoreApiUrl) : apiUrl);
    std::snprintf(myPrefs.reportsFolder, kPrefsText, "%s",
                  QFile::encodeName(m_ui->reportsFolderLineEdit->text()).constData());
    std::snprintf(myPrefs.storeKeyFile, kPrefsText, "%s",
                  QFile::encodeName(m_ui->storeKeyFileLineEdit->text()).constData());
    myPrefs.bPriceByMonth = flagOf(m_ui->priceByMonthCheckBox);
    copyAscii(myPrefs.baseCurrency, m_ui->baseCurrencyLineEdit->text());
    return true;
}

// Only holds the key in m_chosenKey; closeOnOK puts it in the keyring. A refused file leaves an
// earlier choice and the key ID as they were.
void PrefsController::chooseStoreKey()
{
    if (!m_ui)
        return;
    const QString chosen = platform::chooseFileToOpen(
        m_window.get(), tr("The Store's Private Key"), QDir::homePath(),
        tr("Private keys (*.p8 *.pem);;All files (*)"));
    if (chosen.isEmpty())
        return;
    // At most 16 KiB is read, so picking some huge file by mistake costs little. If the file
    // cannot be opened, pem stays empty and goes through the same check.
    QFile file(chosen);
    QByteArray pem;
    if (file.open(QIODevice::ReadOnly))
        pem = file.read(16 * 1024);
    // Checked now, so that a wrong file is told here rather than at the first fetch.
    Es256Signer signer;
    std::string problem;
    if (!signer.setKey(pem.toStdString(), &problem)) {
        platform::runAlert(tr("Settings"),
                           tr("%1 cannot be used: %2. The store's key is the .p8 file offered "
                              "once when the key was made.")
                               .arg(QFileInfo(chosen).fileName(), QString::fromStdString(problem)),
                           tr("Ok"));
        return;
    }
    m_chosenKey = pem.toStdString();
    // The store names the file AuthKey_<key ID>.p8.
    const QString base = QFileInfo(chosen).completeBaseName();
    if (m_ui->storeKeyIdLineEdit->text().trimmed().isEmpty() && base.startsWith(u"AuthKey_"))
        m_ui->storeKeyIdLineEdit->setText(base.mid(8));
    // Needed even though a changed key ID refreshes the state by its signal: when the ID stays as
    // it is, only this call shows the newly chosen key.
    showStoreKeyState();
}

// A cancelled chooser returns an empty string, and the field then keeps its folder.
void PrefsController::chooseReportsFolder()
{
    if (!m_ui)
        return;
    const QString chosen = QFileDialog::getExistingDirectory(m_window.get(), tr("Reports Folder"),
                                                             QDir::homePath());
    if (!chosen.isEmpty())
        m_ui->reportsFolderLineEdit->setText(QDir::toNativeSeparators(chosen));
}

// The order is the precedence shown to the user: a key file, then a key chosen in this dialog,
// then the keyring. The keyring is asked last, and only when the first two are absent and there is
// a key ID. As this runs at each change of the ID, the label follows the typing; the secret itself
// is only tested for being empty.
void PrefsController::showStoreKeyState()
{
    if (!m_ui)
        return;
    QString state;
    const std::string keyId = m_ui->storeKeyIdLineEdit->text().trimmed().toStdString();
    std::string secret;
    CredentialStore* store = GetCredentialStore();
    if (!m_ui->storeKeyFileLineEdit->text().isEmpty())
        state = tr("The key file below is used");
    else if (!m_chosenKey.empty())
        state = tr("Chosen: stored in the keyring at OK");
    else if (!keyId.empty() && store != nullptr && store->lookUp(kStoreKeyringServer, keyId, secret)
             && !secret.empty())
        state = tr("In the keyring");
    else
        state = tr("No key in the keyring");
    m_ui->storeKeyStateLabel->setText(state);
}

void PrefsController::chooseCAFile()
{
    if (m_ui)
        chooseCAFileInto(m_window.get(), m_ui->caFileLineEdit);
}

// Static and free of the record, so another dialog can use it with its own field. The chooser
// opens at the file already named, or in the home folder when there is none.
void PrefsController::chooseCAFileInto(QWidget* owner, QLineEdit* field)
{
    const QString current = field->text();
    const QString chosen = platform::chooseFileToOpen(
        owner, tr("Certificate Authority"), current.isEmpty() ? QDir::homePath() : current,
        tr("Certificates (*.pem *.crt *.cer);;All files (*)"));
    if (!chosen.isEmpty())
        field->setText(QDir::toNativeSeparators(chosen));
}

// False before the dialog is set up.
bool PrefsController::privateDatabaseChosen() const
{
    return m_ui && m_ui->privateDatabaseRadioButton->isChecked();
}

// Fields are only disabled, not emptied, so their text is back in use when the user switches from
// the private database to a server.
void PrefsController::showEncryptionState()
{
    // The private database is reached by its socket alone: no address, account or encryption.
    const bool server = !privateDatabaseChosen();
    const std::initializer_list<QWidget*> serverFields{
        m_ui->serverLabel,   m_ui->serverLineEdit,   m_ui->userLabel, m_ui->userLineEdit,
        m_ui->passwordLabel, m_ui->passwordLineEdit, m_ui->encryptConnectionCheckBox};
    for (QWidget* widget : serverFields)
        widget->setEnabled(server);
    // The CA file only matters for an encrypted connection.
    const bool on = server && m_ui->encryptConnectionCheckBox->checkState() == Qt::Checked;
    m_ui->caFileLabel->setEnabled(on);
    m_ui->caFileLineEdit->setEnabled(on);
    m_ui->caFileButton->setEnabled(on);
}

// The checks form one chain, so the first that fails decides the field and the alert. ASCII comes
// first, ahead of the checks that parse the server and API address. Variables declared in a
// condition stay in scope for the branches after it, which is how the CA file's readability check
// uses caFile; moving a branch can break that.
QLineEdit* PrefsController::fieldWithProblem(QString* message) const
{
    QString label;
    QString text;
    std::string problem;
    QLineEdit* field = fieldWithoutAsciiForm(&label);
    if (field != nullptr) {
        text = tr("The field \"%1\" holds characters that are not ASCII. The settings can only "
                  "hold ASCII characters.")
                   .arg(label);
    } else if (ServerAddress address; !privateDatabaseChosen() && !ParseServerAddress(
                   m_ui->serverLineEdit->text().toStdString(), address, &problem)) {
        field = m_ui->serverLineEdit;
        text = tr("The field \"%1\" cannot be used: %2. Write the server as host, host:port or "
                  "[IPv6 address]:port.")
                   .arg(tr("Server"), QString::fromStdString(problem));
    } else if (const QString apiUrl = m_ui->storeApiUrlLineEdit->text().trimmed();
               !apiUrl.isEmpty() && !CheckStoreApiUrl(apiUrl.toStdString(), &problem)) {
        field = m_ui->storeApiUrlLineEdit;
        text = tr("The field \"%1\" cannot be used: %2.").arg(tr("Store API"), QString::fromStdString(problem));
    } else if (QLineEdit* path = QFile::encodeName(m_ui->reportsFolderLineEdit->text()).size()
                       >= static_cast<qsizetype>(kPrefsText)
                   ? m_ui->reportsFolderLineEdit
                   : QFile::encodeName(m_ui->storeKeyFileLineEdit->text()).size()
                       >= static_cast<qsizetype>(kPrefsText)
                   ? m_ui->storeKeyFileLineEdit
                   : nullptr) {
        field = path;
        text = tr("The field \"%1\" holds a path longer than %2 characters.")
                   .arg(path == m_ui->reportsFolderLineEdit ? tr("Reports folder") : tr("Key file"))
                   .arg(kPrefsText - 1);
    } else if (const QString caFile = m_ui->caFileLineEdit->text();
               QFile::encodeName(caFile).size() >= static_cast<qsizetype>(kPrefsText)) {
        field = m_ui->caFileLineEdit;
        text = tr("The field \"%1\" holds a path longer than %2 characters.")
                   .arg(tr("CA file"))
                   .arg(kPrefsText - 1);
    } else if (!privateDatabaseChosen()
               && m_ui->encryptConnectionCheckBox->checkState() == Qt::Checked && !caFile.isEmpty()
               && !(QFileInfo(caFile).isFile() && QFileInfo(caFile).isReadable())) {
        field = m_ui->caFileLineEdit;
        text = tr("The field \"%1\" names no file that can be read: %2").arg(tr("CA file"), caFile);
    } else if (!IsCurrencyCodeText(m_ui->baseCurrencyLineEdit->text().toStdString())) {
        field = m_ui->baseCurrencyLineEdit;
        text = tr("The field \"%1\" must be a currency code of three capital letters, such as "
                  "USD or EUR.")
                   .arg(tr("Base currency"));
    }
    // message is written only when there is a problem, and callers that need just the verdict,
    // such as getDialogValuesAndPutInPrefs, pass none.
    if (field != nullptr && message != nullptr)
        *message = text;
    return field;
}

QLineEdit* PrefsController::fieldWithoutAsciiForm(QString* label) const
{
    // The array size has to match the rows: a spare element would hold a null edit, which the loop
    // would dereference. The row order decides which field is named first when several fail. Paths
    // are left out because they may hold characters outside ASCII, and the base currency because
    // it has a stricter check of its own.
    const std::array<std::pair<QLineEdit*, QString>, 7> fields{{
        {m_ui->serverLineEdit, tr("Server")},
        {m_ui->userLineEdit, tr("User")},
        {m_ui->passwordLineEdit, tr("Password")},
        {m_ui->storeIssuerIdLineEdit, tr("Issuer ID")},
        {m_ui->storeKeyIdLineEdit, tr("Key ID")},
        {m_ui->storeVendorNumberLineEdit, tr("Vendor number")},
        {m_ui->storeApiUrlLineEdit, tr("Store API")},
    }};
    for (const auto& [edit, name] : fields) {
        if (!IsSettingsText(edit->text())) {
            if (label != nullptr)
                *label = name;
            return edit;
        }
    }
    return nullptr;
}
