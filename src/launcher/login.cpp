#include "launcher/login.h"

#include "launcher/system_backend.h"
#include "os/text.h"

#include <charconv>

namespace vantorel::launcher {
namespace {

constexpr size_t longestSettingKey = 32;

std::string encodeFormValue(std::string_view text) {
    constexpr std::string_view plain = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    std::string encoded;
    for (const char byte : text)
        encoded += plain.find(byte) != plain.npos ? std::string(1, byte) : format("%%%02X", uint8_t(byte));
    return encoded;
}

std::string hostOf(std::string_view site) {
    if (const size_t scheme = site.find("://"); scheme != site.npos)
        site.remove_prefix(scheme + 3);
    return std::string(site.substr(0, site.find('/')));
}

}  // namespace

std::string toAnsi(std::string_view text) {
    return toCodePage(CodePage::western, toUtf16(text));
}

LoginReply logIn(const std::string& site, const Credentials& credentials) {
    const os::HttpResponse response =
        os::fetch({.url = site + "/launcher/login", .agent = userAgent, .form = loginForm(credentials)});
    return {parseLoginResult(response), parseServerSettings(response.body)};
}

std::string loginForm(const Credentials& credentials) {
    return "username=" + encodeFormValue(toAnsi(credentials.user)) +
           "&password=" + encodeFormValue(toAnsi(credentials.password));
}

LoginResult parseLoginResult(const os::HttpResponse& response) {
    constexpr std::string_view prefix = "result=";
    if (!response.ok() || !response.body.starts_with(prefix))
        return LoginResult::noReply;
    std::string_view number = trim(std::string_view(response.body).substr(prefix.size()));
    if (number.starts_with('+') && !number.starts_with("+-"))
        number.remove_prefix(1);
    int32_t code = 0;
    const bool read = std::from_chars(number.data(), number.data() + number.size(), code).ec == std::errc();
    return read ? LoginResult(code) : LoginResult::noReply;
}

ServerSettings parseServerSettings(std::string_view body) {
    ServerSettings settings;
    const std::vector<std::string_view> lines = split(body, '\n');
    for (std::string_view line : std::span(lines).subspan(1)) {
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        const size_t keyLength = line.find_first_not_of("0123456789_abcdefghijklmnopqrstuvwxyz");
        if (keyLength == 0 || keyLength > longestSettingKey)
            continue;
        if (const std::string_view rest = line.substr(keyLength); rest == "=0" || rest == "=1")
            settings.emplace_back(line.substr(0, keyLength), rest.substr(1));
    }
    return settings;
}

Message loginResultMessage(LoginResult result, std::string_view site) {
    constexpr const char* caption = "Logon";
    switch (result) {
    case LoginResult::wrongCredentials:
    case LoginResult::wrongName:
    case LoginResult::wrongPassword: return {caption, "Username or password incorrect."};
    case LoginResult::duplicate: return {caption, "Duplicate Login!"};
    case LoginResult::banned:
        return {caption, "You have been banned. \n\n Please check your mail for more details."};
    case LoginResult::unconfirmed:
        return {caption,
                "Please confirm your e-mail address first: open the link in the mail we sent you.\n\n"
                "No mail? Ask for a new one on " +
                    hostOf(site) + " (Forgot username/password).",
                dialog::Icon::information};
    case LoginResult::serverOffline:
        return {caption, "The game server is offline. Please try again later.", dialog::Icon::warning};
    case LoginResult::tooManyAttempts: return {caption, "Too many login attempts. Please try again later."};
    default: return {productName, unreachableText, dialog::Icon::warning};
    }
}

}  // namespace vantorel::launcher
