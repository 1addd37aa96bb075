#pragma once

// Windows only, and free of Qt so that a cross compiler can check it on any system.

#include <string>
#include <string_view>

namespace wifi_config {

// Creates a new file (never an existing one) whose security descriptor gives the current user
// alone any access, and writes bytes to it. The temporary folder's inherited rights are not
// relied on: the file holds a passphrase. False when the file could not be created or written;
// a half-written file is removed again.
bool write_owner_only_file(const std::wstring& path, std::string_view bytes);

// Whether the file's owner is the current user.
bool owned_by_current_user(const std::wstring& path);

}  // namespace wifi_config
