#pragma once

#include "flow/setup_flow.h"
#include "ui/activity_bar.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTextEdit;
class QVBoxLayout;

namespace wifi_config {

// The tool's one window: one status line, two fixed buttons and a list of SSID buttons, with a
// busy bar under the status line and a "Details" view of the run below the list. It shows what
// the SetupFlow it is given reports (its record in Details) and hands the user's clicks to it;
// the flow's questions are answered by whoever the flow was built with (the dialogs, the demo's
// autopilot). Closing the window at any moment stops the flow (and its running worker, and the
// open question) before the window goes.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    // Connects to flow, which outlives the window; the flow starts when its owner says so.
    explicit MainWindow(SetupFlow& flow, QWidget* parent = nullptr);
    ~MainWindow() override;

    SetupFlow* flow() const { return flow_; }

    // Shows a status line (trimmed; an empty one changes nothing) and adds it to the details.
    void update_status(const QString& message);

    QString status_text() const;
    QStringList listed_ssids() const;

    QLabel* status_label() const { return status_label_; }
    QPushButton* scan_device_button() const { return scan_device_button_; }
    QPushButton* rescan_router_button() const { return rescan_router_button_; }
    // "Other Network..." below the external networks; none while they are not on offer.
    QPushButton* other_network_button() const;
    QScrollArea* scroll() const { return scroll_; }
    QList<QPushButton*> list_buttons() const;
    ActivityBar* busy_indicator() const { return busy_indicator_; }
    // Beside the bar during a wait with a deadline: "112 s left"; empty otherwise.
    QLabel* time_left_label() const { return time_left_; }
    // Under the status line: how the running step fares (each round of the Internet test), or
    // in plain words what a status line in the device's own terms means; empty when neither.
    QLabel* step_note_label() const { return step_note_; }
    QPushButton* details_button() const { return details_button_; }
    QTextEdit* details_view() const { return details_view_; }
    // The details as plain text, as "Copy" hands them over: an entry per line with its time, later
    // lines of an entry indented under its text.
    QString details_text() const;
    QPushButton* copy_button() const { return copy_button_; }
    // "Save to File": the details in a new file of the user's temporary folder, only when asked
    // (the tool keeps no log of its own); Details names the file.
    QPushButton* save_button() const { return save_button_; }
    // Writes them there now; the file's path, empty when it could not be written.
    QString save_details();

signals:
    // Each new line of the status label, for observers such as the demo's autopilot.
    void status_shown(const QString& line);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void set_busy(bool busy);
    void clear_list();
    // notes: a short note shown beside an SSID ("WPA3 only"). other: a last button that asks for
    // a name the list does not show.
    // look: for the external networks, their signal and security, drawn beside the name.
    void fill_list(const QStringList& ssids, const std::function<void(const QString&)>& handler,
                   const QHash<QString, QString>& notes = {}, const std::function<void()>& other = {},
                   const std::function<NetworkLook(const QString&)>& look = {});
    // Shows or hides the busy bar; independent of set_busy, which only enables and disables.
    void show_activity(bool active);
    void show_step_note(const QString& line);
    // The seconds left beside the bar while it shows a wait with a deadline; nothing otherwise.
    void show_time_left();
    // Adds an entry with the time to the details of the run. Never given a password.
    void add_to_details(const QString& text);
    // Keeps the whole frame on the screen's free area: the size shrinks where the area is
    // smaller, and a frame that sticks out slides in.
    void fit_to_screen();
    // Where the window manager frames the window only once it is on the screen (X11), fits
    // again when that frame becomes known, unless the window was resized meanwhile.
    void refit_when_frame_known();

    QLabel* status_label_ = nullptr;
    QPushButton* scan_device_button_ = nullptr;
    QPushButton* rescan_router_button_ = nullptr;
    QHash<QString, QString> network_notes_;  // of the list on offer
    QScrollArea* scroll_ = nullptr;
    QWidget* scroll_content_ = nullptr;
    QVBoxLayout* scroll_layout_ = nullptr;
    ActivityBar* busy_indicator_ = nullptr;
    QLabel* time_left_ = nullptr;
    QLabel* step_note_ = nullptr;
    QPushButton* details_button_ = nullptr;
    QWidget* details_panel_ = nullptr;
    QTextEdit* details_view_ = nullptr;
    // The details view stays at its end while it is there; a user who scrolled up stays put.
    bool details_follow_end_ = true;
    QPushButton* copy_button_ = nullptr;
    QPushButton* save_button_ = nullptr;

    bool fitted_to_screen_ = false;
    bool awaiting_frame_ = false;
    QSize fitted_size_;
    SetupFlow* flow_ = nullptr;
};

}  // namespace wifi_config
