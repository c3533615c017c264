#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QWidget;
namespace Ui {
class About;
}

// The about panel, set up on first use: the version and the connection's description.
class AboutController : public QObject
{
    Q_OBJECT

public:
    explicit AboutController(QObject* parent = nullptr);
    ~AboutController() override;

    // Sets the panel up when needed, fills its text anew and brings it to the front.
    void myShow(const QString& description);
    QWidget* window() const { return m_window.get(); }
    QString text() const;
    int timesSetUp() const { return m_setUpCount; }

public slots:
    void onClose();

private:
    void setUp();

    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<Ui::About> m_ui;
    int m_setUpCount = 0;
};
