#pragma once

#include "ConnectProblem.h"
#include "Prefs.h"

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QDialog;
class QThread;
class QWidget;
class PrefsController;
namespace Ui {
class SetUp;
}

// The set-up assistant: one page that chooses where the revenue is kept (the private database
// or a server, tried with Test Connection), the settings recommended for today's reports and
// whether the ECB's rates are fetched once connected. Start writes the settings file.
class SetUpController : public QObject
{
    Q_OBJECT

public:
    // How the assistant was closed.
    enum class Choice { Start, ByHand, Cancel };

    // settings opens the Settings dialog for the store's key (not owned; may be null).
    explicit SetUpController(PrefsController* settings, QObject* parent = nullptr);
    ~SetUpController() override;

    // Shows the assistant modally with the record's values (at the first run: the recommended
    // switches, and the private database unless a server answers at localhost); returns when it
    // has been closed. Start puts the choices into the record and writes it (writePrefs).
    Choice myShow(_TPrefs* prefs, bool firstRun);
    // Whether the last Start asked for the ECB's rates to be fetched.
    bool fetchEcbRatesChosen() const { return m_fetchEcbRates; }

    QDialog* window() const { return m_window.get(); }
    // The window the assistant belongs to once that is on screen.
    void setOwner(QWidget* owner) { m_owner = owner; }

    // The base currency offered for a locale: its own currency when the ECB gives a rate for
    // it (or it is the euro), else US dollars.
    static QString baseCurrencyFor(const QLocale& locale);
    // The currencies offered as the base: the euro and those the ECB gives rates for.
    static QStringList baseCurrencies();
    // What a tried connection found, in the user's words.
    static QString connectTryText(const ConnectTry& tried, const QString& server);

public slots:
    // Tries the server, user, password and encryption as typed; the answer shows beside the
    // button once the try is over (it runs beside the dialog, with short time-outs).
    void testConnection();
    void start();
    void setUpByHand();
    void cancel();

private:
    void setUp();
    void setValuesFromPrefs(bool firstRun);
    // Looks for a server at localhost beside the dialog: when none answers, the private
    // database is preselected (unless the user chose already).
    void probeLocalServer();
    // Runs TryConnect on its own thread and hands the result to done on this thread.
    void tryBeside(const _TPrefs& settings, std::function<void(const ConnectTry&)> done);
    void waitForTry();
    void showChoiceState();
    // The server's settings as typed, over the record's.
    _TPrefs typedServer() const;
    // The alert's text for a field the record cannot take; empty when all can.
    QString fieldProblem(QWidget** field) const;

    PrefsController* m_settings;
    std::unique_ptr<QDialog> m_window;
    std::unique_ptr<Ui::SetUp> m_ui;
    QPointer<QWidget> m_owner;
    _TPrefs* m_prefs = nullptr;
    Choice m_choice = Choice::Cancel;
    bool m_fetchEcbRates = false;
    bool m_choiceTouched = false; // the user picked where to keep the revenue
    bool m_privateAvailable = false;
    std::unique_ptr<QThread> m_try;
    int m_tryGeneration = 0; // a try's result counts while this is its number
};
