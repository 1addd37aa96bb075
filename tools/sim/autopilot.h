#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QMessageBox;
class QPushButton;

namespace wifi_config {
class MainWindow;
}

// Drives the real window the way a person would, for runs without one: picks the device's
// SSID and the chosen external network, types the password, answers every dialog, and prints
// each status line and dialog with the seconds since the start.
class Autopilot : public QObject {
    Q_OBJECT

public:
    Autopilot(wifi_config::MainWindow* window, QString external_ssid, QString external_password, QObject* parent = nullptr);
    // Saves a picture of the window as it offers the external networks, before choosing one.
    void set_screenshot_path(const QString& path) { screenshot_path_ = path; }
    // Whether the setup ended with "Connected to INTERNET".
    bool connected() const { return connected_; }

private:
    void tick();
    void print(const QString& line);
    void answer(QWidget* dialog);
    QString choose(QMessageBox* box);

    QPointer<wifi_config::MainWindow> window_;
    const QString external_ssid_;
    const QString external_password_;
    QString screenshot_path_;
    QElapsedTimer since_start_;
    QElapsedTimer since_change_;
    QTimer timer_;
    QPointer<QWidget> last_dialog_;
    QPointer<QPushButton> last_clicked_;
    int reconnect_questions_ = 0;
    int verification_questions_ = 0;
    bool connected_ = false;
};
