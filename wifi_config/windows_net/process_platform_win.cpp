#include "windows_net/process_platform.h"

#include "windows_net/console_code_page_win.h"
#include "windows_net/private_file_win.h"
#include "windows_net/system_folder_win.h"

#include <QDir>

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
    const std::u16string text = decode_console_output(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QString windows_program(const QString& name) {
    const std::wstring path = system_program_path(name.toStdWString());
    return path.empty() ? name : QString::fromStdWString(path);
}

QString decode_system_message(const QByteArray& bytes) {
    if (QByteArrayView(bytes).isValidUtf8()) return QString::fromUtf8(bytes);
    const std::u16string text = decode_code_page(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), CP_ACP);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QString system_error_text(long code) {
    const std::u16string text = windows_error_message(static_cast<unsigned long>(code));
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

bool write_private_file(const QString& path, const QByteArray& bytes) {
    return write_owner_only_file(QDir::toNativeSeparators(path).toStdWString(),
                                 std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool owned_by_current_user(const QString& path) {
    return wifi_config::owned_by_current_user(QDir::toNativeSeparators(path).toStdWString());
}

}  // namespace wifi_config
