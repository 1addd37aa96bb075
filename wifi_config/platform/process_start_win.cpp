#include "platform/process_start.h"

#include "platform/system_folder_win.h"

#include <QProcess>

#include <windows.h>

namespace wifi_config {

void prepare_windows_process(QProcess& process) {
    // Qt already gives a GUI program's children no console; say so explicitly all the same.
    process.setCreateProcessArgumentsModifier(
        [](QProcess::CreateProcessArguments* arguments) { arguments->flags |= CREATE_NO_WINDOW; });
}

QString windows_program(const QString& name) {
    const std::wstring path = system_program_path(name.toStdWString());
    return path.empty() ? name : QString::fromStdWString(path);
}

}  // namespace wifi_config
