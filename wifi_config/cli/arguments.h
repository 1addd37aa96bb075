#pragma once

#include "flow/unattended.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace wifi_config {

// The command line: options, or --help, or what is wrong with it.
struct UnattendedArguments {
    std::optional<UnattendedOptions> options;
    bool help = false;
    bool version = false;       // --version
    bool list_devices = false;  // --list-devices (options holds the rest; no network needed)
    // The devices to set up one after another (--device, as often as given; options.device holds
    // the first); empty: the one Windows sees, or with all_devices every one it sees.
    QStringList devices;
    bool all_devices = false;  // --all-devices
    QString error;
};

// Reads the options ("--name VALUE" or "--name=VALUE"; "--help", "-h" and "/?" ask for the
// usage). An unknown option is named without the value it may carry: that could be a password.
UnattendedArguments parse_unattended_arguments(const QStringList& arguments);

// The text of --help, for the program named program.
QString unattended_usage(const QString& program);

}  // namespace wifi_config
