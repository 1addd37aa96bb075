#include "flow/unattended.h"

#include "failures.h"
#include "platform/credentials.h"

#include <QTimer>

#include <utility>

namespace wifi_config {

namespace {

// A message's lines without blank ones or margins, joined by LF.
QString message_lines(const QString& text) {
    QStringList lines;
    for (const QString& line : QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n')) {
        if (!line.trimmed().isEmpty()) lines.append(line.trimmed());
    }
    return lines.join(u'\n');
}

// A prefix and a message as printed: its later lines indented under the first.
QString indented(const QString& prefix, const QString& lines) {
    return prefix + QString(lines).replace(u'\n', QStringLiteral("\n    "));
}

QLatin1String result_name(UnattendedExit status) {
    switch (status) {
    case UnattendedExit::connected: return QLatin1String("connected");
    case UnattendedExit::failed: return QLatin1String("failed");
    case UnattendedExit::bad_arguments: return QLatin1String("bad arguments");
    case UnattendedExit::ended: return QLatin1String("ended by an answer");
    case UnattendedExit::busy: return QLatin1String("another run is going on");
    case UnattendedExit::device_not_found: return QLatin1String("device not found");
    case UnattendedExit::network_not_found: return QLatin1String("network not found");
    case UnattendedExit::login_refused: return QLatin1String("login refused");
    case UnattendedExit::no_client_link: return QLatin1String("no link to the network");
    case UnattendedExit::no_address: return QLatin1String("no address from the network");
    case UnattendedExit::no_internet: return QLatin1String("no Internet through the RKV3MA");
    case UnattendedExit::interrupted: return QLatin1String("interrupted");
    }
    return QLatin1String("unknown");
}

UnattendedExit exit_of(RunCause cause) {
    switch (cause) {
    case RunCause::other: return UnattendedExit::failed;
    case RunCause::device_not_found: return UnattendedExit::device_not_found;
    case RunCause::login_refused: return UnattendedExit::login_refused;
    case RunCause::no_client_link: return UnattendedExit::no_client_link;
    case RunCause::no_address: return UnattendedExit::no_address;
    case RunCause::no_internet: return UnattendedExit::no_internet;
    }
    return UnattendedExit::failed;
}

}  // namespace

UnattendedEvent unattended_result(UnattendedExit status, const QString& why, double seconds) {
    UnattendedEvent result;
    result.kind = QStringLiteral("result");
    result.outcome = result_name(status);
    result.exit_status = static_cast<int>(status);
    result.reason = why;
    result.seconds = seconds;
    result.text = QStringLiteral("%1 (exit status %2)%3")
                      .arg(result.outcome)
                      .arg(result.exit_status)
                      .arg(why.isEmpty() ? QString() : QStringLiteral(": ") + why);
    result.line = QStringLiteral("result: ") + result.text;
    return result;
}

UnattendedRun::UnattendedRun(UnattendedOptions options, std::function<void(const QString&)> print, QObject* parent)
    : UnattendedRun(
          std::move(options), [print = std::move(print)](const UnattendedEvent& event) { print(event.line); }, parent) {}

UnattendedRun::UnattendedRun(UnattendedOptions options, std::function<void(const UnattendedEvent&)> record, QObject* parent)
    : QObject(parent), options_(std::move(options)), record_(std::move(record)) {
    since_start_.start();
}

void UnattendedRun::print(const QString& kind, const QString& text, const QString& line, UnattendedEvent event) {
    event.kind = kind;
    event.text = text;
    event.line = line;
    event.network = options_.network;
    if (flow_) event.device = flow_->selected_device_ssid();
    // A result names the device it was asked for where none was reached (not seen, say).
    if (event.device.isEmpty() && kind == QLatin1String("result")) event.device = options_.device;
    record_(event);
}

void UnattendedRun::print_choice(const QString& text) {
    print(QStringLiteral("choice"), text, QStringLiteral("choice: ") + text);
}

void UnattendedRun::follow(SetupFlow* flow) {
    flow_ = flow;
    connect(flow, &SetupFlow::recorded, this, &UnattendedRun::print_entry);
    connect(flow, &SetupFlow::device_ssids_offered, this, &UnattendedRun::pick_device);
    connect(flow, &SetupFlow::external_networks_offered, this, &UnattendedRun::pick_network);
    connect(flow, &SetupFlow::network_check_failed, this, [this](const QString& message) {
        check_ = Check::failed;
        last_message_ = message;
        if (options_.verify) {
            const auto cause = flow_->end_cause();
            return end(cause ? exit_of(*cause) : UnattendedExit::failed, reason());
        }
        // The networks come again just after: the setup goes on as without the check.
        print_choice(tr("set up the RKV3MA, which is not on \"%1\" yet (--skip-configured)").arg(options_.network));
    });
    connect(flow, &SetupFlow::waiting_for_user, this, [this] {
        if (choice_pending_) return;
        // The step that stopped says why; nothing more can be done without a person.
        const auto cause = flow_->end_cause();
        end(cause ? exit_of(*cause) : UnattendedExit::failed, reason());
    });
    connect(flow, &SetupFlow::finished, this, [this](SetupOutcome outcome) {
        switch (outcome) {
        case SetupOutcome::connected:
            if (check_ == Check::running) {
                return end(
                    UnattendedExit::connected,
                    tr("the RKV3MA is already on \"%1\" and reaches the Internet; nothing was submitted").arg(options_.network));
            }
            return end(UnattendedExit::connected);
        case SetupOutcome::ended:
        case SetupOutcome::failed: {
            // The cause of the failure that the last answer ended at; an answer alone ended it otherwise.
            const auto cause = flow_->end_cause();
            const UnattendedExit fallback = outcome == SetupOutcome::ended ? UnattendedExit::ended : UnattendedExit::failed;
            return end(cause && *cause != RunCause::other ? exit_of(*cause) : fallback, reason());
        }
        }
    });
}

void UnattendedRun::print_entry(const RunEntry& entry) {
    const auto message = [this](const char* kind, const QString& text) {
        const QString lines = message_lines(text);
        print(QLatin1String(kind), lines, indented(QLatin1String(kind) + QStringLiteral(": "), lines));
    };
    switch (entry.kind) {
    case RunEntry::Kind::status: return print(QStringLiteral("status"), entry.text, entry.text);
    case RunEntry::Kind::detail: return message("detail", entry.text);
    case RunEntry::Kind::notice: return message("notice", entry.text);
    case RunEntry::Kind::question: return message("question", entry.text);
    case RunEntry::Kind::answer: return print(QStringLiteral("answer"), entry.text, QStringLiteral("answer: ") + entry.text);
    }
}

void UnattendedRun::interrupt() {
    if (ended_) return;
    QString why = tr("stopped before the setup began");
    if (flow_) {
        // Read before the stop, while the flow still holds the step it was in.
        //: %1: where the run stood, such as "while connecting to the RKV3MA Wi-Fi"
        why = tr("stopped %1").arg(flow_->step_description());
        if (flow_->settings_submitted())
            why += QStringLiteral("; ") + tr("the settings were submitted, so the RKV3MA may already hold them");
        // Waits for the running step to give way: its commands are ended, its profile file removed.
        flow_->stop();
    }
    end(UnattendedExit::interrupted, why);
}

QString UnattendedRun::reason() const {
    QString said = QString(last_message_).replace(u'\n', u' ').simplified();
    if (said.isEmpty()) said = tr("nothing more can be done without a person");
    if (!likely_cause_.isEmpty() && !said.contains(likely_cause_, Qt::CaseInsensitive))
        said += QStringLiteral(" (%1)").arg(likely_cause_);
    return said;
}

void UnattendedRun::time_out() {
    if (ended_ || !flow_) return;
    //: %2: where the run stood, such as "while applying and verifying the settings"
    QString why = tr("time limit of %1 s (--timeout) reached %2").arg(QString::number(options_.time_limit), flow_->step_description());
    if (flow_->settings_submitted())
        why += QStringLiteral("; ") + tr("the settings were submitted, so the RKV3MA may already hold them");
    flow_->stop();
    end(UnattendedExit::ended, why);
}

void UnattendedRun::end(UnattendedExit status, const QString& why) {
    if (ended_) return;
    ended_ = true;
    if (before_result_) {
        // What the hook says is a status line, or a detail.
        before_result_([this](const QString& line) {
            const QLatin1String detail("detail: ");
            if (line.startsWith(detail)) return print(QStringLiteral("detail"), line.mid(detail.size()), line);
            print(QStringLiteral("status"), line, line);
        });
    }
    const UnattendedEvent result = unattended_result(status, why, static_cast<double>(since_start_.nsecsElapsed()) / 1e9);
    print(result.kind, result.text, result.line, result);
    emit done(result.exit_status);
}

void UnattendedRun::choose_later(const std::function<void()>& choice) {
    // After the flow's own reaction to its list, never from inside it; meanwhile the flow's idle
    // moment is no end of the run.
    choice_pending_ = true;
    QTimer::singleShot(0, this, [this, choice] {
        choice_pending_ = false;
        if (!ended_) choice();
    });
}

void UnattendedRun::pick_device(const QStringList& ssids) {
    if (ended_) return;
    QString chosen;
    if (!options_.device.isEmpty()) {
        if (!ssids.contains(options_.device)) {
            return end(UnattendedExit::device_not_found, tr("Windows does not see the RKV3MA Wi-Fi \"%1\" (it sees: %2)")
                                                             .arg(options_.device, ssids.join(QStringLiteral(", "))));
        }
        chosen = options_.device;
    } else if (ssids.size() == 1) {
        chosen = ssids.first();
    } else {
        return end(UnattendedExit::failed,
                   tr("Windows sees more than one RKV3MA Wi-Fi (%1): name one with --device").arg(ssids.join(QStringLiteral(", "))));
    }
    print_choice(tr("the RKV3MA Wi-Fi \"%1\"").arg(chosen));
    chosen_device_ = chosen;
    choose_later([this, chosen] { flow_->choose_device_ssid(chosen); });
}

void UnattendedRun::pick_network(const QStringList& ssids) {
    if (ended_) return;
    // The networks offered again after a failed check are the same scan's.
    if (check_ == Check::failed) {
        check_ = Check::over;
    } else {
        ++external_scans_;
    }
    if ((options_.verify || options_.skip_configured) && check_ == Check::none) {
        // Asked before the list counts: a device on the network is checked whatever its scan shows.
        check_ = Check::running;
        print_choice(tr("check whether the RKV3MA is already on \"%1\" (%2)")
                         .arg(options_.network, options_.verify ? QLatin1String("--verify") : QLatin1String("--skip-configured")));
        choose_later([this] { flow_->check_network(options_.network); });
        return;
    }

    if (options_.hidden) {
        print_choice(tr("another network, \"%1\" (--hidden)").arg(options_.network));
        choose_later([this] { flow_->choose_other_network(); });
        return;
    }
    if (ssids.contains(options_.network)) {
        print_choice(tr("the external network \"%1\"").arg(options_.network));
        choose_later([this] { flow_->choose_external_network(options_.network); });
        return;
    }
    if (external_scans_ >= options_.external_scans) {
        return end(UnattendedExit::network_not_found,
                   tr("the RKV3MA does not see the network \"%1\" after %n scans (it sees: %2)", nullptr, external_scans_)
                       .arg(options_.network, ssids.join(QStringLiteral(", "))));
    }
    print_choice(tr("\"%1\" is not among the networks the RKV3MA sees; scanning again").arg(options_.network));
    choose_later([this] { flow_->scan_external_wifi(); });
}

// Every answer is given at once; the flow takes it after the asking call has returned.

void UnattendedRun::show_error(const QString& message, OnDismissed done) {
    last_message_ = message;
    done(tr("OK"));
}

void UnattendedRun::show_ethernet_instructions(OnDismissed done) {
    done(tr("OK (the RKV3MA is expected on an Ethernet cable to this PC)"));
}

void UnattendedRun::show_connected_by_ethernet(OnDismissed done) {
    done(tr("OK"));
}

void UnattendedRun::show_connected_by_wifi(OnDismissed done) {
    done(tr("OK"));
}

void UnattendedRun::show_no_external_wifi(OnDismissed done) {
    done(tr("OK"));
}

void UnattendedRun::show_password_required(OnDismissed done) {
    done(tr("OK (the network's password is empty)"));
}

void UnattendedRun::show_internet_connected(OnDismissed done) {
    done(tr("OK"));
}

void UnattendedRun::ask_use_ethernet(const QString& reason, OnAnswer<bool> reply) {
    if (!options_.ethernet) last_message_ = reason + u' ' + tr("--ethernet was not given.");
    reply(options_.ethernet, options_.ethernet ? tr("yes (--ethernet)") : tr("no"));
}

void UnattendedRun::ask_location_permission(OnAnswer<LocationAnswer> reply) {
    last_message_ = tr("Windows refused the Wi-Fi scan for want of location access: turn on Location services, "
                       "\"Let apps access your location\" and \"Let desktop apps access your location\" in Windows' "
                       "settings, then run again.");
    reply(LocationAnswer::close, tr("close (location access must be allowed in Windows' settings)"));
}

void UnattendedRun::ask_password(const QString& ssid, bool may_stay_empty, OnAnswer<std::optional<QString>> reply) {
    if (std::exchange(network_asked_, true)) {
        // Asked again within the run: only a corrected password can answer.
        if (options_.retyped_password.isEmpty()) return reply(std::nullopt, tr("none (no corrected password)"));
        return reply(options_.retyped_password, tr("the corrected password"));
    }
    // An open network is joined without one, whatever is stored.
    if (may_stay_empty) return reply(QString(), tr("none (an open network)"));
    try {
        reply(network_password(ssid), tr("the stored password"));
    } catch (const Failure& failure) {
        const QString lines = message_lines(failure.message());
        print(QStringLiteral("error"), lines, indented(QStringLiteral("error: "), lines));
        reply(std::nullopt, tr("none"));
    }
}

void UnattendedRun::ask_network_name(OnAnswer<std::optional<QString>> reply) {
    reply(options_.network, QStringLiteral("\"%1\"").arg(options_.network));
}

void UnattendedRun::confirm_settings(const QString&, OnAnswer<bool> reply) {
    reply(true, tr("yes"));
}

void UnattendedRun::ask_reconnect(const QString&, OnAnswer<UserChoice> reply) {
    const bool retry = options_.reconnect_retries > 0;
    if (retry) --options_.reconnect_retries;
    reply(retry ? UserChoice::retry : UserChoice::end, retry ? tr("keep waiting") : tr("end (--reconnect-retries used up)"));
}

void UnattendedRun::ask_verification(const QString&, const QString&, OnAnswer<UserChoice> reply) {
    UserChoice choice = UserChoice::end;
    QString answer = tr("end (--waits and --reapplies used up)");
    if (options_.waits > 0) {
        --options_.waits;
        choice = UserChoice::wait;
        answer = tr("wait again");
    } else if (options_.reapplies > 0) {
        --options_.reapplies;
        choice = UserChoice::reapply;
        answer = tr("re-apply the settings");
    }
    reply(choice, answer);
}

void UnattendedRun::ask_after_failure(const QString& message, OnAnswer<AfterFailure> reply) {
    last_message_ = message;
    const bool wait = options_.after_failure_waits > 0;
    if (wait) --options_.after_failure_waits;
    reply(wait ? AfterFailure::keep_waiting : AfterFailure::end_setup, wait ? tr("verify again") : tr("end"));
}

void UnattendedRun::ask_sign_in(const QString&, OnAnswer<UserChoice> reply) {
    // The person at the PC signs in in the browser that opens; the run checks again meanwhile.
    const bool open = options_.sign_in_checks > 0;
    if (open) --options_.sign_in_checks;
    reply(open ? UserChoice::open_sign_in_page : UserChoice::end,
          open ? tr("open the sign-in page in the browser and check again") : tr("end (--sign-in-checks used up)"));
}

void UnattendedRun::ask_choice(ChoiceKind kind, const QString& message, OnAnswer<UserChoice> reply) {
    const bool can_retype = !options_.retyped_password.isEmpty();
    switch (kind) {
    case ChoiceKind::likely_wrong_password:
        if (can_retype) return reply(UserChoice::new_password, tr("type the password again"));
        // The cause stands in the result line: the command line cannot ask for the password.
        likely_cause_ = message.section(QStringLiteral("\n\n"), -1);
        return ask_verification(QString(), message, std::move(reply));
    case ChoiceKind::password_refused:
        if (can_retype) return reply(UserChoice::new_password, tr("type the password again"));
        likely_cause_ = tr("the RKV3MA's form refused the password");
        return reply(UserChoice::end, tr("end (no corrected password)"));
    case ChoiceKind::device_wifi_trap:
        // A person at the PC plugs the cable in where the options allow one.
        if (options_.ethernet) return reply(UserChoice::use_cable, tr("use the Ethernet cable (--ethernet)"));
        likely_cause_ = tr("the RKV3MA keeps its own Wi-Fi off while it cannot join the network (most often a wrong password)");
        return ask_reconnect(message, std::move(reply));
    case ChoiceKind::over_cable:
        if (can_retype) return reply(UserChoice::new_password, tr("type the password again"));
        // Without a corrected password, the device gets its own Wi-Fi back.
        likely_cause_ = tr("the RKV3MA could not join the network (most often a wrong password)");
        return reply(UserChoice::client_link_off, tr("switch off the RKV3MA's connection (no corrected password)"));
    }
    reply(UserChoice::end, tr("end"));
}

}  // namespace wifi_config
