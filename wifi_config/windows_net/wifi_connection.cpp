#include "windows_net/wifi_connection.h"

#include "clock.h"
#include "details.h"
#include "failures.h"
#include "platform/private_file.h"
#include "settings.h"
#include "windows_net/command_runner.h"
#include "windows_net/wifi_scan.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <chrono>
#include <optional>

namespace wifi_config {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(wifi_config::windows_net)
};

constexpr int netsh_change_timeout_seconds = 15;
const QString profile_file_prefix = QStringLiteral("rkv_wifi_");
constexpr std::chrono::seconds disconnect_wait{15};
constexpr std::chrono::seconds look_interval{1};

QString escape_xml_text(QString text) {
    text.replace(u'&', QStringLiteral("&amp;"));  // first, so that no reference is escaped twice
    text.replace(u'<', QStringLiteral("&lt;"));
    text.replace(u'>', QStringLiteral("&gt;"));
    return text;
}

CommandResult run_disconnect() {
    return run_command({QStringLiteral("netsh"), QStringLiteral("wlan"), QStringLiteral("disconnect")}, netsh_change_timeout_seconds);
}

// The profile document (it holds the passphrase in clear text) in a file for as long as the
// object lives: created new, readable by its owner only, in the user's temporary folder, and
// removed when the object goes, however its scope ends (a failure, a time-out, a stop's
// Cancelled). A file left by a killed run goes at the next start:
// remove_leftover_windows_profile_files.
class ProfileFile {
public:
    explicit ProfileFile(const QByteArray& bytes) {
        for (int attempt = 0; attempt < 16 && path_.isEmpty(); ++attempt) {
            const QString candidate = QDir(QDir::tempPath())
                                          .filePath(QStringLiteral("%1%2.xml")
                                                        .arg(profile_file_prefix)
                                                        .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0')));
            if (write_private_file(candidate, bytes)) path_ = candidate;
        }
        if (path_.isEmpty()) throw OperationFailure(Texts::tr("The temporary Wi-Fi profile file could not be created."));
    }
    ~ProfileFile() { QFile::remove(path_); }
    ProfileFile(const ProfileFile&) = delete;
    ProfileFile& operator=(const ProfileFile&) = delete;

    const QString& path() const { return path_; }

private:
    QString path_;
};

// Adds a profile for ssid: the file exists only while netsh reads it.
void add_windows_profile(const QString& ssid, const QString& password) {
    QString document = build_wlan_profile_xml(ssid, password);
    document.replace(u'\n', QStringLiteral("\r\n"));
    const ProfileFile file(document.toUtf8());
    const CommandResult added = run_command(
        {QStringLiteral("netsh"), QStringLiteral("wlan"), QStringLiteral("add"), QStringLiteral("profile"),
         QStringLiteral("filename=") + QDir::toNativeSeparators(file.path()), QStringLiteral("user=current")},
        netsh_change_timeout_seconds);
    if (added.returncode != 0) {
        throw OperationFailure(Texts::tr("Failed to add the Windows Wi-Fi profile.\n") + failure_detail(added));
    }
}

}  // namespace

QString build_wlan_profile_xml(const QString& ssid, const QString& password) {
    const QString name = escape_xml_text(ssid);
    const QString key = escape_xml_text(password);
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<WLANProfile xmlns=\"http://www.microsoft.com/networking/WLAN/profile/v1\">\n"
                          "    <name>%1</name>\n"
                          "    <SSIDConfig>\n"
                          "        <SSID>\n"
                          "            <name>%1</name>\n"
                          "        </SSID>\n"
                          "        <nonBroadcast>false</nonBroadcast>\n"
                          "    </SSIDConfig>\n"
                          "    <connectionType>ESS</connectionType>\n"
                          "    <connectionMode>auto</connectionMode>\n"
                          "    <MSM>\n"
                          "        <security>\n"
                          "            <authEncryption>\n"
                          "                <authentication>WPA2PSK</authentication>\n"
                          "                <encryption>TKIP</encryption>\n"
                          "                <useOneX>false</useOneX>\n"
                          "            </authEncryption>\n"
                          "            <sharedKey>\n"
                          "                <keyType>passPhrase</keyType>\n"
                          "                <protected>false</protected>\n"
                          "                <keyMaterial>%2</keyMaterial>\n"
                          "            </sharedKey>\n"
                          "        </security>\n"
                          "    </MSM>\n"
                          "</WLANProfile>\n")
        .arg(name, key);
}

WifiAdapter connect_windows_wifi(const QString& ssid, const QString& password) {
    add_windows_profile(ssid, password);  // its file is gone again before the connect
    const CommandResult connected = run_command({QStringLiteral("netsh"), QStringLiteral("wlan"), QStringLiteral("connect"),
                                                 QStringLiteral("name=") + ssid, QStringLiteral("ssid=") + ssid},
                                                netsh_change_timeout_seconds);
    if (connected.returncode != 0) {
        throw OperationFailure(Texts::tr("Failed to start the Wi-Fi connection.\n") + failure_detail(connected));
    }

    // Exact comparison: Windows reporting the SSID in other capitals is another network.
    const auto joined = [&ssid](const QString& interfaces) {
        return read_netsh_current_ssid(interfaces) == ssid ? read_netsh_adapter_on(interfaces, ssid).value_or(WifiAdapter{})
                                                           : std::optional<WifiAdapter>();
    };
    const Deadline deadline{std::chrono::seconds(settings().WIFI_CONNECT_TIMEOUT)};
    while (!deadline.passed()) {
        if (const auto adapter = joined(windows_interfaces_output())) return *adapter;
        pause(look_interval);
    }
    const QString interfaces = windows_interfaces_output();
    if (const auto adapter = joined(interfaces)) return *adapter;
    const QString current = read_netsh_current_ssid(interfaces);
    if (!current.isEmpty()) {
        throw OperationFailure(Texts::tr("Connection timeout. Windows is currently connected to '%1', not '%2'.").arg(current, ssid));
    }
    throw OperationFailure(Texts::tr("Connection timeout. Windows did not connect to '%1'.").arg(ssid));
}

void disconnect_windows_wifi_for_ethernet() {
    const CommandResult result = run_disconnect();
    if (result.returncode != 0) {
        // With Windows' Wi-Fi off (WLAN service stopped, no adapter) the command fails, yet there
        // is nothing to disconnect: Windows then reports no current SSID, and Ethernet can go on.
        if (current_windows_ssid().isEmpty()) return;
        const QString detail = failure_detail(result);
        throw OperationFailure(Texts::tr("Unable to disconnect Windows Wi-Fi.\n\n") +
                               (detail.isEmpty() ? Texts::tr("Windows rejected the command.") : detail));
    }
    const Deadline deadline{disconnect_wait};
    while (!deadline.passed()) {
        if (current_windows_ssid().isEmpty()) return;
        pause(look_interval);
    }
    throw OperationFailure(Texts::tr("Windows Wi-Fi is still connected.\n\nDisconnect Wi-Fi manually, then retry Ethernet mode."));
}

void request_windows_wifi_disconnect() {
    const CommandResult result = run_disconnect();
    if (result.returncode != 0) {
        note_detail(Texts::tr("netsh wlan disconnect ended with exit status %1: %2")
                        .arg(QString::number(result.returncode), failure_detail(result)));
    }
}

QString current_windows_wifi_profile() {
    return read_netsh_current_profile(windows_interfaces_output());
}

bool remove_windows_wifi_profile(const QString& name) {
    const CommandResult removed = run_command({QStringLiteral("netsh"), QStringLiteral("wlan"), QStringLiteral("delete"),
                                               QStringLiteral("profile"), QStringLiteral("name=") + name},
                                              netsh_change_timeout_seconds);
    if (removed.returncode == 0) return true;
    // netsh says "not found" in the PC's language, with the exit status of any refusal: whether the
    // profile is there is asked again, and one that netsh cannot show is not there.
    const CommandResult shown = run_command({QStringLiteral("netsh"), QStringLiteral("wlan"), QStringLiteral("show"),
                                             QStringLiteral("profile"), QStringLiteral("name=") + name},
                                            netsh_change_timeout_seconds);
    if (shown.returncode != 0) return false;
    throw OperationFailure(Texts::tr("Failed to remove the Windows Wi-Fi profile \"%1\": %2").arg(name, failure_detail(removed)));
}

void reconnect_windows_wifi(const QString& profile) {
    const CommandResult connected = run_command(
        {QStringLiteral("netsh"), QStringLiteral("wlan"), QStringLiteral("connect"), QStringLiteral("name=") + profile},
        netsh_change_timeout_seconds);
    if (connected.returncode != 0) {
        throw OperationFailure(Texts::tr("Failed to reconnect to \"%1\": %2").arg(profile, failure_detail(connected)));
    }
}

int remove_leftover_windows_profile_files() {
    int removed = 0;
    const QDateTime in_use_since = QDateTime::currentDateTimeUtc().addSecs(-60);
    QDirIterator files(QDir::tempPath(), {profile_file_prefix + QStringLiteral("*.xml")}, QDir::Files | QDir::Hidden | QDir::System);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        // Regular files of this user only: never follow a link, never touch another user's file.
        if (file.isSymLink() || !file.isFile() || !owned_by_current_user(file.filePath())) continue;
        if (file.lastModified() > in_use_since) continue;
        if (QFile::remove(file.filePath())) ++removed;
    }
    return removed;
}

}  // namespace wifi_config
