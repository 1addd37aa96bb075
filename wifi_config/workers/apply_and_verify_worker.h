#pragma once

#include "web_ui/exchanges.h"
#include "web_ui/luci_answers.h"
#include "web_ui/status_documents.h"
#include "windows_net/internet_checks.h"
#include "workers/flow.h"
#include "workers/worker.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace wifi_config {

// Carries the setup from the user's confirmation to the final Internet result: submits the
// STA settings (at most APPLY_MAX_ATTEMPTS times), recovers access to the device after its
// wireless restart, verifies the service finish, the client link and the WWAN address, and
// tests the Internet. Asks the user through its two request signals and set_user_choice.
class ApplyAndVerifyWorker : public Worker {
    Q_OBJECT

public:
    explicit ApplyAndVerifyWorker(ApplyRequest request, QObject* parent = nullptr);

    // Answers the outstanding request; from any thread. new_key goes with UserChoice::new_password:
    // the password typed again, submitted from then on.
    void set_user_choice(UserChoice choice, const QString& new_key = {});

    // The token in use: the window's copy at the start, replaced by every renewal.
    QString stok() const { return web_ui_.stok; }

signals:
    void completed(const wifi_config::InternetCheck& record);
    void reconnect_choice_required(const QString& message);
    void verification_choice_required(const QString& stage, const QString& message);
    // A sign-in page holds the external network's Internet; address is where it is.
    void sign_in_choice_required(const QString& message, const QString& address);
    // A question about a network that the device does not join (ChoiceKind says which).
    void choice_required(wifi_config::ChoiceKind kind, const QString& message);
    // The run reaches the device another way from now on (over the cable instead of its Wi-Fi).
    void link_changed(const wifi_config::DeviceLink& link);
    // The device's client link was switched off at the user's word: the run's failure that
    // follows says so, and the networks are to be chosen again.
    void client_link_switched_off();

protected:
    void step() override;
    void announce_completed() override { emit completed(record_); }
    void release_waits() override;

private:
    // The web-UI exchanges on this worker's session and token. A submission that the device's
    // form refuses asks for the password again and submits that, or ends.
    void apply_wireless_settings(int attempt);
    void submit(const StaSettings& sta);
    void login_again();

    // Questions: reset the stored answer, emit the request, wait for the answer.
    UserChoice ask(const std::function<void()>& emit_request);
    UserChoice wait_for_user_choice();
    UserChoice ask_verification_choice(const QString& stage, const QString& message);

    // The polling loops and the stages. A wait as long as configured, in a check that submits
    // nothing at most CHECK_ONLY_TIMEOUT.
    int wait_seconds(int configured) const;
    bool wait_service_finish();
    std::optional<ApLinkRecord> wait_ap_link();
    std::optional<WwanRecord> wait_wwan_ip();
    enum class StageOutcome { verified, reapply };
    StageOutcome run_verification_stage();
    // One check of the stage: waits with wait_once, and each time its wait runs out asks the
    // user. The result; nothing when the user asked to re-apply; throws when the user ended.
    template <typename Result>
    std::optional<Result> wait_stage(const QString& stage, const QString& awaited, int timeout_seconds,
                                     const std::function<std::optional<Result>()>& wait_once);
    template <typename Success>
    std::optional<Success> poll(const QString& opening_line, int timeout_seconds, Answer (*request)(const WebUiSession&),
                                bool swallow_decode_failures, const std::function<std::optional<Success>(const Answer&)>& judge);

    // The Internet test, and the sign-in page that may stand in front of it.
    void test_internet();
    // Asks what to do about the sign-in page; returns once the probe passes (after the user
    // signed in), throws when the user ended.
    void pass_sign_in_page(const QString& address);

    // Device access recovery after the wireless restart (device_access_recovery.cpp). reapply:
    // the user typed the password again over the cable, and it is to be submitted.
    enum class Access { reached, reapply };
    Access ensure_router_access();
    // The device's Wi-Fi stays off: reach it on the cable and ask what to do there.
    Access recover_over_cable();
    // Whether the client link's failure most likely is a wrong password, and the sentence that says so.
    QString likely_cause() const;
    // Takes the password typed again (UserChoice::new_password).
    void take_new_key();
    bool reconnect_router_access_once();
    bool reconnect_over_ethernet();
    bool reconnect_over_wifi();
    // Windows joined the device's Wi-Fi again, through this adapter: the device's requests
    // leave from it from now on.
    void follow(const WifiAdapter& adapter);

    WebUiSession web_ui_;
    const QString target_ssid_;
    QString target_key_;  // replaced when the user types the password again
    const QString encryption_;
    const std::optional<int> seen_quality_;
    bool submitted_;   // the device holds settings of this run
    DeviceLink link_;  // on the worker's thread only, once it runs
    const QString rkv3ma_ssid_;
    const bool apply_first_;
    const bool check_only_;
    QString other_network_;  // the network the device's client link is on, where another than the target

    std::mutex choice_mutex_;
    std::condition_variable choice_event_;
    bool choice_given_ = false;
    UserChoice choice_ = UserChoice::end;
    QString new_key_;                                     // with choice_ new_password
    bool new_password_ = false;                           // the last stage ended with a password typed again
    RunCause last_reapplied_ = RunCause::no_client_link;  // the check that the last re-apply answered

    InternetCheck record_;
    bool address_clash_ = false;  // the last WWAN lease lies on the device's own addresses
};

}  // namespace wifi_config
