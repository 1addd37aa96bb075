#pragma once

#include "settings.h"

#include <QString>

// What a program that runs the real window against the simulator must arrange first.

// The simulator's address from RKV3MA_SIM_URL and a check that the tool's netsh, ping and cmd
// are the fakes (first on PATH; on Windows, in the system folder), so that nothing can reach a
// real network. Empty, with the reason in problem,
// when either is not so.
QString simulator_url(QString* problem);

// The settings that point every address of the tool at the simulator. A positive timeouts
// shortens the long waits (recovery, stages, Internet) to that many seconds.
wifi_config::Settings simulator_settings(const QString& simulator, int timeouts = 0);

// Installs the simulated PC's network links (which adapter holds which address, which way
// Windows routes the device's address), asked of the simulator; the tool then binds its requests
// and checks as it would on Windows, and the simulator judges them by their source address.
void install_simulated_pc_links(const QString& simulator);

// Installs the simulated PC's own view of the Wi-Fi around it: the networks that the simulator's
// /sim/air says are on the air, each with its security and signal, as Windows' Native Wifi would
// report them (a WPA2/WPA3 transition-mode network as WPA2-Personal, which it takes).
void install_simulated_pc_wifi(const QString& simulator);
