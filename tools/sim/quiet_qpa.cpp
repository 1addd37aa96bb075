#include "quiet_qpa.h"

#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler previous = nullptr;

void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("does not support propagateSizeHints"))) return;
    if (previous != nullptr) previous(type, context, message);
}

}  // namespace

void install_quiet_qpa_messages() {
    previous = qInstallMessageHandler(handle);
}
