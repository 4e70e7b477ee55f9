#pragma once

#include "dialog/window.h"
#include "os/http.h"
#include "os/ini.h"
#include "os/user_interface.h"

namespace vantorel::launcher {

/// What the login thread takes with it, as typed in UTF-8.
struct login_request {
    std::string user;
    std::string password;
    std::string site;
    os::HWND window = nullptr;  ///< Where the result goes.
};

/// The service's answer. It may send numbers that have no name here.
enum class login_result : int32_t {
    no_reply = -1,
    accepted = 0,
    wrong_credentials = 1,
    duplicate = 2,
    wrong_name = 3,
    wrong_password = 4,
    banned = 8,
    unconfirmed = 97,
    server_offline = 98,
    too_many_attempts = 99,
};

/// Switches for the game's [Server] section.
using server_settings = std::vector<os::IniFile::Pair>;

struct login_reply {
    int32_t result = int32_t(login_result::no_reply);
    std::string body;  ///< Its lines after the first hold the `server_settings`.
};

struct login_message {
    std::string caption;
    std::string text;
    dialog::Icon icon = dialog::Icon::none;
};

/// Asks the service, and waits for it.
login_reply send_login(const login_request& request);

/// From text in the code page of `wide_to_ansi`.
std::string login_form(std::string_view user, std::string_view password);
std::string encode_form_value(std::string_view text);
/// -1 unless the status is 200 and the body starts with "result=" and a number of 32 bits.
int32_t parse_login_result(int32_t status, std::string_view body);
server_settings parse_server_settings(std::string_view body);
login_message login_result_message(int32_t code, std::string_view site);

/// To the machine's code page, in which the login form and the remembered password are written.
std::string wide_to_ansi(std::u16string_view text);

inline constexpr const char* product_name = "Vantorel Kesra";
inline constexpr const char* unreachable_text =
    "Cannot reach the Vantorel Kesra server to check for updates.\n\n"
    "Logging in is not possible until it is back. Please try again later.";

}  // namespace vantorel::launcher
