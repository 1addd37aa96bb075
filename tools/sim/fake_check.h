#pragma once

#include <QString>

// Whether the tool's netsh, ping and cmd are the fake commands of tools/sim, so that nothing run
// against the simulator or a test device can reach a real network. Elsewhere the tool finds
// them on PATH, and they must resolve into fake_dir. On Windows the tool starts them from the
// system folder, and each of those programs must answer the fakes' identification. False, with
// the reason in problem, when any of them is not a fake.
bool fake_commands_in_place(const QString& fake_dir, QString* problem);
