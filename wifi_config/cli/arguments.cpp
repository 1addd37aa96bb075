#include "cli/arguments.h"

#include "settings.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

namespace wifi_config {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(wifi_config::command_line)
};

// The options that take a value, by name; the others are flags.
const QStringList value_options = {"network", "device",         "reconnect-retries", "waits", "reapplies", "after-failure-waits",
                                   "scans",   "sign-in-checks", "timeout",           "wait",  "log"};
const QStringList flag_options = {"ethernet", "hidden",          "quiet",       "json",    "keep-profile", "list-devices",
                                  "verify",   "skip-configured", "all-devices", "version", "help"};  // and -h

// The longest --timeout and --wait: a day, an hour.
constexpr int longest_time_limit = 86'400;
constexpr int longest_wait = 3'600;

// A count option's value: a whole number from 0 to 100.
std::optional<int> count_value(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 0 || value > 100) return std::nullopt;
    return value;
}

// The first fault of the arguments in their order, walked as the parser walks them (a value
// option takes its next argument, whatever it is; "--" ends the options), in this program's
// words: the parser's own texts are prose of its own, and it also takes "--h" for "-h". An
// option is named as it was spelled, without a value: that could be a password.
QString first_fault(const QStringList& arguments) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--")) break;
        if (!argument.startsWith(u'-') || argument.size() == 1) continue;  // no option: a positional argument
        const QString spelled = argument.section(u'=', 0, 0);
        const bool long_form = spelled.startsWith(QLatin1String("--"));
        const bool with_value = argument.contains(u'=');
        if (long_form && value_options.contains(spelled.mid(2))) {
            if (with_value) continue;
            if (i + 1 == arguments.size()) return Texts::tr("%1 needs a value").arg(spelled);
            ++i;
        } else if ((long_form && flag_options.contains(spelled.mid(2))) || spelled == QLatin1String("-h")) {
            if (with_value) return Texts::tr("%1 takes no value").arg(spelled);
        } else {
            return Texts::tr("unknown option \"%1\"").arg(spelled);
        }
    }
    return {};
}

}  // namespace

UnattendedArguments parse_unattended_arguments(const QStringList& arguments) {
    UnattendedArguments result;
    const auto fail = [&result](const QString& error) {
        result.error = error;
        return result;
    };
    if (const QString fault = first_fault(arguments); !fault.isEmpty()) return fail(fault);
    QCommandLineParser parser;
    // "-network" is no spelling of --network: a single-dash word is a group of short options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    for (const QString& name : value_options) parser.addOption(QCommandLineOption(name, QString(), QStringLiteral("value")));
    parser.addOption(QCommandLineOption(QStringLiteral("ethernet")));
    parser.addOption(QCommandLineOption(QStringLiteral("hidden")));
    for (const char* flag : {"quiet", "json", "keep-profile", "list-devices", "verify", "skip-configured", "all-devices", "version"}) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(flag)));
    }
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));
    // It takes the program's name first.
    if (!parser.parse(QStringList{QString()} + arguments)) return fail(parser.errorText());

    const QStringList positional = parser.positionalArguments();
    if (parser.isSet(QStringLiteral("help")) || positional.contains(QLatin1String("/?"))) {
        result.help = true;
        return result;
    }
    if (!positional.isEmpty()) return fail(Texts::tr("unknown option \"%1\"").arg(positional.first()));
    if (parser.isSet(QStringLiteral("version"))) {
        result.version = true;
        return result;
    }

    UnattendedOptions options;
    options.ethernet = parser.isSet(QStringLiteral("ethernet"));
    options.hidden = parser.isSet(QStringLiteral("hidden"));
    options.quiet = parser.isSet(QStringLiteral("quiet"));
    options.json = parser.isSet(QStringLiteral("json"));
    options.keep_profile = parser.isSet(QStringLiteral("keep-profile"));
    if (parser.isSet(QStringLiteral("log"))) {
        options.log_file = parser.value(QStringLiteral("log"));
        if (options.log_file.isEmpty()) return fail(Texts::tr("--log needs a file name"));
    }
    // Seconds, each value as given and the last one counting.
    const auto seconds = [&parser](const QString& name, int longest, int& into) -> QString {
        for (const QString& value : parser.values(name)) {
            bool ok = false;
            const int read = value.toInt(&ok);
            if (!ok || read < 1 || read > longest) {
                return Texts::tr("--%1 takes a whole number of seconds from 1 to %2, not \"%3\"").arg(name).arg(longest).arg(value);
            }
            into = read;
        }
        return {};
    };
    if (const QString error = seconds(QStringLiteral("timeout"), longest_time_limit, options.time_limit); !error.isEmpty()) {
        return fail(error);
    }
    if (const QString error = seconds(QStringLiteral("wait"), longest_wait, options.wait_limit); !error.isEmpty()) return fail(error);
    options.verify = parser.isSet(QStringLiteral("verify"));
    options.skip_configured = parser.isSet(QStringLiteral("skip-configured"));
    if (options.verify && options.skip_configured) return fail(Texts::tr("--verify and --skip-configured exclude each other"));
    result.all_devices = parser.isSet(QStringLiteral("all-devices"));
    for (const QString& device : parser.values(QStringLiteral("device"))) {
        if (device.isEmpty()) return fail(Texts::tr("--device needs the RKV3MA Wi-Fi's name"));
        if (!result.devices.contains(device)) result.devices.append(device);  // a device is set up once
    }
    if (result.all_devices && !result.devices.isEmpty()) return fail(Texts::tr("--all-devices and --device exclude each other"));
    if (!result.devices.isEmpty()) options.device = result.devices.first();
    // Each count as given, the last one counting: every value must be right.
    const auto count = [&parser](const QString& name, int& into) -> QString {
        for (const QString& value : parser.values(name)) {
            const std::optional<int> read = count_value(value);
            if (!read) return Texts::tr("--%1 takes a whole number from 0 to 100, not \"%2\"").arg(name, value);
            if (name == QLatin1String("scans") && *read == 0) return Texts::tr("--scans takes a whole number from 1 to 100");
            into = *read;
        }
        return {};
    };
    for (const auto& [name, into] : {std::pair<QString, int*>{QStringLiteral("reconnect-retries"), &options.reconnect_retries},
                                     {QStringLiteral("waits"), &options.waits},
                                     {QStringLiteral("reapplies"), &options.reapplies},
                                     {QStringLiteral("after-failure-waits"), &options.after_failure_waits},
                                     {QStringLiteral("scans"), &options.external_scans},
                                     {QStringLiteral("sign-in-checks"), &options.sign_in_checks}}) {
        if (const QString error = count(name, *into); !error.isEmpty()) return fail(error);
    }
    if (parser.isSet(QStringLiteral("list-devices"))) {
        result.list_devices = true;
        result.options = options;
        return result;
    }
    if (!parser.isSet(QStringLiteral("network"))) return fail(Texts::tr("--network NAME is required"));
    for (const QString& network : parser.values(QStringLiteral("network"))) {
        if (network.isEmpty()) return fail(Texts::tr("--network needs the network's name"));
    }
    options.network = parser.value(QStringLiteral("network"));
    result.options = options;
    return result;
}

namespace {

// One entry of a list in the help: its name (an option, an exit status) in a column of its own,
// then its description, whose later lines start under the description's first.
QString help_entry(const QString& name, qsizetype width, const QString& description) {
    const QString margin(width, u' ');
    return name + margin.mid(name.size()) + QString(description).replace(u'\n', u'\n' + margin) + u'\n';
}

QString option_entry(const char* option, const QString& description) {
    return help_entry(QStringLiteral("  ") + QLatin1String(option), 27, description);
}

QString status_entry(int status, const QString& description) {
    return help_entry(QStringLiteral("%1  ").arg(status, 5), 7, description);
}

}  // namespace

QString unattended_usage(const QString& program) {
    // Made of paragraphs and entries, so that a translation is as long as its own lines; the
    // option names, placeholders and numbers are the same in every language.
    const QString credential_command =
        QStringLiteral("cmdkey /generic:\"%1NAME\" /user:\"NAME\" /pass").arg(QLatin1String(network_password_target_prefix));
    return Texts::tr("Usage: %1 --network NAME [options]").arg(program) + u'\n' +
           Texts::tr("Puts the RKV3MA onto the Wi-Fi network NAME without a window, and proves that it then reaches the\n"
                     "Internet.") +
           QStringLiteral("\n\n") +
           Texts::tr("The network's password comes from the environment variable %1, or from Windows Credential\n"
                     "Manager: %2. It is never typed and never given on\n"
                     "the command line. The RKV3MA's own passwords come from %3 and %4\n"
                     "or their Credential Manager entries, as for the window.")
               .arg(QLatin1String(network_password_variable), credential_command, QLatin1String(device_wifi_password_variable),
                    QLatin1String(router_password_variable)) +
           QStringLiteral("\n\n") + Texts::tr("Options:") + u'\n' +
           option_entry("--network NAME", Texts::tr("the external Wi-Fi network (required)")) +
           option_entry("--device SSID", Texts::tr("the RKV3MA Wi-Fi to use; needed when Windows sees more than one; given\n"
                                                   "several times, the devices one after another, then a summary")) +
           option_entry("--all-devices", Texts::tr("every RKV3MA Wi-Fi that Windows sees, one after another, then a summary")) +
           option_entry("--verify", Texts::tr("check the RKV3MA without submitting anything: whether it is already on\n"
                                              "NAME and reaches the Internet (each check at most 20 seconds)")) +
           option_entry("--skip-configured", Texts::tr("the same check first; only an RKV3MA that is not on NAME gets the settings")) +
           option_entry("--ethernet", Texts::tr("where no RKV3MA Wi-Fi can be used, disconnect Windows' Wi-Fi and wait for\n"
                                                "the RKV3MA on an Ethernet cable (without it: the run fails); also where\n"
                                                "the RKV3MA's own Wi-Fi stays off after the settings were applied")) +
           option_entry("--hidden", Texts::tr("NAME is a hidden network (it broadcasts no name): it is submitted as\n"
                                              "typed, without waiting for the RKV3MA's list to show it")) +
           option_entry("--reconnect-retries N", Texts::tr("times to keep waiting when the PC does not get back to the RKV3MA after\n"
                                                           "the settings were applied (default 1), then end")) +
           option_entry("--waits N", Texts::tr("times to wait again when a check after applying runs out (default 1)")) +
           option_entry("--reapplies N", Texts::tr("then times to submit the settings again (default 0), then end")) +
           option_entry("--after-failure-waits N",
                        Texts::tr("times to verify again after the Internet verification failed (default 0)")) +
           option_entry("--scans N", Texts::tr("RKV3MA scans for NAME before it counts as not found (default 3)")) +
           option_entry("--sign-in-checks N", Texts::tr("where NAME shows a sign-in page (a hotel's, a cafe's): times to open it\n"
                                                        "in the browser and check again while someone signs in (default 1), then\n"
                                                        "end")) +
           option_entry("--timeout SECONDS", Texts::tr("end the run of a device after SECONDS in all, as an answer that ends\n"
                                                       "would (exit status 3); the result line says where it stood")) +
           option_entry("--wait SECONDS", Texts::tr("every wait of the setup (the RKV3MA's restart, each check after applying,\n"
                                                    "the Internet test) lasts at most SECONDS, for networks known to answer\n"
                                                    "fast; never longer than its default")) +
           option_entry("--quiet", Texts::tr("print only the result line (and errors, to standard error)")) +
           option_entry("--json", Texts::tr("print the record as JSON Lines instead of text (as --log writes it)")) +
           option_entry("--log FILE", Texts::tr("append the record to FILE as JSON Lines: one object per event, with\n"
                                                "its time (ISO 8601 with the offset), the device and the network")) +
           option_entry("--keep-profile", Texts::tr("keep the Windows Wi-Fi profile of the RKV3MA's Wi-Fi after the run\n"
                                                    "(without it the profile that the run added is removed, and Windows\n"
                                                    "goes back to the network it was on)")) +
           option_entry("--list-devices", Texts::tr("print the RKV3MA Wi-Fi names that Windows sees, one a line, and end")) +
           option_entry("--version", Texts::tr("the program's version")) + option_entry("--help", Texts::tr("this text")) + u'\n' +
           Texts::tr("Every status line goes to standard output with its date and time; errors go to standard error.") + u'\n' +
           Texts::tr("Exit status, one per cause (the result line always says why; of several devices the worst, the\n"
                     "highest):") +
           u'\n' + status_entry(0, Texts::tr("connected to the Internet")) +
           status_entry(1, Texts::tr("a step failed for another reason")) +
           status_entry(2, Texts::tr("bad arguments, or a password would have to be typed")) +
           status_entry(3, Texts::tr("ended by an answer that the options above gave, or by --timeout")) +
           status_entry(4, Texts::tr("another run of this program is going on on this PC")) +
           status_entry(10, Texts::tr("device not found: no RKV3MA Wi-Fi or cable to use, or not reached again after applying")) +
           status_entry(11, Texts::tr("network not found: the RKV3MA does not see NAME")) +
           status_entry(12, Texts::tr("login refused by the RKV3MA")) +
           status_entry(13, Texts::tr("no link to the network: the RKV3MA did not join NAME (a wrong password, security it\n"
                                      "cannot join)")) +
           status_entry(14, Texts::tr("no address from the network")) +
           status_entry(15, Texts::tr("no Internet through the RKV3MA (a sign-in page, the same addresses, another reason)")) +
           status_entry(130, Texts::tr("interrupted (Ctrl-C, Ctrl-Break, the console window closed): the last line says where\n"
                                       "the run stood"));
}

}  // namespace wifi_config
