#include "os/ftp.h"

#include "os/files.h"
#include "os/text.h"

#include <cctype>
#include <cstdio>
#include <curl/curl.h>

namespace vantorel::os {
namespace {

/// For connecting, for each answer and for a transfer that stands still.
constexpr long patienceSeconds = 20;

/// A separator is written as the one between an address's folders.
std::string escaped(std::string_view path) {
    std::string text;
    for (const char character : path) {
        const auto code = static_cast<unsigned char>(character);
        text += code == '\\' || code == '/' ? "/" : format(std::isalnum(code) ? "%c" : "%%%02X", code);
    }
    return text;
}

int stopWhenAsked(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::stop_token*>(stop)->stop_requested();
}

}  // namespace

struct FtpSession::State {
    ~State() { curl_easy_cleanup(curl); }

    /// Without a file, nothing is transferred.
    bool request(const std::string& path, FILE* file) {
        curl_easy_setopt(curl, CURLOPT_URL, (root + path).c_str());
        curl_easy_setopt(curl, CURLOPT_NOBODY, long(!file));
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
        return !stop.stop_requested() && curl_easy_perform(curl) == CURLE_OK;
    }

    CURL* curl = curl_easy_init();
    std::string root;
    std::stop_token stop;
};

FtpSession::FtpSession(const FtpAccount& account, std::stop_token stop) : state_(std::make_unique<State>()) {
    state_->root = format("ftp://%s:%u/", account.host.c_str(), account.port);
    state_->stop = std::move(stop);
    CURL* curl = state_->curl;
    if (!curl)
        return;
    curl_easy_setopt(curl, CURLOPT_USERNAME, account.user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, account.password.c_str());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "FTPTEST");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, patienceSeconds);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, patienceSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, patienceSeconds);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, stopWhenAsked);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state_->stop);
}

FtpSession::~FtpSession() = default;

bool FtpSession::isOpen() const {
    return state_->curl;
}

bool FtpSession::logIn() {
    return state_->request("", nullptr);
}

bool FtpSession::knowsCurrentFolder() const {
    const char* folder = nullptr;
    return curl_easy_getinfo(state_->curl, CURLINFO_FTP_ENTRY_PATH, &folder) == CURLE_OK && folder;
}

bool FtpSession::download(std::string_view folder, std::string_view name, const std::string& localPath) {
    removeFile(localPath);
    FILE* file = std::fopen(localPath.c_str(), "wbe");
    if (!file)
        return false;
    const std::string path = (folder.empty() ? "" : "%2F/" + escaped(folder) + "/") + escaped(name);
    const bool received = state_->request(path, file);
    if (std::fclose(file) == 0 && received)
        return true;
    removeFile(localPath);
    return false;
}

}  // namespace vantorel::os
