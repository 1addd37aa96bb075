#pragma once

#include "http/http_session.h"

#include <QString>

namespace wifi_config {

// What an answer of the device's LuCI means: every check the exchanges and the polling loops
// make on an answer, in one place. Each reads the answer itself; none asks which firmware sent
// it. The tolerances for answers that differ from the tool's contract device, and the firmware
// each one serves:
//   - login form answered with 403 (stock LuCI 15.05): still the login page, not an HTTP
//     failure (is_login_page_403, check_status_unless_login_page);
//   - login form at the lapsed address itself, the old token still in the address and the
//     form's action (stock trunk of late 2014): a lapsed login (luci_session_expired);
//   - token only in the body's links, not in the final address (stock trunk of late 2014):
//     extract_stok reads the body too;
//   - empty 403 from servicectl for a lapsed login (both stock firmwares): a lapsed login
//     (login_lapsed);
//   - service status in plain text rather than JSON (both stock firmwares): status_is_finish
//     reads either;
//   - the reload started by servicectl/restart from the apply page's script rather than by
//     the submission (both stock firmwares): servicectl_restart_configs.

// The token behind the first ";stok=" or "/stok=" marker, from url if it holds one, else from
// text; empty when neither does.
QString extract_stok(const QString& url, const QString& text = {});

// Whether the answer is the login page: it shows "luci_username" and holds no token.
bool luci_session_expired(const Answer& response);

// Whether the body shows the login form's password input (an <input> named luci_password).
bool shows_luci_login_form(const QString& text);

// Whether the answer is the login page sent with status 403: the web UI answered, and a
// refused login is a refused login, not a failure of HTTP.
bool is_login_page_403(const Answer& answer);

// A final status from 400 to 599 is an HTTP failure naming the status and the address.
void check_status(const Answer& answer);

// check_status, except for the login page sent with 403.
void check_status_unless_login_page(const Answer& answer);

// Whether the answer to a request that carried the token shows that the login lapsed: the
// login page by the session-expiry test, also when it comes with status 403, or a 403 with
// an empty body.
bool login_lapsed(const Answer& answer);

// The config list of a "servicectl/restart/<config,...>" address in a page (what the apply
// page requests to start the reload), or empty text when the page holds none.
QString servicectl_restart_configs(const QString& text);

// The form's own validation error in the answer to a submission (the form shown again with a
// field marked invalid), in a sentence that names the field; empty when the answer shows none.
QString submission_refusal(const QString& text);

// Whether the service status says that applying has finished.
bool status_is_finish(const Answer& response);

}  // namespace wifi_config
