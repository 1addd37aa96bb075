// Device access recovery: after a submission the device restarts its wireless, and the worker
// has to reach its web interface again before the first status poll.
#include "workers/apply_and_verify_worker.h"

#include "clock.h"
#include "details.h"
#include "failures.h"
#include "platform/credentials.h"
#include "settings.h"
#include "text.h"
#include "windows_net/device_link.h"
#include "windows_net/wifi_connection.h"
#include "windows_net/wifi_scan.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <optional>

namespace wifi_config {

namespace {

// The texts a person reads, through the translation installed.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(wifi_config::workers)
};

// Pause after asking Windows to leave another network, before the same round goes on to scan.
constexpr std::chrono::seconds after_disconnect{1};
// A connect attempt that failed quickly is not repeated sooner than this after it began.
constexpr std::chrono::seconds connect_spacing{8};

// Folds both sides, so "Device-AP" matches "DEVICE-ap"; an empty list gives false.
bool lists_ignoring_case(const QStringList& ssids, const QString& ssid) {
    const QString folded = case_fold(ssid);
    return std::any_of(ssids.begin(), ssids.end(), [&](const QString& s) { return case_fold(s) == folded; });
}

}  // namespace

ApplyAndVerifyWorker::Access ApplyAndVerifyWorker::ensure_router_access() {
    // The first question is routine (a restart that takes longer than the wait); the other way
    // to the device's address is named once the run does not get past it, and so is the trap of a
    // device whose own Wi-Fi stays off while its client link cannot join.
    for (bool asked_before = false;; asked_before = true) {
        if (reconnect_router_access_once()) return Access::reached;
        const QString message = Texts::tr("The original RKV3MA Wi-Fi connection has not been established yet.") +
                                (asked_before ? other_route_advice(link_) : QString());
        const bool trap = asked_before && submitted_ && link_.mode == ConnectionMode::wifi;
        if (trap) {
            const QString trap_message = message +
                                         Texts::tr(
                                             "\n\nAn RKV3MA keeps its own Wi-Fi off while it cannot join \"%1\" (most often because "
                                             "the password is wrong). Connect it to this PC with an Ethernet cable to correct the "
                                             "settings there.")
                                             .arg(target_ssid_);
            const UserChoice answer = ask([&] { emit choice_required(ChoiceKind::device_wifi_trap, trap_message); });
            if (answer == UserChoice::use_cable) return recover_over_cable();
            if (answer != UserChoice::retry) {
                throw OperationFailure(
                    Texts::tr("Setup ended before the RKV3MA Wi-Fi connection was restored.") + other_route_advice(link_),
                    RunCause::device_not_found);
            }
        } else {
            const UserChoice answer = ask([this, &message] { emit reconnect_choice_required(message); });
            if (answer != UserChoice::retry) {
                throw OperationFailure(
                    Texts::tr("Setup ended before the RKV3MA Wi-Fi connection was restored.") + other_route_advice(link_),
                    RunCause::device_not_found);
            }
        }
        emit_status(Texts::tr("Retrying Wi-Fi connection only; settings will not be applied again."));
    }
}

ApplyAndVerifyWorker::Access ApplyAndVerifyWorker::recover_over_cable() {
    // As the setup does before it uses the cable: Windows leaves the Wi-Fi, so that the device's
    // address is reached on the cable alone.
    emit_status(Texts::tr("Disconnecting Windows Wi-Fi..."));
    request_windows_wifi_disconnect();
    link_ = DeviceLink::over_ethernet();
    if (web_ui_.session) web_ui_.session->send_from(link_.source());
    emit link_changed(link_);
    emit_status(Texts::tr("Connection mode: Ethernet"));
    if (ensure_router_access() == Access::reapply) return Access::reapply;  // over the cable now
    login_again();
    const QString message = Texts::tr("The RKV3MA answers on the cable. Its own Wi-Fi stays off while it cannot join \"%1\".\n\n"
                                      "Type the password of \"%1\" again, or switch off the RKV3MA's connection to it, which "
                                      "brings the RKV3MA's own Wi-Fi back.")
                                .arg(target_ssid_);
    const UserChoice answer = ask([&] { emit choice_required(ChoiceKind::over_cable, message); });
    if (answer == UserChoice::new_password) {
        take_new_key();
        emit_status(Texts::tr("Re-Applying settings with the new password."));
        return Access::reapply;
    }
    if (answer != UserChoice::client_link_off) {
        throw OperationFailure(Texts::tr("Setup ended with the RKV3MA on the cable. It keeps the settings for \"%1\" and its own "
                                         "Wi-Fi stays off until it can join.")
                                   .arg(target_ssid_),
                               RunCause::no_client_link);
    }
    emit_status(Texts::tr("Switching off the RKV3MA's connection to \"%1\"...").arg(target_ssid_));
    submit({.ssid = target_ssid_, .key = target_key_, .encryption = encryption_, .disabled = true});
    emit client_link_switched_off();
    throw OperationFailure(Texts::tr("The RKV3MA's connection to \"%1\" is switched off, and its own Wi-Fi comes back after its "
                                     "restart. Choose the network again with its right password.")
                               .arg(target_ssid_),
                           RunCause::no_client_link);
}

bool ApplyAndVerifyWorker::reconnect_router_access_once() {
    // Without a device Wi-Fi to rejoin, the device can only be waited for, as over a cable.
    return link_.mode == ConnectionMode::wifi ? reconnect_over_wifi() : reconnect_over_ethernet();
}

bool ApplyAndVerifyWorker::reconnect_over_ethernet() {
    const Settings& s = settings();
    emit_status(Texts::tr("Checking Ethernet access to %1...").arg(s.BASE_URL));
    const TimedWait wait(*this, s.RKV3MA_RECONNECT_TIMEOUT);
    return wait_until_reachable(link_.source(), std::chrono::seconds(s.RKV3MA_RECONNECT_TIMEOUT),
                                std::chrono::seconds(s.POLL_INTERVAL));
}

bool ApplyAndVerifyWorker::reconnect_over_wifi() {
    const Settings& s = settings();
    const QString ssid = trim_whitespace(rkv3ma_ssid_);
    if (ssid.isEmpty()) throw OperationFailure(Texts::tr("No RKV3MA Wi-Fi SSID is available for reconnection."));

    const Deadline deadline{std::chrono::seconds(s.RKV3MA_RECONNECT_TIMEOUT)};
    // The joins it starts wait on their own within it; this is the wait shown.
    const TimedWait wait(*this, s.RKV3MA_RECONNECT_TIMEOUT);
    std::optional<std::chrono::nanoseconds> last_connect_attempt;
    while (!deadline.passed()) {
        const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(deadline.elapsed()).count();
        emit_status(Texts::tr("Waiting for original RKV3MA Wi-Fi \"%1\"... %2/%3 seconds")
                        .arg(ssid, QString::number(elapsed), QString::number(s.RKV3MA_RECONNECT_TIMEOUT)));

        const QString current = current_windows_ssid();
        if (equal_ignoring_case(current, ssid)) {
            if (rkv3ma_is_reachable(link_.source())) {
                emit_status(Texts::tr("Connected to original RKV3MA Wi-Fi \"%1\".").arg(ssid));
                return true;
            }
            emit_status(Texts::tr("Connected to \"%1\". Waiting for IP assignment and %2...").arg(ssid, s.BASE_URL));
            pause(std::chrono::seconds(s.POLL_INTERVAL));
            continue;
        }
        if (!current.isEmpty()) {
            emit_status(Texts::tr("Windows is connected to \"%1\". Waiting to reconnect to \"%2\"...").arg(current, ssid));
            request_windows_wifi_disconnect();  // its outcome shows in the next round
            pause(after_disconnect);
        }

        QStringList visible;
        try {
            visible = scan_windows_ssids(true);
        } catch (const OperationFailure& failure) {
            // Windows refused this listing; the round goes on with nothing seen.
            note_detail(failure.message());
        }
        const auto reading = monotonic_now();
        if (lists_ignoring_case(visible, ssid) && (!last_connect_attempt || reading - *last_connect_attempt >= connect_spacing)) {
            emit_status(Texts::tr("Original RKV3MA SSID \"%1\" found. Connecting...").arg(ssid));
            last_connect_attempt = reading;
            try {
                follow(connect_windows_wifi(ssid, device_wifi_password()));
            } catch (const Failure& failure) {
                emit_status(Texts::tr("Wi-Fi is still connecting: %1").arg(failure.message()));
            }
        }
        pause(std::chrono::seconds(s.POLL_INTERVAL));
    }
    return false;
}

void ApplyAndVerifyWorker::follow(const WifiAdapter& adapter) {
    link_ = DeviceLink::over_wifi(adapter);
    if (web_ui_.session) web_ui_.session->send_from(link_.source());
}

}  // namespace wifi_config
