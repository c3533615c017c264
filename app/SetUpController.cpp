/*
 * Runs the modal dialog in which the user picks a private database or a MySQL/MariaDB server and a
 * few import and pricing settings. myShow fills the widgets from the caller's settings record,
 * runs the dialog and returns the choice; the record is written in start() alone, so other ways
 * out leave it as it was. Connections are tried on a worker thread: tryBeside starts it, the
 * answer comes back on the dialog's thread, and waitForTry joins it. A generation number tells a
 * current answer from an abandoned one. At a first run a quick try at localhost preselects the
 * database choice.
 */
#include "SetUpController.h"

#include "Alerts.h"
#include "FileChooser.h"
#include "DialogScroll.h"
#include "PrefsController.h"
#include "SettingsText.h"
#include "PrivateServer.h"
#include "SecretWipe.h"
#include "ServerAddress.h"

#include "ui_SetUp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

namespace {

// The currencies of the ECB's daily reference rates, each against the euro.
constexpr std::array<const char*, 29> kEcbCurrencies{
    "AUD", "BRL", "CAD", "CHF", "CNY", "CZK", "DKK", "GBP", "HKD", "HUF",
    "IDR", "ILS", "INR", "ISK", "JPY", "KRW", "MXN", "MYR", "NOK", "NZD",
    "PHP", "PLN", "RON", "SEK", "SGD", "THB", "TRY", "USD", "ZAR",
};

// How long the dialog waits for the look at localhost before it shows; the answer may
// still come later.
constexpr int kProbeWaitMs = 300;

// The user this program runs as: the local server may know them by the socket alone.
QByteArray currentUser()
{
    // An unset and an empty USER are treated alike: both give "root".
    const QByteArray user = qgetenv("USER");
    return user.isEmpty() ? QByteArrayLiteral("root") : user;
}

// One connect tried beside the dialog.
struct ConnectTrial
{
    // The thread's function and the finished handler share the trial through a shared_ptr, so it
    // lives until both have let go, and its copy of the password is wiped then.
    _TPrefs settings{};
    ConnectTry result;
    ~ConnectTrial() { WipeSecret(settings.password, sizeof settings.password); }
};

} // namespace

SetUpController::SetUpController(PrefsController* settings, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
{
}

// The finished handler uses this object, so a running try is joined before the members go.
SetUpController::~SetUpController()
{
    waitForTry();
}

QStringList SetUpController::baseCurrencies()
{
    // EUR is added by hand because the table lists what is quoted against the euro, not the euro
    // itself: 29 codes and EUR make 30. Sorting then puts EUR between DKK and GBP.
    QStringList codes{QStringLiteral("EUR")};
    for (const char* code : kEcbCurrencies)
        codes << QString::fromLatin1(code);
    codes.sort();
    return codes;
}

// Proposes the locale's own currency when rates for it are published: a German locale gives EUR. A
// currency outside the list, such as RUB, or a locale without one, such as the C locale, gives
// USD.
QString SetUpController::baseCurrencyFor(const QLocale& locale)
{
    const QString code = locale.currencySymbol(QLocale::CurrencyIsoCode);
    return baseCurrencies().contains(code) ? code : QStringLiteral("USD");
}

// Turns the outcome of a try into the sentence shown under the fields. The server's own error text
// appears just for ConnectFailure::Other, which leaves the switch for the last line; the named
// failures have their own wording.
QString SetUpController::connectTryText(const ConnectTry& tried, const QString& server)
{
    const QString error = QString::fromStdString(tried.error.text);
    switch (tried.failure) {
    case ConnectFailure::None: {
        // "10.11.6-MariaDB-0+deb12u1" names MariaDB 10.11.6; MySQL names only its number.
        const QString version = QString::fromStdString(tried.serverVersion);
        static const QRegularExpression number(QStringLiteral("^\\d+(\\.\\d+)*"));
        const QString digits = number.match(version).captured();
        const QString product = version.contains(QLatin1String("MariaDB"), Qt::CaseInsensitive)
            ? QStringLiteral("MariaDB")
            : QStringLiteral("MySQL");
        // A version that does not begin with a digit yields no captured number and is shown whole,
        // without a product name. "8.0.36" becomes "MySQL 8.0.36".
        return tr("Connected: %1").arg(digits.isEmpty() ? version : product + QLatin1Char(' ') + digits);
    }
    case ConnectFailure::NoServer:
        return tr("No MySQL or MariaDB server answers at %1.").arg(server);
    case ConnectFailure::UnknownHost:
        return tr("The server name %1 is not known.").arg(server);
    case ConnectFailure::AccessDenied:
        return tr("The server refused this user name or password.");
    case ConnectFailure::CertificateRefused:
        return tr("The server's certificate was refused. Choose the CA file that signed it.");
    case ConnectFailure::NotEncrypted:
        return tr("The server does not encrypt connections. Turn encryption off, or on at the server.");
    case ConnectFailure::Other:
        break;
    }
    return tr("Not connected: %1").arg(error);
}

// Builds the window and its connections. myShow calls this only while there is no window, as the
// same dialog serves later shows and a second pass would connect the signals twice. The values are
// filled in separately, by setValuesFromPrefs.
void SetUpController::setUp()
{
    m_window = std::make_unique<QDialog>();
    m_ui = std::make_unique<Ui::SetUp>();
    m_ui->setupUi(m_window.get());
    // A dialog is closed or confirmed, never minimised or maximised.
    m_window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                             | Qt::WindowCloseButtonHint);
    QPushButton* startButton = m_ui->buttonBox->addButton(tr("Start"), QDialogButtonBox::AcceptRole);
    // setValuesFromPrefs finds the button by this name, since it is made here and has no member in
    // m_ui. Both places must use the same name.
    startButton->setObjectName(QStringLiteral("startButton"));
    startButton->setDefault(true);
    // With all its buttons, so that their row is measured whole.
    ScrollWhenTooTall(m_window.get(), m_ui->buttonLayout, QStringLiteral("setUpScrollArea"));
    m_ui->baseCurrencyComboBox->addItems(baseCurrencies());

    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &SetUpController::start);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &SetUpController::cancel);
    connect(m_ui->byHandButton, &QPushButton::clicked, this, &SetUpController::setUpByHand);
    connect(m_ui->testConnectionButton, &QPushButton::clicked, this, &SetUpController::testConnection);
    for (QRadioButton* choice : {m_ui->privateDatabaseRadioButton, m_ui->serverDatabaseRadioButton}) {
        // clicked comes from the user, while toggled also comes from setChecked. So filling in the
        // values or the probe's own choice does not count as touched, but the enabled fields still
        // follow it.
        connect(choice, &QRadioButton::clicked, this, [this] { m_choiceTouched = true; });
        connect(choice, &QRadioButton::toggled, this, &SetUpController::showChoiceState);
    }
    connect(m_ui->encryptConnectionCheckBox, &QCheckBox::stateChanged, this,
            &SetUpController::showChoiceState);
    connect(m_ui->priceByMonthCheckBox, &QCheckBox::toggled, m_ui->baseCurrencyComboBox,
            &QWidget::setEnabled);
    // A result shown stays only as long as what was tried.
    for (QLineEdit* edit : {m_ui->serverLineEdit, m_ui->userLineEdit, m_ui->passwordLineEdit,
                            m_ui->caFileLineEdit})
        connect(edit, &QLineEdit::textEdited, m_ui->testResultLabel, &QLabel::clear);
    connect(m_ui->caFileButton, &QPushButton::clicked, this,
            [this] { PrefsController::chooseCAFileInto(m_window.get(), m_ui->caFileLineEdit); });
    connect(m_ui->storeKeyButton, &QPushButton::clicked, this, [this] {
        if (m_settings == nullptr)
            return;
        m_settings->setOwner(m_window.get());
        m_settings->myShowStore();
    });
}

// Blocks until the dialog is closed. prefs must not be null and must stay valid throughout,
// because the slots reach it through m_prefs.
SetUpController::Choice SetUpController::myShow(_TPrefs* prefs, bool firstRun)
{
    m_prefs = prefs;
    // The answer for Escape and the close box, which close the dialog without passing through
    // start, setUpByHand or cancel.
    m_choice = Choice::Cancel;
    m_fetchEcbRates = false;
    m_choiceTouched = false;
    if (!m_window)
        setUp();
    // Must come before the probe: it sets m_privateAvailable, which the next condition reads, and
    // the radio button that the probe may change.
    setValuesFromPrefs(firstRun);
    if (firstRun && !IsPrivateServer(prefs->serverName) && m_privateAvailable)
        probeLocalServer();
    // The flags are passed along because setParent without them would turn the dialog into a child
    // widget inside its owner.
    if (m_owner != nullptr && m_owner->isVisible() && m_window->parentWidget() != m_owner)
        m_window->setParent(m_owner, m_window->windowFlags());
    m_window->adjustSize();
    // Escape and the close box end here through QDialog::reject, like Cancel.
    m_window->exec();
    // Joins a try still running, so that no answer reaches the widgets after the dialog has
    // closed. The return can be held up for as long as that connect takes.
    waitForTry();
    // The record belongs to the caller. With the pointer cleared, start() does nothing outside a
    // show.
    m_prefs = nullptr;
    return m_choice;
}

// Fills every field anew, since the window keeps what was typed in an earlier show. Needs m_prefs
// set.
void SetUpController::setValuesFromPrefs(bool firstRun)
{
    const _TPrefs& prefs = *m_prefs;
    const bool privateDatabase = IsPrivateServer(prefs.serverName);
    const Status available = PrivateServerAvailable();
    m_privateAvailable = available.ok();
    // Chosen already, it stays offered, so that the choice shows.
    m_ui->privateDatabaseRadioButton->setEnabled(m_privateAvailable || privateDatabase);
    m_ui->privateStateLabel->setText(
        m_privateAvailable ? QString()
                           : tr("Not available: %1").arg(QString::fromStdString(available.error().text)));
    m_ui->privateStateLabel->setVisible(!m_privateAvailable);
    (privateDatabase ? m_ui->privateDatabaseRadioButton : m_ui->serverDatabaseRadioButton)->setChecked(true);

    // The private server's name is a marker for this program, not a host to type, so the server
    // fields start from localhost and an empty password instead.
    m_ui->serverLineEdit->setText(privateDatabase ? QStringLiteral("localhost")
                                                  : QString::fromUtf8(prefs.serverName));
    m_ui->userLineEdit->setText(QString::fromUtf8(prefs.userName));
    m_ui->passwordLineEdit->setText(privateDatabase ? QString() : QString::fromUtf8(prefs.password));
    m_ui->encryptConnectionCheckBox->setChecked(prefs.bEncryptConnection != 0);
    m_ui->caFileLineEdit->setText(QFile::decodeName(prefs.caFile));
    m_ui->testResultLabel->clear();

    // At the first run the recommended settings; later the record's, so that a setting turned
    // off is not turned on again behind the user's back.
    m_ui->storeIdentifiersAsWrittenCheckBox->setChecked(firstRun || prefs.bStoreIdentifiersAsWritten);
    m_ui->skipImportedReportsCheckBox->setChecked(firstRun || prefs.bSkipImportedReports);
    m_ui->priceByMonthCheckBox->setChecked(firstRun || prefs.bPriceByMonth);
    // Set directly as well as by the toggled signal, which stays silent when setChecked does not
    // change the state.
    m_ui->baseCurrencyComboBox->setEnabled(m_ui->priceByMonthCheckBox->isChecked());
    // The record's currency counts only when it was in use, that is, after the first run with
    // pricing by month on. Otherwise the locale's currency is proposed.
    const QString base = !firstRun && prefs.bPriceByMonth ? QString::fromLatin1(prefs.baseCurrency)
                                                          : baseCurrencyFor(QLocale());
    // A currency from the record that is not in the list is added first, because setCurrentText on
    // a combo box that is not editable selects existing items only.
    if (m_ui->baseCurrencyComboBox->findText(base) < 0)
        m_ui->baseCurrencyComboBox->addItem(base);
    m_ui->baseCurrencyComboBox->setCurrentText(base);
    // This choice is not read from the record: it is on at each show, and start() hands it over in
    // m_fetchEcbRates.
    m_ui->fetchEcbRatesCheckBox->setChecked(true);
    showChoiceState();
    if (auto* startButton = m_window->findChild<QPushButton*>(QStringLiteral("startButton")))
        startButton->setFocus();
}

// Derives what is enabled from the widgets' present state, so it may be called at any time and
// repeatedly. Switching the radio buttons calls it twice, once for the button going off and once
// for the one going on.
void SetUpController::showChoiceState()
{
    if (!m_ui)
        return;
    const bool server = m_ui->serverDatabaseRadioButton->isChecked();
    const std::initializer_list<QWidget*> serverFields{
        m_ui->serverLabel,   m_ui->serverLineEdit,   m_ui->userLabel,
        m_ui->userLineEdit,  m_ui->passwordLabel,    m_ui->passwordLineEdit,
        m_ui->encryptConnectionCheckBox,             m_ui->testConnectionButton,
        m_ui->testResultLabel};
    for (QWidget* widget : serverFields)
        widget->setEnabled(server);
    // Must follow the loop, which has just enabled the button whenever the server is chosen.
    if (m_try != nullptr && m_try->isRunning())
        m_ui->testConnectionButton->setEnabled(false);
    // The CA file only matters for an encrypted connection.
    const bool encrypted = server && m_ui->encryptConnectionCheckBox->isChecked();
    for (QWidget* widget : std::initializer_list<QWidget*>{m_ui->caFileLabel, m_ui->caFileLineEdit,
                                                           m_ui->caFileButton})
        widget->setEnabled(encrypted);
}

// Tries localhost as the current user, without password or encryption, to find the better
// preselection. An answer within kProbeWaitMs is delivered before the dialog opens; a later one
// arrives through the dialog's event loop.
void SetUpController::probeLocalServer()
{
    _TPrefs local = *m_prefs;
    CopySettingsText(local.serverName, "localhost");
    CopySettingsText(local.userName, currentUser());
    // The copy of the record carries its password, which must not go into this try.
    WipeSecret(local.password, sizeof local.password);
    local.bEncryptConnection = 0;
    local.caFile[0] = '\0';
    tryBeside(local, [this](const ConnectTry& tried) {
        // A late answer must not overturn a choice the user has already made.
        if (m_choiceTouched || m_ui == nullptr)
            return;
        // Only silence speaks for the private database. Another failure, such as a refused login,
        // still selects the server, as something may well be running there.
        if (tried.failure == ConnectFailure::NoServer) {
            m_ui->privateDatabaseRadioButton->setChecked(true);
        } else {
            m_ui->serverDatabaseRadioButton->setChecked(true);
            // The local server knows this user already (by the socket): nothing to type.
            if (tried.failure == ConnectFailure::None)
                m_ui->userLineEdit->setText(QString::fromLocal8Bit(currentUser()));
        }
    });
    // Mostly over at once (no socket, or a local answer): the dialog then opens as it stays.
    if (m_try != nullptr && m_try->wait(QDeadlineTimer(kProbeWaitMs)))
        QCoreApplication::sendPostedEvents(this);
}

// Runs one connect on a thread of its own and calls done with the result on this object's thread.
// The settings are copied into the trial, so the caller's record may change meanwhile.
void SetUpController::tryBeside(const _TPrefs& settings, std::function<void(const ConnectTry&)> done)
{
    waitForTry();
    auto trial = std::make_shared<ConnectTrial>();
    trial->settings = settings;
    m_try.reset(QThread::create([trial] { trial->result = TryConnect(trial->settings); }));
    // The handler keeps the number of its own try. If this is 1 and waitForTry then raises the
    // counter to 2, a delivery still queued compares 1 with 2 and returns.
    const int generation = ++m_tryGeneration;
    // Delivered on this thread; a try given up (the dialog closed) delivers nothing.
    connect(m_try.get(), &QThread::finished, this, [this, generation, trial, done = std::move(done)] {
        if (generation != m_tryGeneration)
            return;
        done(trial->result);
        // The thread no longer counts as running here, so the test button becomes available again
        // if the server is still chosen.
        showChoiceState();
    });
    m_try->start();
    showChoiceState();
}

// Blocks until the current try has ended, then drops it. Does nothing when there is none, so it
// can be called freely.
void SetUpController::waitForTry()
{
    if (!m_try)
        return;
    m_try->wait();
    // Its delivery, if still queued, finds another try or none and does nothing.
    ++m_tryGeneration;
    m_try.reset();
}

// Starts from a copy of the record, so settings without a field here keep their values. Call
// fieldProblem first: toLatin1 replaces characters outside Latin-1, and the texts must fit the
// record. Needs m_prefs set.
_TPrefs SetUpController::typedServer() const
{
    _TPrefs typed = *m_prefs;
    CopySettingsText(typed.serverName, m_ui->serverLineEdit->text().toLatin1());
    CopySettingsText(typed.userName, m_ui->userLineEdit->text().toLatin1());
    CopySettingsText(typed.password, m_ui->passwordLineEdit->text().toLatin1());
    typed.bEncryptConnection = m_ui->encryptConnectionCheckBox->isChecked() ? 1 : 0;
    CopySettingsText(typed.caFile, QFile::encodeName(m_ui->caFileLineEdit->text()));
    return typed;
}

// Returns the first problem found, or an empty string. With a problem *field is set in each case,
// so callers may focus it unchecked; without one it is left untouched.
QString SetUpController::fieldProblem(QWidget** field) const
{
    const std::array<std::pair<QLineEdit*, QString>, 3> texts{{
        {m_ui->serverLineEdit, tr("Server")},
        {m_ui->userLineEdit, tr("User")},
        {m_ui->passwordLineEdit, tr("Password")},
    }};
    for (const auto& [edit, name] : texts) {
        if (!IsSettingsText(edit->text())) {
            *field = edit;
            return tr("The field \"%1\" holds characters that are not ASCII. The settings can only "
                      "hold ASCII characters.")
                .arg(name);
        }
    }
    std::string problem;
    // Parsed just to learn whether it can be: the address is dropped, and the settings keep the
    // text as typed.
    if (ServerAddress address;
        !ParseServerAddress(m_ui->serverLineEdit->text().toStdString(), address, &problem)) {
        *field = m_ui->serverLineEdit;
        return tr("The field \"%1\" cannot be used: %2. Write the server as host, host:port or "
                  "[IPv6 address]:port.")
            .arg(tr("Server"), QString::fromStdString(problem));
    }
    const QString caFile = m_ui->caFileLineEdit->text();
    // Measured in encoded bytes, not letters: "ä" takes two in UTF-8. A path of kPrefsText - 1
    // bytes passes and one of kPrefsText does not, leaving room for the closing zero. Checked even
    // with encryption off, because start() stores the path either way.
    if (QFile::encodeName(caFile).size() >= static_cast<qsizetype>(kPrefsText)) {
        *field = m_ui->caFileLineEdit;
        return tr("The field \"%1\" holds a path longer than %2 characters.")
            .arg(tr("CA file"))
            .arg(kPrefsText - 1);
    }
    // The file itself matters only when encryption is on, and an empty field means that no CA file
    // was chosen.
    if (m_ui->encryptConnectionCheckBox->isChecked() && !caFile.isEmpty()
        && !(QFileInfo(caFile).isFile() && QFileInfo(caFile).isReadable())) {
        *field = m_ui->caFileLineEdit;
        return tr("The field \"%1\" names no file that can be read: %2").arg(tr("CA file"), caFile);
    }
    return {};
}

void SetUpController::testConnection()
{
    // A second try would make tryBeside wait for the first one and freeze the dialog meanwhile.
    if (!m_ui || (m_try != nullptr && m_try->isRunning()))
        return;
    QWidget* field = nullptr;
    if (const QString problem = fieldProblem(&field); !problem.isEmpty()) {
        m_ui->testResultLabel->setText(problem);
        field->setFocus();
        return;
    }
    // Kept by value for the handler, so the answer names the server that was tried even if the
    // field has been edited since.
    const QString server = m_ui->serverLineEdit->text().isEmpty() ? QStringLiteral("localhost")
                                                                  : m_ui->serverLineEdit->text();
    m_ui->testResultLabel->setText(tr("Trying %1\u2026").arg(server));
    tryBeside(typedServer(), [this, server](const ConnectTry& tried) {
        m_ui->testResultLabel->setText(connectTryText(tried, server));
    });
}

// Checks the fields, writes the dialog's values into the record and closes. After a problem the
// dialog stays open with nothing written. The private database skips the check, as it uses none of
// those fields.
void SetUpController::start()
{
    if (!m_window || m_prefs == nullptr)
        return;
    const bool privateDatabase = m_ui->privateDatabaseRadioButton->isChecked();
    if (!privateDatabase) {
        QWidget* field = nullptr;
        if (const QString problem = fieldProblem(&field); !problem.isEmpty()) {
            platform::runAlert(tr("Set Up"), problem, tr("Ok"));
            field->setFocus();
            return;
        }
    }
    _TPrefs& prefs = *m_prefs;
    // The private branch leaves the user name and CA file in the record, so they show again at the
    // next setup.
    if (privateDatabase) {
        // Reached by its socket alone: no password, no encryption.
        CopySettingsText(prefs.serverName, kPrivateServerName);
        WipeSecret(prefs.password, sizeof prefs.password);
        prefs.bEncryptConnection = 0;
    } else {
        _TPrefs typed = typedServer();
        std::copy(std::begin(typed.serverName), std::end(typed.serverName), prefs.serverName);
        std::copy(std::begin(typed.userName), std::end(typed.userName), prefs.userName);
        std::copy(std::begin(typed.password), std::end(typed.password), prefs.password);
        std::copy(std::begin(typed.caFile), std::end(typed.caFile), prefs.caFile);
        prefs.bEncryptConnection = typed.bEncryptConnection;
        // The password now lives in the record; this local copy is wiped before it goes out of
        // scope.
        WipeSecret(typed.password, sizeof typed.password);
    }
    prefs.bStoreIdentifiersAsWritten = m_ui->storeIdentifiersAsWrittenCheckBox->isChecked() ? 1 : 0;
    prefs.bSkipImportedReports = m_ui->skipImportedReportsCheckBox->isChecked() ? 1 : 0;
    prefs.bPriceByMonth = m_ui->priceByMonthCheckBox->isChecked() ? 1 : 0;
    // With pricing by month off, the record keeps the base currency it had.
    if (prefs.bPriceByMonth)
        CopySettingsText(prefs.baseCurrency, m_ui->baseCurrencyComboBox->currentText().toLatin1());
    m_fetchEcbRates = m_ui->fetchEcbRatesCheckBox->isChecked();
    m_choice = Choice::Start;
    // accept() only tells exec() to end; myShow goes on after this slot returns, so m_prefs is
    // still set for writePrefs.
    m_window->accept();
    writePrefs(m_prefs);
}

// reject() on the window does not raise the button box's rejected signal, so cancel() does not run
// and ByHand stands as the answer.
void SetUpController::setUpByHand()
{
    m_choice = Choice::ByHand;
    if (m_window)
        m_window->reject();
}

void SetUpController::cancel()
{
    m_choice = Choice::Cancel;
    if (m_window)
        m_window->reject();
}
