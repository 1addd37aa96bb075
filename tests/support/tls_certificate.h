#pragma once

#include <QString>

namespace wifi_config::testing {

// Writes a fresh self-signed certificate for 127.0.0.1 and its private key as PEM files, for
// an HTTPS server that a verifying client must refuse.
void write_self_signed_certificate(const QString& certificate_path, const QString& key_path);

}  // namespace wifi_config::testing
