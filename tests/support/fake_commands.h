#pragma once

#include "fake_pc_links.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace wifi_config::testing {

// A scenario folder for the fake Windows commands (tools/sim/fake_command.cpp) and the PATH
// that puts them first, for as long as the object lives, and the PC's links (which know no link
// until a test sets one). The first one in a process makes sure that "netsh", "ping" and "cmd"
// are the fakes (on Windows: the ones in the system folder, where the Wine test prefix has
// them), and ends the process with the reason if not, so no test can reach a real command.
class FakeCommands {
public:
    FakeCommands();
    ~FakeCommands();
    FakeCommands(const FakeCommands&) = delete;
    FakeCommands& operator=(const FakeCommands&) = delete;

    // What every call of key prints and exits with (key: see fake_command.cpp, e.g.
    // "netsh-wlan-show-interfaces").
    void set(const QString& key, const QByteArray& std_out, int exit_code = 0, const QByteArray& std_err = {});
    // The same for the call-th call of key only (counting from 1).
    void set_call(const QString& key, int call, const QByteArray& std_out, int exit_code = 0, const QByteArray& std_err = {});
    void delay(const QString& key, int milliseconds);
    void hang(const QString& key);
    // Every call of key first leaves a child behind that holds its output open (ended with this
    // object), or ignores being asked to end, so that only a kill ends it.
    void linger(const QString& key);
    void ignore_stop(const QString& key);
    // The process ids of the children that calls left behind so far.
    QList<long> children() const;
    // Whether the process of the call-th call of key is still there.
    bool call_running(const QString& key, int call) const;

    // Every call so far: program, then its arguments.
    QList<QStringList> calls() const;
    int call_count(const QString& key) const;
    // Each call's command line as Windows handed it to the fake, raw (Windows build only; empty
    // elsewhere, where arguments travel as a list).
    QStringList command_lines() const;
    // The file that the call-th call of key named with "filename=", as it was then.
    QByteArray file_of_call(const QString& key, int call) const;
    QString file_mode_of_call(const QString& key, int call) const;
    // The names of the variables in the environment that the call-th call of key was started with.
    QStringList environment_of_call(const QString& key, int call) const;

    FakePcLinks& links() const { return *links_; }

private:
    void write(const QString& name, const QByteArray& bytes);
    QByteArray read(const QString& name) const;

    QTemporaryDir dir_;
    QByteArray saved_path_;
    ScopedFakePcLinks links_;
};

}  // namespace wifi_config::testing
