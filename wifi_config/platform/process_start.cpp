// The portable counterpart of process_start_win.cpp.
#include "platform/process_start.h"

namespace wifi_config {

void prepare_windows_process(QProcess&) {}

QString windows_program(const QString& name) {
    return name;
}

}  // namespace wifi_config
