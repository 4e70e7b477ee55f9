#include "launcher/login.h"

#include "launcher/system_backend.h"
#include "os/text.h"

#include <charconv>

namespace vantorel::launcher {
namespace {

constexpr size_t longest_setting_key = 32;

}  // namespace

std::string encode_form_value(std::string_view text) {
    constexpr std::string_view plain = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    std::string encoded;
    for (const char byte : text)
        encoded += plain.find(byte) != plain.npos ? std::string(1, byte) : format("%%%02X", uint8_t(byte));
    return encoded;
}

namespace {

std::string host_of(std::string_view site) {
    if (const size_t scheme = site.find("://"); scheme != site.npos)
        site.remove_prefix(scheme + 3);
    return std::string(site.substr(0, site.find('/')));
}

}  // namespace

std::string wide_to_ansi(std::u16string_view text) {
    return toCodePage(ansiCodePage(), text);
}

login_reply send_login(const login_request& request) {
    const http_response response =
        http_post(request.site + "/launcher/login", login_form(wide_to_ansi(utf8_to_wide(request.user)),
                                                               wide_to_ansi(utf8_to_wide(request.password))));
    return {parse_login_result(response.status, response.body), response.body};
}

std::string login_form(std::string_view user, std::string_view password) {
    return "username=" + encode_form_value(user) + "&password=" + encode_form_value(password);
}

int32_t parse_login_result(int32_t status, std::string_view body) {
    constexpr std::string_view prefix = "result=";
    constexpr int32_t no_reply = int32_t(login_result::no_reply);
    if (status != 200 || !body.starts_with(prefix))
        return no_reply;
    std::string_view number = trim(body.substr(prefix.size()));
    if (number.starts_with('+') && !number.starts_with("+-"))
        number.remove_prefix(1);
    // A reply without a number is no answer: read as 0, it would let a broken reply log the player in.
    int32_t code = 0;
    const bool read = std::from_chars(number.data(), number.data() + number.size(), code).ec == std::errc();
    return read ? code : no_reply;
}

server_settings parse_server_settings(std::string_view body) {
    server_settings settings;
    const std::vector<std::string_view> lines = split(body, '\n');
    for (std::string_view line : std::span(lines).subspan(1)) {
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        const size_t keyLength = line.find_first_not_of("0123456789_abcdefghijklmnopqrstuvwxyz");
        if (keyLength == 0 || keyLength > longest_setting_key)
            continue;
        if (const std::string_view rest = line.substr(keyLength); rest == "=0" || rest == "=1")
            settings.emplace_back(line.substr(0, keyLength), rest.substr(1));
    }
    return settings;
}

login_message login_result_message(int32_t code, std::string_view site) {
    constexpr const char* caption = "Logon";
    switch (login_result(code)) {
    case login_result::wrong_credentials:
    case login_result::wrong_name:
    case login_result::wrong_password: return {caption, "Username or password incorrect."};
    case login_result::duplicate: return {caption, "Duplicate Login!"};
    case login_result::banned:
        return {caption, "You have been banned. \n\n Please check your mail for more details."};
    case login_result::unconfirmed:
        return {caption,
                "Please confirm your e-mail address first: open the link in the mail we sent you.\n\n"
                "No mail? Ask for a new one on " +
                    host_of(site) + " (Forgot username/password).",
                dialog::Icon::information};
    case login_result::server_offline:
        return {caption, "The game server is offline. Please try again later.", dialog::Icon::warning};
    case login_result::too_many_attempts:
        return {caption, "Too many login attempts. Please try again later."};
    default: return {product_name, unreachable_text, dialog::Icon::warning};
    }
}

}  // namespace vantorel::launcher
