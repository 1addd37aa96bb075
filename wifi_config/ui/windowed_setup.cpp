#include "ui/windowed_setup.h"

namespace wifi_config {

WindowedSetup::WindowedSetup(SetupQuestions* answers) : flow_(answers != nullptr ? *answers : dialogs_), window_(flow_) {
    dialogs_.set_window(&window_);
    dialogs_.set_details_source([this] { return window_.details_text(); });
}

}  // namespace wifi_config
