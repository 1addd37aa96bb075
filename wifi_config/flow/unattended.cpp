#include "flow/unattended.h"

#include "clock.h"
#include "failures.h"
#include "platform/credentials.h"
#include "settings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>

#include <cstdio>

namespace wifi_config {

namespace {

// A count option's value: a whole number from 0 to 100.
std::optional<int> count_value(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 0 || value > 100) return std::nullopt;
    return value;
}

// A message's lines, the later ones indented under the first.
QString flattened(const QString& text) {
    QStringList lines;
    for (const QString& line : QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n')) {
        if (!line.trimmed().isEmpty()) lines.append(line.trimmed());
    }
    return lines.join(QStringLiteral("\n    "));
}

void write(std::FILE* to, const QString& text) {
    std::fputs(text.toUtf8().constData(), to);
    std::fflush(to);
}

}  // namespace

UnattendedArguments parse_unattended_arguments(const QStringList& arguments) {
    UnattendedArguments result;
    UnattendedOptions options;
    bool network_given = false;
    const auto fail = [&result](const QString& error) {
        result.error = error;
        return result;
    };
    for (int i = 0; i < arguments.size(); ++i) {
        QString name = arguments[i];
        std::optional<QString> value;
        if (const qsizetype equals = name.indexOf(u'='); name.startsWith(QLatin1String("--")) && equals > 0) {
            value = name.mid(equals + 1);
            name.truncate(equals);
        }
        if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("/?")) {
            result.help = true;
            return result;
        }
        if (name == QLatin1String("--ethernet")) {
            if (value) return fail(QStringLiteral("--ethernet takes no value"));
            options.ethernet = true;
            continue;
        }
        const bool known = name == QLatin1String("--network") || name == QLatin1String("--device") ||
                           name == QLatin1String("--reconnect-retries") || name == QLatin1String("--waits") ||
                           name == QLatin1String("--reapplies") || name == QLatin1String("--after-failure-waits") ||
                           name == QLatin1String("--scans");
        if (!known) return fail(QStringLiteral("unknown option \"%1\"").arg(arguments[i]));
        if (!value) {
            if (i + 1 >= arguments.size()) return fail(QStringLiteral("%1 needs a value").arg(name));
            value = arguments[++i];
        }
        if (name == QLatin1String("--network")) {
            if (value->isEmpty()) return fail(QStringLiteral("--network needs the network's name"));
            options.network = *value;
            network_given = true;
        } else if (name == QLatin1String("--device")) {
            options.device = *value;
        } else {
            const std::optional<int> count = count_value(*value);
            if (!count) return fail(QStringLiteral("%1 takes a whole number from 0 to 100, not \"%2\"").arg(name, *value));
            if (name == QLatin1String("--reconnect-retries")) options.reconnect_retries = *count;
            if (name == QLatin1String("--waits")) options.waits = *count;
            if (name == QLatin1String("--reapplies")) options.reapplies = *count;
            if (name == QLatin1String("--after-failure-waits")) options.after_failure_waits = *count;
            if (name == QLatin1String("--scans")) {
                if (*count == 0) return fail(QStringLiteral("--scans takes a whole number from 1 to 100"));
                options.external_scans = *count;
            }
        }
    }
    if (!network_given) return fail(QStringLiteral("--network NAME is required"));
    result.options = options;
    return result;
}

QString unattended_usage(const QString& program) {
    return QStringLiteral("Usage: %1 --network NAME [options]\n"
                          "Puts the RKV3MA onto the Wi-Fi network NAME without a window, and proves that it then reaches the\n"
                          "Internet.\n"
                          "\n"
                          "The network's password comes from the environment variable %2, or from Windows Credential\n"
                          "Manager: cmdkey /generic:\"%3NAME\" /user:\"NAME\" /pass. It is never typed and never given on\n"
                          "the command line. The RKV3MA's own passwords come from %4 and %5\n"
                          "or their Credential Manager entries, as for the window.\n"
                          "\n"
                          "Options:\n"
                          "  --network NAME           the external Wi-Fi network (required)\n"
                          "  --device SSID            the RKV3MA Wi-Fi to use; needed when Windows sees more than one\n"
                          "  --ethernet               where no RKV3MA Wi-Fi can be used, disconnect Windows' Wi-Fi and wait for\n"
                          "                           the RKV3MA on an Ethernet cable (without it: the run fails)\n"
                          "  --reconnect-retries N    times to keep waiting when the PC does not get back to the RKV3MA after\n"
                          "                           the settings were applied (default 1), then end\n"
                          "  --waits N                times to wait again when a check after applying runs out (default 1)\n"
                          "  --reapplies N            then times to submit the settings again (default 0), then end\n"
                          "  --after-failure-waits N  times to verify again after the Internet verification failed (default 0)\n"
                          "  --scans N                RKV3MA scans for NAME before it counts as not found (default 3)\n"
                          "  --help                   this text\n"
                          "\n"
                          "Every status line goes to standard output with its date and time.\n"
                          "Exit status: 0 connected to the Internet; 1 failed (a step failed, or the RKV3MA or NAME was\n"
                          "not found); 2 bad arguments, or a password would have to be typed; 3 ended by an answer that\n"
                          "the options above gave.\n")
        .arg(program, QLatin1String(network_password_variable), QLatin1String(network_password_target_prefix),
             QLatin1String(device_wifi_password_variable), QLatin1String(router_password_variable));
}

UnattendedRun::UnattendedRun(UnattendedOptions options, std::function<void(const QString&)> print, QObject* parent)
    : QObject(parent), options_(std::move(options)), print_(std::move(print)) {}

void UnattendedRun::follow(SetupFlow* flow) {
    flow_ = flow;
    connect(flow, &SetupFlow::recorded, this, &UnattendedRun::print_entry);
    connect(flow, &SetupFlow::device_ssids_offered, this, &UnattendedRun::pick_device);
    connect(flow, &SetupFlow::external_networks_offered, this, &UnattendedRun::pick_network);
    connect(flow, &SetupFlow::waiting_for_user, this, [this] {
        if (!choice_pending_) end(UnattendedExit::failed, QStringLiteral("nothing more can be done without a person"));
    });
    connect(flow, &SetupFlow::finished, this, [this](SetupOutcome outcome) {
        switch (outcome) {
        case SetupOutcome::connected: return end(UnattendedExit::connected);
        case SetupOutcome::ended: return end(UnattendedExit::ended);
        case SetupOutcome::failed: return end(UnattendedExit::failed);
        }
    });
}

void UnattendedRun::print_entry(const RunEntry& entry) {
    switch (entry.kind) {
    case RunEntry::Kind::status: return print_(entry.text);
    case RunEntry::Kind::detail: return print_(QStringLiteral("detail: ") + flattened(entry.text));
    case RunEntry::Kind::notice: return print_(QStringLiteral("notice: ") + flattened(entry.text));
    case RunEntry::Kind::question: return print_(QStringLiteral("question: ") + flattened(entry.text));
    case RunEntry::Kind::answer: {
        // "Answer: X" in the record; the console's lines name their kind in lower case.
        QString said = entry.text;
        if (said.startsWith(QLatin1String("Answer: "))) said = said.mid(8);
        return print_(QStringLiteral("answer: ") + said);
    }
    }
}

void UnattendedRun::end(UnattendedExit status, const QString& why) {
    if (ended_) return;
    ended_ = true;
    static const char* const names[] = {"connected", "failed", "bad arguments", "ended by an answer"};
    const int code = static_cast<int>(status);
    print_(QStringLiteral("result: %1 (exit status %2)%3")
               .arg(QLatin1String(names[code]))
               .arg(code)
               .arg(why.isEmpty() ? QString() : QStringLiteral(": ") + why));
    emit done(code);
}

void UnattendedRun::pick_device(const QStringList& ssids) {
    if (ended_) return;
    QString chosen;
    if (!options_.device.isEmpty()) {
        if (!ssids.contains(options_.device)) {
            return end(UnattendedExit::failed, QStringLiteral("Windows does not see the RKV3MA Wi-Fi \"%1\" (it sees: %2)")
                                                   .arg(options_.device, ssids.join(QStringLiteral(", "))));
        }
        chosen = options_.device;
    } else if (ssids.size() == 1) {
        chosen = ssids.first();
    } else {
        return end(UnattendedExit::failed, QStringLiteral("Windows sees more than one RKV3MA Wi-Fi (%1): name one with --device")
                                               .arg(ssids.join(QStringLiteral(", "))));
    }
    print_(QStringLiteral("choice: the RKV3MA Wi-Fi \"%1\"").arg(chosen));
    // After the flow's own reaction to its list, never from inside it.
    choice_pending_ = true;
    QTimer::singleShot(0, this, [this, chosen] {
        choice_pending_ = false;
        if (!ended_) flow_->choose_device_ssid(chosen);
    });
}

void UnattendedRun::pick_network(const QStringList& ssids) {
    if (ended_) return;
    ++external_scans_;
    if (ssids.contains(options_.network)) {
        print_(QStringLiteral("choice: the external network \"%1\"").arg(options_.network));
        choice_pending_ = true;
        QTimer::singleShot(0, this, [this] {
            choice_pending_ = false;
            if (!ended_) flow_->choose_external_network(options_.network);
        });
        return;
    }
    if (external_scans_ >= options_.external_scans) {
        return end(UnattendedExit::failed, QStringLiteral("the RKV3MA does not see the network \"%1\" after %2 scans (it sees: %3)")
                                               .arg(options_.network)
                                               .arg(external_scans_)
                                               .arg(ssids.join(QStringLiteral(", "))));
    }
    print_(QStringLiteral("choice: \"%1\" is not among the networks the RKV3MA sees; scanning again").arg(options_.network));
    choice_pending_ = true;
    QTimer::singleShot(0, this, [this] {
        choice_pending_ = false;
        if (!ended_) flow_->scan_external_wifi();
    });
}

// Every answer is given at once; the flow takes it after the asking call has returned.

void UnattendedRun::show_error(const QString&, OnDismissed done) {
    done(QStringLiteral("OK"));
}

void UnattendedRun::show_ethernet_instructions(OnDismissed done) {
    done(QStringLiteral("OK (the RKV3MA is expected on an Ethernet cable to this PC)"));
}

void UnattendedRun::show_connected_by_ethernet(OnDismissed done) {
    done(QStringLiteral("OK"));
}

void UnattendedRun::show_connected_by_wifi(OnDismissed done) {
    done(QStringLiteral("OK"));
}

void UnattendedRun::show_no_external_wifi(OnDismissed done) {
    done(QStringLiteral("OK"));
}

void UnattendedRun::show_password_required(OnDismissed done) {
    done(QStringLiteral("OK (the network's password is empty)"));
}

void UnattendedRun::show_internet_connected(OnDismissed done) {
    done(QStringLiteral("OK"));
}

void UnattendedRun::ask_use_ethernet(const QString&, OnAnswer<bool> reply) {
    reply(options_.ethernet, options_.ethernet ? QStringLiteral("yes (--ethernet)") : QStringLiteral("no"));
}

void UnattendedRun::ask_location_permission(OnAnswer<LocationAnswer> reply) {
    reply(LocationAnswer::close, QStringLiteral("close (location access must be allowed in Windows' settings)"));
}

void UnattendedRun::ask_password(const QString& ssid, OnAnswer<std::optional<QString>> reply) {
    try {
        reply(network_password(ssid), QStringLiteral("the stored password"));
    } catch (const Failure& failure) {
        print_(QStringLiteral("error: ") + flattened(failure.message()));
        reply(std::nullopt, QStringLiteral("none"));
    }
}

void UnattendedRun::confirm_settings(const QString&, OnAnswer<bool> reply) {
    reply(true, QStringLiteral("yes"));
}

void UnattendedRun::ask_reconnect(const QString&, OnAnswer<UserChoice> reply) {
    const bool retry = options_.reconnect_retries > 0;
    if (retry) --options_.reconnect_retries;
    reply(retry ? UserChoice::retry : UserChoice::end,
          retry ? QStringLiteral("keep waiting") : QStringLiteral("end (--reconnect-retries used up)"));
}

void UnattendedRun::ask_verification(const QString&, const QString&, OnAnswer<UserChoice> reply) {
    UserChoice choice = UserChoice::end;
    QString answer = QStringLiteral("end (--waits and --reapplies used up)");
    if (options_.waits > 0) {
        --options_.waits;
        choice = UserChoice::wait;
        answer = QStringLiteral("wait again");
    } else if (options_.reapplies > 0) {
        --options_.reapplies;
        choice = UserChoice::reapply;
        answer = QStringLiteral("re-apply the settings");
    }
    reply(choice, answer);
}

void UnattendedRun::ask_after_failure(const QString&, OnAnswer<AfterFailure> reply) {
    const bool wait = options_.after_failure_waits > 0;
    if (wait) --options_.after_failure_waits;
    reply(wait ? AfterFailure::keep_waiting : AfterFailure::end_setup, wait ? QStringLiteral("verify again") : QStringLiteral("end"));
}

int run_unattended(const QStringList& arguments, const QString& program, std::FILE* out, std::FILE* err) {
    const UnattendedArguments parsed = parse_unattended_arguments(arguments);
    if (parsed.help) {
        write(out, unattended_usage(program));
        return static_cast<int>(UnattendedExit::connected);
    }
    if (!parsed.options) {
        write(err, QStringLiteral("%1: %2\nTry %1 --help\n").arg(program, parsed.error));
        return static_cast<int>(UnattendedExit::bad_arguments);
    }
    // Nobody is there to type a password: refuse before anything changes.
    try {
        if (network_password(parsed.options->network).isEmpty()) {
            write(err, QStringLiteral("%1: the environment variable %2 is empty; set it to the password of the Wi-Fi "
                                      "network \"%3\", or unset it and store the password in Windows Credential "
                                      "Manager as %4.\n")
                           .arg(program, QLatin1String(network_password_variable), parsed.options->network,
                                network_password_target(parsed.options->network)));
            return static_cast<int>(UnattendedExit::bad_arguments);
        }
        (void)router_password();
    } catch (const Failure& failure) {
        write(err, QStringLiteral("%1: %2\n").arg(program, failure.message()));
        return static_cast<int>(UnattendedExit::bad_arguments);
    }
    UnattendedRun run(*parsed.options, [out](const QString& line) {
        const QString time =
            QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(wall_now() * 1000.0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        write(out, time + QStringLiteral("  ") + line + u'\n');
    });
    SetupFlow flow(run);
    run.follow(&flow);
    int status = static_cast<int>(UnattendedExit::failed);
    QObject::connect(&run, &UnattendedRun::done, &run, [&status](int code) {
        status = code;
        QCoreApplication::exit(code);
    });
    flow.start();
    QCoreApplication::exec();
    return status;
}

}  // namespace wifi_config
