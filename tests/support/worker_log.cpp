#include "worker_log.h"

#include "progress_wait.h"

#include <QDeadlineTimer>

namespace wifi_config::testing {

void WorkerLog::add(const QString& event) {
    const std::lock_guard lock(mutex_);
    events_.append(event);
}

QStringList WorkerLog::events() const {
    const std::lock_guard lock(mutex_);
    return events_;
}

QStringList WorkerLog::statuses() const {
    QStringList lines;
    for (const QString& event : events()) {
        if (event.startsWith(QLatin1String("status: "))) lines.append(event.mid(8));
    }
    return lines;
}

QString WorkerLog::last() const {
    const QStringList all = events();
    return all.isEmpty() ? QString() : all.last();
}

QStringList WorkerLog::details() const {
    const std::lock_guard lock(mutex_);
    return details_;
}

void WorkerLog::watch(Worker& worker) {
    QObject::connect(
        &worker, &Worker::detail, &worker,
        [this](const QString& entry) {
            const std::lock_guard lock(mutex_);
            details_.append(entry);
        },
        Qt::DirectConnection);
    QObject::connect(
        &worker, &Worker::status, &worker, [this](const QString& line) { add("status: " + line); }, Qt::DirectConnection);
    QObject::connect(
        &worker, &Worker::failed, &worker, [this](const QString& message) { add("failed: " + message); }, Qt::DirectConnection);
}

void WorkerLog::watch_waits(Worker& worker) {
    QObject::connect(
        &worker, &Worker::wait_started, &worker, [this](int seconds) { add(QStringLiteral("wait: %1").arg(seconds)); },
        Qt::DirectConnection);
    QObject::connect(
        &worker, &Worker::wait_ended, &worker, [this] { add(QStringLiteral("wait ended")); }, Qt::DirectConnection);
    QObject::connect(
        &worker, &Worker::progress_note, &worker, [this](const QString& line) { add("note: " + line); }, Qt::DirectConnection);
}

void WorkerLog::watch(ApplyAndVerifyWorker& worker, QStringList answers) {
    watch(static_cast<Worker&>(worker));
    answers_ = std::move(answers);
    auto answer = [this, &worker] {
        QString next = QStringLiteral("end");
        {
            const std::lock_guard lock(mutex_);
            if (!answers_.isEmpty()) next = answers_.takeFirst();
        }
        if (next == QLatin1String("<hold>")) return;
        // "new password:KEY" hands the password typed again over with its answer.
        if (next.startsWith(QLatin1String("new password:"))) {
            worker.set_user_choice(UserChoice::new_password, next.section(u':', 1));
            return;
        }
        worker.set_user_choice(user_choice_named(next));
    };
    QObject::connect(
        &worker, &ApplyAndVerifyWorker::completed, &worker,
        [this](const InternetCheck& record) {
            add(QStringLiteral("completed: ping %1, web %2 (%3)")
                    .arg(record.ping_ok ? "ok" : "no", record.web_ok ? "ok" : "no", record.web_detail));
        },
        Qt::DirectConnection);
    QObject::connect(
        &worker, &ApplyAndVerifyWorker::reconnect_choice_required, &worker,
        [this, answer](const QString& message) {
            add("question reconnect: " + message);
            answer();
        },
        Qt::DirectConnection);
    QObject::connect(
        &worker, &ApplyAndVerifyWorker::verification_choice_required, &worker,
        [this, answer](const QString& stage, const QString& message) {
            add("question " + stage + ": " + message);
            answer();
        },
        Qt::DirectConnection);
    QObject::connect(
        &worker, &ApplyAndVerifyWorker::choice_required, &worker,
        [this, answer](ChoiceKind kind, const QString& message) {
            static const QStringList kinds = {"likely_wrong_password", "password_refused", "device_wifi_trap", "over_cable"};
            add("question " + kinds.value(int(kind)) + ": " + message);
            answer();
        },
        Qt::DirectConnection);
    QObject::connect(
        &worker, &ApplyAndVerifyWorker::link_changed, &worker,
        [this](const DeviceLink& link) { add(link.mode == ConnectionMode::ethernet ? "link: ethernet" : "link: wifi"); },
        Qt::DirectConnection);
    QObject::connect(
        &worker, &ApplyAndVerifyWorker::sign_in_choice_required, &worker,
        [this, answer](const QString& message, const QString& address) {
            add("question sign-in: " + message + " | " + address);
            answer();
        },
        Qt::DirectConnection);
}

UserChoice user_choice_named(const QString& name) {
    if (name == QLatin1String("retry")) return UserChoice::retry;
    if (name == QLatin1String("wait")) return UserChoice::wait;
    if (name == QLatin1String("reapply")) return UserChoice::reapply;
    if (name == QLatin1String("end")) return UserChoice::end;
    if (name == QLatin1String("open")) return UserChoice::open_sign_in_page;
    if (name == QLatin1String("use cable")) return UserChoice::use_cable;
    if (name == QLatin1String("switch off")) return UserChoice::client_link_off;
    qFatal("no user choice is named %s", qPrintable(name));
}

DeviceLink link_named(const QString& name) {
    if (name == QLatin1String("wifi")) return {.mode = ConnectionMode::wifi, .adapter = std::nullopt};
    if (name == QLatin1String("ethernet")) return DeviceLink::over_ethernet();
    if (name == QLatin1String("none")) return {};
    qFatal("no link to the device is named %s", qPrintable(name));
}

bool run_to_end(Worker& worker, int timeout_ms) {
    worker.start();
    return wait_while_progressing([&worker] { return worker.wait(QDeadlineTimer(0)); }, timeout_ms);
}

}  // namespace wifi_config::testing
