#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace wifi_config {

// Why a setup run could not go on, where a failure tells it: what a script learns from the
// command line's exit status.
enum class RunCause {
    other,             // a step failed for another reason
    device_not_found,  // no device Wi-Fi or cable to use, or the device not reached again after applying
    login_refused,     // the device's web interface refused the login
    no_client_link,    // the device's link to the network did not come up (a wrong password, security it cannot join)
    no_address,        // the network gave the device no address
    no_internet,       // no Internet through the device (a sign-in page, an address clash, another reason)
};

// Base of every failure that reaches the user: it carries the message that the user sees,
// unchanged, and where the failing step knows it, why the run cannot go on. Loops swallow some
// kinds and not others, so callers catch by kind, never by text.
class Failure : public std::exception {
public:
    explicit Failure(QString message, RunCause cause = RunCause::other)
        : message_(std::move(message)), utf8_(message_.toUtf8()), cause_(cause) {}
    const QString& message() const noexcept { return message_; }
    RunCause cause() const noexcept { return cause_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
    RunCause cause_;
};

// A step of the setup could not be done; the message is the system's own.
class OperationFailure : public Failure {
public:
    using Failure::Failure;
};

// The device's form refused the submitted settings (a field did not validate): nothing was
// stored or applied.
class FormRefusal : public OperationFailure {
public:
    using OperationFailure::OperationFailure;
};

// Any failure of the HTTP client, including a 4xx/5xx status where an exchange checks it.
class HttpFailure : public Failure {
public:
    using Failure::Failure;
};

// A body that is not JSON, or a value that cannot be converted to a number.
class DecodeFailure : public Failure {
public:
    using Failure::Failure;
};

// A Windows command that outlived its time-out.
class CommandTimeout : public Failure {
public:
    using Failure::Failure;
};

// The window is closing and asked the running work to stop. Deliberately not a Failure:
// it is never shown, and no handler of failures may swallow it.
class Cancelled : public std::exception {
public:
    const char* what() const noexcept override { return "cancelled"; }
};

}  // namespace wifi_config
