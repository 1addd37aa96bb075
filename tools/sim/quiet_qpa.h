#pragma once

// Drops the offscreen platform's notes that it cannot pass size hints to a window manager it
// does not have; every other message goes on as usual.
void install_quiet_qpa_messages();
