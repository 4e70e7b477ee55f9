#pragma once

#include "dialog/window.h"
#include "os/http.h"
#include "os/ini.h"

namespace vantorel::launcher {

/// As typed, in UTF-8.
struct Credentials {
    std::string user;
    std::string password;
};

/// The service's answer. It may send numbers that have no name here.
enum class LoginResult : int32_t {
    noReply = -1,
    accepted = 0,
    wrongCredentials = 1,
    duplicate = 2,
    wrongName = 3,
    wrongPassword = 4,
    banned = 8,
    unconfirmed = 97,
    serverOffline = 98,
    tooManyAttempts = 99,
};

/// Switches for the game's [Server] section.
using ServerSettings = std::vector<os::IniFile::Pair>;

struct LoginReply {
    LoginResult result;
    ServerSettings settings;
};

struct Message {
    std::string caption;
    std::string text;
    dialog::Icon icon = dialog::Icon::none;
};

/// Asks the service, and waits for it.
LoginReply logIn(const std::string& site, const Credentials& credentials);

std::string loginForm(const Credentials& credentials);
LoginResult parseLoginResult(const os::HttpResponse& response);
ServerSettings parseServerSettings(std::string_view body);
Message loginResultMessage(LoginResult result, std::string_view site);

/// The code page of the login form and of the remembered password.
std::string toAnsi(std::string_view text);

inline constexpr const char* productName = "Vantorel Kesra";
inline constexpr const char* unreachableText =
    "Cannot reach the Vantorel Kesra server to check for updates.\n\n"
    "Logging in is not possible until it is back. Please try again later.";

}  // namespace vantorel::launcher
