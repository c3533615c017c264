/*
 * Builds a small window once, on the first myShow, and reuses it: later calls refill the version
 * text and raise the window again. onClose, reached from the button or Escape, just hides it, so
 * its widgets stay for the next myShow.
 */
#include "AboutController.h"

#include "ui_About.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QPixmap>
#include <QShortcut>
#include <QWidget>

AboutController::AboutController(QObject* parent)
    : QObject(parent)
{
}

// Defined here, where ui_About.h makes Ui::About complete: the unique_ptr in the header cannot
// delete a type that is merely declared.
AboutController::~AboutController() = default;

void AboutController::setUp()
{
    m_window = std::make_unique<QWidget>();
    m_ui = std::make_unique<Ui::About>();
    m_ui->setupUi(m_window.get());
    const QPixmap icon(QStringLiteral(":/revenue-importer.png"));
    if (icon.isNull())
        m_ui->iconLabel->hide();
    else
        m_ui->iconLabel->setPixmap(icon.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    connect(m_ui->closeButton, &QPushButton::clicked, this, &AboutController::onClose);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), m_window.get());
    connect(escape, &QShortcut::activated, this, &AboutController::onClose);
    ++m_setUpCount;
}

void AboutController::myShow(const QString& description)
{
    if (!m_window)
        setUp();
    m_ui->outletToVers->setText(tr("vers:") + QCoreApplication::applicationVersion()
                                + QLatin1Char('\n') + description);
    m_window->adjustSize();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

QString AboutController::text() const
{
    // Before the first myShow there is no label to read, so the text is empty.
    return m_ui ? m_ui->outletToVers->text() : QString();
}

void AboutController::onClose()
{
    if (m_window)
        m_window->hide();
}
