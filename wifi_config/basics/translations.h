#pragma once

class QLocale;

namespace wifi_config {

// Installs the translations of the user's display language (Windows' display language; the
// locale elsewhere) into the running application: the tool's own texts and Qt's (its standard
// buttons). English, the texts as written, where there is none for that language, and for the
// "C" locale that scripts run in. Once, after the application object exists.
void install_translations();
// The same for language (the tests' German window). Returns whether the tool's own translation
// for it was found.
bool install_translations(const QLocale& language);
// Takes out what install_translations() installed: the texts as written again.
void remove_translations();

}  // namespace wifi_config
