#include "fake_check.h"

#include "platform/process_start.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

bool fake_commands_in_place(const QString& fake_dir, QString* problem) {
    for (const char* command : {"netsh", "ping", "cmd"}) {
        const QString name = QString::fromLatin1(command);
#ifdef _WIN32
        (void)fake_dir;
        // A real cmd.exe would wait for input and a real netsh or ping would refuse the word:
        // neither prints the answer, and stdin is closed at once.
        // Wine now and then fails to start a process or ends it before it prints: an empty
        // answer is asked again, a wrong one stands.
        QString answer;
        QString what;
        for (int attempt = 0; attempt < 3 && answer.isEmpty(); ++attempt) {
            QProcess process;
            process.setProgram(wifi_config::windows_program(name));
            process.setArguments({QStringLiteral("--rkv3ma-fake-identify")});
            process.start();
            process.closeWriteChannel();
            if (!process.waitForFinished(15'000)) {
                process.kill();
                process.waitForFinished(5'000);
            }
            answer = QString::fromLatin1(process.readAllStandardOutput()).trimmed();
            what = process.error() != QProcess::UnknownError ? process.errorString()
                                                             : QStringLiteral("exit status %1").arg(process.exitCode());
        }
        if (answer != QStringLiteral("rkv3ma fake ") + name) {
            *problem = QStringLiteral("%1 in the system folder is not the fake command (%2; it printed \"%3\")")
                           .arg(wifi_config::windows_program(name), what, answer.left(200));
            return false;
        }
#else
        const QString found = QStandardPaths::findExecutable(name);
        if (found.isEmpty() || QFileInfo(found).absolutePath() != QDir(fake_dir).absolutePath()) {
            *problem = QStringLiteral("the fake %1 is not first on PATH").arg(name);
            return false;
        }
#endif
    }
    return true;
}
