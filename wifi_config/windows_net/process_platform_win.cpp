#include "windows_net/process_platform.h"

#include "windows_net/ansi_code_page_win.h"

#include <QProcess>

#include <windows.h>

namespace wifi_config {

void prepare_windows_process(QProcess& process) {
    // Qt already gives a GUI program's children no console; say so explicitly all the same.
    process.setCreateProcessArgumentsModifier(
        [](QProcess::CreateProcessArguments* arguments) { arguments->flags |= CREATE_NO_WINDOW; });
}

QString decode_system_output(const QByteArray& bytes) {
    // Not QStringDecoder::System: Qt 6.4 drops undecodable bytes there instead of giving U+FFFD.
    const std::u16string text = decode_ansi_code_page(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace wifi_config
