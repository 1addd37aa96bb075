#include "fake_commands.h"

#include "fake_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>

#include <sys/types.h>
#endif

namespace wifi_config::testing {

FakeCommands::FakeCommands() : saved_path_(qgetenv("PATH")) {
    // Failing here would leave a test function through an exception that says nothing of why.
    if (!dir_.isValid()) qFatal("no scenario folder for the fake commands");
    const QString fakes = QStringLiteral(WIFI_CONFIG_FAKE_BIN_DIR);
    qputenv("RKV3MA_FAKE_COMMANDS", QFile::encodeName(dir_.path()));
    qputenv("PATH", QFile::encodeName(fakes) + QDir::listSeparator().toLatin1() + saved_path_);
    // Once a process: on Windows it starts each command, which Wine makes slow.
    static const QString problem = [&fakes] {
        QString reason;
        return fake_commands_in_place(fakes, &reason) ? QString() : reason;
    }();
    if (!problem.isEmpty()) qFatal("%s", qPrintable(problem));
}

FakeCommands::~FakeCommands() {
    // The children that calls left behind (linger) end with the scenario.
    for (const long pid : children()) {
#ifdef _WIN32
        if (HANDLE child = OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(pid))) {
            TerminateProcess(child, 1);
            CloseHandle(child);
        }
#else
        kill(static_cast<pid_t>(pid), SIGKILL);
#endif
    }
    qputenv("PATH", saved_path_);
    qunsetenv("RKV3MA_FAKE_COMMANDS");
}

void FakeCommands::write(const QString& name, const QByteArray& bytes) {
    QFile file(dir_.filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write the fake commands' scenario: %s", qPrintable(file.errorString()));
    }
}

QByteArray FakeCommands::read(const QString& name) const {
    QFile file(dir_.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void FakeCommands::set(const QString& key, const QByteArray& std_out, int exit_code, const QByteArray& std_err) {
    write(key + QStringLiteral(".stdout"), std_out);
    write(key + QStringLiteral(".stderr"), std_err);
    write(key + QStringLiteral(".exit"), QByteArray::number(exit_code));
}

void FakeCommands::set_call(const QString& key, int call, const QByteArray& std_out, int exit_code, const QByteArray& std_err) {
    set(QStringLiteral("%1.%2").arg(key).arg(call), std_out, exit_code, std_err);
}

void FakeCommands::delay(const QString& key, int milliseconds) {
    write(key + QStringLiteral(".delay_ms"), QByteArray::number(milliseconds));
}

void FakeCommands::hang(const QString& key) {
    write(key + QStringLiteral(".delay_ms"), "hang");
}

QList<long> FakeCommands::children() const {
    QList<long> pids;
    for (const QString& name : QDir(dir_.path()).entryList({QStringLiteral("*.child")}, QDir::Files)) {
        const long pid = read(name).trimmed().toLong();
        if (pid > 0) pids.append(pid);
    }
    return pids;
}

bool FakeCommands::call_running(const QString& key, int call) const {
    const long pid = read(QStringLiteral("%1.%2.pid").arg(key).arg(call)).trimmed().toLong();
    if (pid <= 0) return false;
#ifdef _WIN32
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr) return false;
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
#else
    return kill(static_cast<pid_t>(pid), 0) == 0;
#endif
}

void FakeCommands::linger(const QString& key) {
    write(key + QStringLiteral(".linger"), "yes");
}

void FakeCommands::ignore_stop(const QString& key) {
    write(key + QStringLiteral(".ignore_stop"), "yes");
}

QList<QStringList> FakeCommands::calls() const {
    QList<QStringList> calls;
    for (const QByteArray& line : read(QStringLiteral("calls.log")).split('\n')) {
        if (line.isEmpty()) continue;
        QStringList call;
        for (const QJsonValue& word : QJsonDocument::fromJson(line).array()) call.append(word.toString());
        calls.append(call);
    }
    return calls;
}

QStringList FakeCommands::command_lines() const {
    QStringList lines;
    for (const QByteArray& line : read(QStringLiteral("command_lines.log")).split('\n')) {
        if (line.isEmpty()) continue;
        lines.append(QJsonDocument::fromJson("[" + line + "]").array().at(0).toString());
    }
    return lines;
}

int FakeCommands::call_count(const QString& key) const {
    return read(key + QStringLiteral(".calls")).toInt();
}

QByteArray FakeCommands::file_of_call(const QString& key, int call) const {
    return read(QStringLiteral("%1.%2.file").arg(key).arg(call));
}

QString FakeCommands::file_mode_of_call(const QString& key, int call) const {
    return QString::fromLatin1(read(QStringLiteral("%1.%2.mode").arg(key).arg(call)));
}

QStringList FakeCommands::environment_of_call(const QString& key, int call) const {
    return QString::fromUtf8(read(QStringLiteral("%1.%2.environment").arg(key).arg(call))).split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace wifi_config::testing
