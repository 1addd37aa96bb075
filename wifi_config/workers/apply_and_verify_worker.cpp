#include "workers/apply_and_verify_worker.h"

#include "clock.h"
#include "details.h"
#include "failures.h"
#include "settings.h"
#include "text.h"
#include "windows_net/device_link.h"

#include <QCoreApplication>
#include <chrono>
#include <utility>

namespace wifi_config {

namespace {

// The texts a person reads, through the translation installed.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(wifi_config::workers)
};

// What a verification stage that did not succeed says of the run.
RunCause stage_cause(const QString& stage) {
    return stage == QLatin1String("WWAN0 IP") ? RunCause::no_address : RunCause::no_client_link;
}

QString pass_or_fail(bool passed) {
    return passed ? QStringLiteral("PASS") : QStringLiteral("FAIL");
}

// A failure's message as a Details entry: the "_=" value that keeps status requests from any
// cache differs each round, and the same reason is noted once.
QString detail_of(const Failure& failure) {
    // By hand: a static QRegularExpression used from worker threads held the Windows program
    // at its exit (seen under Wine).
    QString text = failure.message();
    for (qsizetype at = 0; (at = text.indexOf(QLatin1String("_="), at)) >= 0; at += 2) {
        if (at == 0 || (text[at - 1] != u'?' && text[at - 1] != u'&')) continue;
        qsizetype end = at + 2;
        while (end < text.size() && ((text[end] >= u'0' && text[end] <= u'9') || text[end] == u'.')) ++end;
        if (end > at + 2) text.replace(at + 2, end - at - 2, QString(QChar(0x2026)));
    }
    return text;
}

}  // namespace

ApplyAndVerifyWorker::ApplyAndVerifyWorker(ApplyRequest request, QObject* parent)
    : Worker(parent),
      web_ui_(std::move(request.web_ui)),
      target_ssid_(std::move(request.target_ssid)),
      target_key_(std::move(request.target_key)),
      encryption_(std::move(request.encryption)),
      seen_quality_(request.seen_quality),
      submitted_(request.settings_on_device),
      link_(std::move(request.link)),
      rkv3ma_ssid_(std::move(request.rkv3ma_ssid)),
      apply_first_(request.apply_first && !request.check_only),
      check_only_(request.check_only) {
    qRegisterMetaType<wifi_config::InternetCheck>();
    qRegisterMetaType<wifi_config::ChoiceKind>();
    qRegisterMetaType<wifi_config::DeviceLink>();
    // The login's requests go the way this run reaches the device (no other thread uses the
    // session until this worker has ended).
    if (web_ui_.session) web_ui_.session->send_from(link_.source());
}

// ---- questions -------------------------------------------------------------------------------

void ApplyAndVerifyWorker::set_user_choice(UserChoice choice, const QString& new_key) {
    {
        const std::lock_guard lock(choice_mutex_);
        choice_ = choice;  // written before the event is set
        new_key_ = new_key;
        choice_given_ = true;
    }
    choice_event_.notify_all();
}

void ApplyAndVerifyWorker::release_waits() {
    // Taking the lock orders the stop request before the waiter's next look at it.
    const std::lock_guard lock(choice_mutex_);
    choice_event_.notify_all();
}

UserChoice ApplyAndVerifyWorker::ask(const std::function<void()>& emit_request) {
    {
        // An answer given while no request was outstanding is dropped here.
        const std::lock_guard lock(choice_mutex_);
        choice_given_ = false;
    }
    throw_if_interrupted();
    emit_request();
    return wait_for_user_choice();
}

UserChoice ApplyAndVerifyWorker::wait_for_user_choice() {
    std::unique_lock lock(choice_mutex_);
    choice_event_.wait(lock, [this] { return choice_given_ || isInterruptionRequested(); });
    if (isInterruptionRequested()) throw Cancelled();
    return choice_;
}

UserChoice ApplyAndVerifyWorker::ask_verification_choice(const QString& stage, const QString& message) {
    return ask([&] { emit verification_choice_required(stage, message); });
}

// ---- exchanges -------------------------------------------------------------------------------

void ApplyAndVerifyWorker::apply_wireless_settings(int attempt) {
    emit_status(Texts::tr("Applying external Wi-Fi settings (%1/%2)...").arg(attempt).arg(settings().APPLY_MAX_ATTEMPTS));
    for (;;) {
        try {
            submit({.ssid = target_ssid_, .key = target_key_, .encryption = encryption_, .disabled = false});
            break;
        } catch (const FormRefusal& refusal) {
            // Nothing was stored: said at once, instead of a wait for a link that cannot come.
            const QString message = Texts::tr("%1 The settings for \"%2\" were not stored; the RKV3MA keeps its "
                                              "earlier ones.")
                                        .arg(refusal.message(), target_ssid_);
            emit_status(refusal.message());
            const UserChoice answer = ask([&] { emit choice_required(ChoiceKind::password_refused, message); });
            if (answer != UserChoice::new_password) throw OperationFailure(message, RunCause::no_client_link);
            take_new_key();
            emit_status(Texts::tr("Applying external Wi-Fi settings with the new password..."));
        }
    }
    emit_status(Texts::tr("Apply submitted. Waiting for the RKV3MA Wi-Fi to restart and reconnect..."));
}

void ApplyAndVerifyWorker::submit(const StaSettings& sta) {
    wifi_config::apply_wireless_settings(web_ui_, sta);
    submitted_ = true;
}

void ApplyAndVerifyWorker::take_new_key() {
    const std::lock_guard lock(choice_mutex_);
    target_key_ = new_key_;
    new_key_.clear();
}

QString ApplyAndVerifyWorker::likely_cause() const {
    // A network seen with a usable signal that the link does not join: most often the password.
    constexpr int usable_quality = 30;
    if (!seen_quality_ || *seen_quality_ < usable_quality || target_key_.isEmpty()) return {};
    return Texts::tr("The RKV3MA saw \"%1\" with a usable signal (%2%), so the password is probably wrong.")
        .arg(target_ssid_, QString::number(*seen_quality_));
}

void ApplyAndVerifyWorker::login_again() {
    wifi_config::login_again(web_ui_);
}

// ---- polling ---------------------------------------------------------------------------------

template <typename Success>
std::optional<Success> ApplyAndVerifyWorker::poll(const QString& opening_line, int timeout_seconds,
                                                  Answer (*request)(const WebUiSession&), bool swallow_decode_failures,
                                                  const std::function<std::optional<Success>(const Answer&)>& judge) {
    emit_status(opening_line);
    const Deadline deadline{std::chrono::seconds(timeout_seconds)};
    const TimedWait wait(*this, timeout_seconds);
    bool just_renewed = false;
    while (!deadline.passed()) {
        try {
            const Answer answer = request(web_ui_);
            // A device that shows its login page again straight after a successful renewal
            // would otherwise be asked without pause for as long as the wait lasts: that
            // round ends like a device that did not answer.
            const bool renewal_lost = std::exchange(just_renewed, false);
            if (login_lapsed(answer)) {
                if (renewal_lost) throw HttpFailure(Texts::tr("The RKV3MA showed its login page again after a renewal."));
                login_again();
                just_renewed = true;
                continue;  // the next request goes out at once, with the renewed token
            }
            if (auto success = judge(answer)) return success;
        } catch (const HttpFailure& failure) {
            // The device is restarting or busy: try again after the pause.
            note_detail(detail_of(failure));
        } catch (const DecodeFailure& failure) {
            if (!swallow_decode_failures) throw;
            note_detail(detail_of(failure));
        }
        pause(std::chrono::seconds(settings().POLL_INTERVAL));
    }
    return std::nullopt;
}

int ApplyAndVerifyWorker::wait_seconds(int configured) const {
    return check_only_ ? qMin(configured, settings().CHECK_ONLY_TIMEOUT) : configured;
}

bool ApplyAndVerifyWorker::wait_service_finish() {
    const int timeout = wait_seconds(settings().SERVICE_FINISH_TIMEOUT);
    const auto finished = poll<bool>(
        Texts::tr("Waiting for servicectl/status = finish (maximum %1 seconds)...").arg(timeout), timeout, request_service_status,
        false, [](const Answer& answer) { return status_is_finish(answer) ? std::optional<bool>(true) : std::nullopt; });
    if (finished) emit_status(QStringLiteral("servicectl/status: finish"));
    return finished.has_value();
}

std::optional<ApLinkRecord> ApplyAndVerifyWorker::wait_ap_link() {
    const int timeout = wait_seconds(settings().AP_LINK_TIMEOUT);
    other_network_.clear();
    return poll<ApLinkRecord>(
        Texts::tr("Checking wifi0.network2 Tx/Rx Rate (maximum %1 seconds)...").arg(timeout), timeout, request_wireless_status, true,
        [this](const Answer& answer) {
            auto link = parse_ap_client_status(answer.json());
            // A link to another network is the device's old uplink, not the one just submitted:
            // it counts like a link without rates. A link that names no network is taken.
            if (link && !trim_whitespace(link->ssid).isEmpty() && trim_whitespace(link->ssid) != trim_whitespace(target_ssid_)) {
                other_network_ = trim_whitespace(link->ssid);
                return std::optional<ApLinkRecord>();
            }
            return link;
        });
}

std::optional<WwanRecord> ApplyAndVerifyWorker::wait_wwan_ip() {
    const int timeout = wait_seconds(settings().WWAN_IP_TIMEOUT);
    return poll<WwanRecord>(Texts::tr("Checking WWAN0 DHCP IPv4 address (maximum %1 seconds)...").arg(timeout), timeout,
                            request_interface_status, true, [](const Answer& answer) { return parse_wwan0_status(answer.json()); });
}

ApplyAndVerifyWorker::StageOutcome ApplyAndVerifyWorker::run_verification_stage() {
    const Settings& s = settings();
    if (!wait_service_finish()) {
        throw OperationFailure(
            Texts::tr("Apply status did not reach 'finish' within %1 seconds.").arg(wait_seconds(s.SERVICE_FINISH_TIMEOUT)));
    }

    const auto link = wait_stage<ApLinkRecord>(QStringLiteral("TX/RX Rate"), QStringLiteral("Valid TX/RX Rate"),
                                               wait_seconds(s.AP_LINK_TIMEOUT), [this] { return wait_ap_link(); });
    if (!link) return StageOutcome::reapply;
    emit_status(QStringLiteral("AP connected: %1 | Rx %2 | Tx %3")
                    .arg(link->ssid, QString::number(link->rx_rate), QString::number(link->tx_rate)));

    const auto wwan = wait_stage<WwanRecord>(QStringLiteral("WWAN0 IP"), QStringLiteral("WWAN0 DHCP IPv4 address"),
                                             wait_seconds(s.WWAN_IP_TIMEOUT), [this] { return wait_wwan_ip(); });
    if (!wwan) return StageOutcome::reapply;
    emit_status(QStringLiteral("WWAN0 IP: %1 | Gateway: %2").arg(wwan->ip, json_value_text(wwan->gateway)));
    // Travel routers and home routers share the same default range; the device cannot route to
    // a network that holds its own address.
    address_clash_ = wwan_overlaps_device(*wwan, device_address());
    if (address_clash_) {
        emit_status(Texts::tr("The external network uses the same addresses as the RKV3MA's own network (%1): the "
                              "RKV3MA cannot reach the Internet through it.")
                        .arg(device_address()));
    }
    return StageOutcome::verified;
}

template <typename Result>
std::optional<Result> ApplyAndVerifyWorker::wait_stage(const QString& stage, const QString& awaited, int timeout_seconds,
                                                       const std::function<std::optional<Result>()>& wait_once) {
    for (;;) {
        if (auto result = wait_once()) return result;
        const QString message = Texts::tr("%1 was not received within %2 seconds.").arg(awaited, QString::number(timeout_seconds));
        if (check_only_) {
            // Nothing to wait again for or to re-apply: the device is not on the network (yet).
            const bool link_stage = stage == QLatin1String("TX/RX Rate");
            const QString why = link_stage && !other_network_.isEmpty()
                                    ? Texts::tr("its client link is on \"%1\".").arg(other_network_)
                                    : message;
            throw OperationFailure(Texts::tr("The RKV3MA is not on \"%1\": %2").arg(target_ssid_, why), stage_cause(stage));
        }
        // Only the client link's stage can tell a wrong password; there the cause is named
        // and the password may be typed again.
        const QString cause = stage == QLatin1String("TX/RX Rate") ? likely_cause() : QString();
        if (!cause.isEmpty()) emit_status(cause);
        const UserChoice answer = cause.isEmpty() ? ask_verification_choice(stage, message) : ask([&] {
            emit choice_required(ChoiceKind::likely_wrong_password, message + QStringLiteral("\n\n") + cause);
        });
        if (answer == UserChoice::new_password) {
            take_new_key();
            new_password_ = true;
            return std::nullopt;
        }
        last_reapplied_ = stage_cause(stage);
        if (answer == UserChoice::reapply) return std::nullopt;
        if (answer != UserChoice::wait) {
            throw OperationFailure(
                Texts::tr("Setup ended while waiting for %1.").arg(stage) + (cause.isEmpty() ? QString() : u' ' + cause),
                stage_cause(stage));
        }
        emit_status(Texts::tr("Continuing to wait another %1 seconds for %2...").arg(QString::number(timeout_seconds), stage));
    }
}

// ---- the run ---------------------------------------------------------------------------------

void ApplyAndVerifyWorker::step() {
    const Settings& s = settings();
    int apply_attempt = 0;
    bool need_apply = apply_first_;
    if (check_only_) {
        // The PC is on the device's link and nothing restarts: the checks alone, each once.
        emit_status(Texts::tr("Checking whether the RKV3MA is already on \"%1\" (nothing is submitted)...").arg(target_ssid_));
        run_verification_stage();
        test_internet();
        return;
    }
    for (;;) {
        if (need_apply) {
            ++apply_attempt;
            if (apply_attempt > s.APPLY_MAX_ATTEMPTS) {
                throw OperationFailure(
                    Texts::tr("Configuration verification failed after %1 Apply attempts.").arg(s.APPLY_MAX_ATTEMPTS),
                    last_reapplied_);
            }
            apply_wireless_settings(apply_attempt);
        }
        if (ensure_router_access() == Access::reapply) {
            // A new password is a new setting: its submissions are counted afresh.
            apply_attempt = 0;
            need_apply = true;
            continue;
        }
        if (run_verification_stage() == StageOutcome::verified) break;
        if (std::exchange(new_password_, false)) {
            emit_status(Texts::tr("Re-Applying settings with the new password."));
            apply_attempt = 0;
        } else {
            emit_status(Texts::tr("Re-Applying settings because TX/RX Rate or WWAN0 IP was not available."));
        }
        need_apply = true;
    }

    test_internet();
}

void ApplyAndVerifyWorker::test_internet() {
    const Settings& s = settings();
    emit_status(Texts::tr("Testing Internet..."));
    // Both checks leave through the PC's link to the device, looked up before each round, so
    // that another way of the PC to the Internet (a cable, a phone) cannot pass them.
    const auto route = [this] { return check_route(link_); };
    const auto round_done = [this](const QString& line) { emit_progress_note(line); };
    for (;;) {
        const InternetCheck record = [&] {
            const int timeout = wait_seconds(s.INTERNET_CHECK_TIMEOUT);
            const TimedWait wait(*this, timeout);
            return wait_for_internet(timeout, route, round_done);
        }();
        // The line always names 8.8.8.8, whatever address the ping test used.
        emit_status(QStringLiteral("Ping 8.8.8.8: %1").arg(pass_or_fail(record.ping_ok)));
        emit_status(Texts::tr("Website %1: %2 (%3)").arg(s.INTERNET_TEST_URL, pass_or_fail(record.web_ok), record.web_detail));
        if (record.probe == SignInProbe::sign_in_page) {
            // Whatever ping said: every web page is held at the sign-in page.
            emit_status(Texts::tr("The external network asks for a sign-in page in a browser before the RKV3MA can reach the "
                                  "Internet."));
            if (check_only_) {
                throw OperationFailure(Texts::tr("The RKV3MA is on \"%1\", whose sign-in page holds the Internet: %2")
                                           .arg(target_ssid_, record.sign_in_address),
                                       RunCause::no_internet);
            }
            pass_sign_in_page(record.sign_in_address);
            emit_status(Texts::tr("Signed in. Testing Internet again..."));
            continue;
        }
        if (!record.internet_ok) {
            QString message =
                Texts::tr("Internet verification failed.\n\nPing 8.8.8.8: FAIL\nWebsite %1: FAIL").arg(s.INTERNET_TEST_URL);
            if (!record.unproven_beside.isEmpty()) {
                message += Texts::tr("\n\nThe checks could not be sent through the RKV3MA: the PC had no address on its link to "
                                     "it, and Windows would have sent them through \"%1\". %2, then run the setup again.")
                               .arg(record.unproven_beside.join(QStringLiteral("\", \"")),
                                    link_.mode == ConnectionMode::wifi
                                        ? Texts::tr("Wait until the PC is back on the RKV3MA's Wi-Fi with an address, or "
                                                    "unplug the other cable (or turn off the other connection)")
                                        : Texts::tr("Check the cable to the RKV3MA, and unplug the other cable (or turn off "
                                                    "the other connection)"));
            }
            if (address_clash_) {
                message += Texts::tr("\n\nThe external Wi-Fi uses the same addresses as the RKV3MA's own network (%1), so the "
                                     "RKV3MA cannot reach the Internet through it. Connect the RKV3MA to a network with other "
                                     "addresses, or change the RKV3MA's LAN address in its web interface, then run the setup "
                                     "again.")
                               .arg(device_address());
            }
            throw OperationFailure(message, RunCause::no_internet);
        }
        record_ = record;
        return;
    }
}

void ApplyAndVerifyWorker::pass_sign_in_page(const QString& address) {
    const Settings& s = settings();
    const QString message = Texts::tr("The external Wi-Fi \"%1\" shows a sign-in page (as hotels, cafés, airports and trains "
                                      "do) and lets the RKV3MA reach the Internet only after someone signs in there in a "
                                      "browser.\n\nSign-in page: %2")
                                .arg(target_ssid_, address);
    for (;;) {
        const UserChoice answer = ask([&] { emit sign_in_choice_required(message, address); });
        if (answer != UserChoice::open_sign_in_page && answer != UserChoice::retry) {
            throw OperationFailure(Texts::tr("Setup ended at the sign-in page of the external Wi-Fi. The RKV3MA holds the new "
                                             "settings; it reaches the Internet once someone signs in on that page in a browser."),
                                   RunCause::no_internet);
        }
        emit_status(Texts::tr("Waiting for the sign-in (maximum %1 seconds)...").arg(s.INTERNET_CHECK_TIMEOUT));
        const bool signed_in = [&] {
            const TimedWait wait(*this, s.INTERNET_CHECK_TIMEOUT);
            return wait_for_sign_in(
                s.INTERNET_CHECK_TIMEOUT, [this] { return check_route(link_); },
                [this](const QString& line) { emit_progress_note(line); });
        }();
        if (signed_in) return;
        emit_status(Texts::tr("The sign-in page still holds the Internet."));
    }
}

}  // namespace wifi_config
