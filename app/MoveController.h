#pragma once

#include "Prefs.h"

#include <QObject>
#include <QString>

#include <memory>

class QDialog;
class QProgressDialog;
class QWidget;
struct CopyOutcome;
namespace Ui {
class MoveToServer;
}

// File ▸ Move to a Server…: asks for a server as the settings name one, copies every table of
// the database there with the rows counted on both sides, and only then switches the settings
// to it. The data where it was stays until the user deletes it.
class MoveController : public QObject
{
    Q_OBJECT

public:
    explicit MoveController(QObject* parent = nullptr);
    ~MoveController() override;

    // Shows the dialog modally for the data on the server that prefs names. True when the data
    // was moved: prefs then names the new server, the settings file is written and the password
    // is in the keyring. The caller connects anew.
    bool run(QWidget* owner, _TPrefs& prefs);

    QDialog* window() const { return m_window.get(); }
    // The progress of the copy under way, null when none is.
    QProgressDialog* progressDialog() const { return m_progress; }

private slots:
    // The Move button: connects, copies, checks; the dialog stays open unless all went well.
    void move();
    void chooseCAFile();
    void showEncryptionState();

private:
    void setUp();
    // The settings for the server the fields name; false (the user told) when a field cannot
    // be used.
    bool targetFromFields(_TPrefs* target);
    // Runs the copy away from the window, showing its progress; Stop ends it.
    CopyOutcome copy(const _TPrefs& target);
    // Says what went wrong; the settings stay as they are.
    void tellFailure(const CopyOutcome& outcome, const QString& server);
    // The sentence at the end of a move.
    QString movedText(const CopyOutcome& outcome, const QString& server) const;

    std::unique_ptr<QDialog> m_window;
    std::unique_ptr<Ui::MoveToServer> m_ui;
    QProgressDialog* m_progress = nullptr; // the copy's, while it runs
    _TPrefs* m_prefs = nullptr;
    bool m_moved = false;
};
