#include "os/ftp.h"

#include "os/files.h"
#include "os/text.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <curl/curl.h>

namespace vantorel::os {
namespace {

/// For connecting, for each answer, and for a transfer that stays below the slowest speed.
constexpr long patienceSeconds = 20;
/// Bytes a second. Slower than this, a transfer counts as dead once the patience is out.
constexpr long slowestSpeed = 512;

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

/// Where a download goes, and how much of it may come.
struct Sink {
    FILE* file;
    uint64_t left;
};

size_t writeBounded(char* bytes, size_t, size_t count, void* sink) {
    auto& to = *static_cast<Sink*>(sink);
    if (count > to.left)
        return CURL_WRITEFUNC_ERROR;
    to.left -= count;
    return std::fwrite(bytes, 1, count, to.file);
}

/// Without separators at either end, so that it counts from the folder of the login.
std::string_view relative(std::string_view folder) {
    while (!folder.empty() && (folder.front() == '\\' || folder.front() == '/'))
        folder.remove_prefix(1);
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        folder.remove_suffix(1);
    return folder;
}

}  // namespace

struct FtpSession::State {
    ~State() { curl_easy_cleanup(curl); }

    /// Without a sink, nothing is transferred.
    CURLcode request(const std::string& path, Sink* sink) {
        curl_easy_setopt(curl, CURLOPT_URL, (root + path).c_str());
        curl_easy_setopt(curl, CURLOPT_NOBODY, long(!sink));
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, sink);
        return stop.stop_requested() ? CURLE_ABORTED_BY_CALLBACK : curl_easy_perform(curl);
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
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, slowestSpeed);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, patienceSeconds);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, stopWhenAsked);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state_->stop);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBounded);
}

FtpSession::~FtpSession() = default;

bool FtpSession::isOpen() const {
    return state_->curl;
}

FtpLogin FtpSession::logIn() {
    switch (state_->request("", nullptr)) {
    case CURLE_OK: return FtpLogin::done;
    case CURLE_LOGIN_DENIED: return FtpLogin::refused;
    default: return FtpLogin::unreachable;
    }
}

bool FtpSession::knowsCurrentFolder() const {
    const char* folder = nullptr;
    return curl_easy_getinfo(state_->curl, CURLINFO_FTP_ENTRY_PATH, &folder) == CURLE_OK && folder;
}

bool FtpSession::download(std::string_view folder, std::string_view name, const std::string& localPath,
                          uint64_t longest, std::chrono::seconds deadline) {
    removeFile(localPath);
    FILE* file = std::fopen(localPath.c_str(), "wbe");
    if (!file)
        return false;
    folder = relative(folder);
    const std::string path = (folder.empty() ? "" : escaped(folder) + "/") + escaped(name);
    Sink sink{file, longest};
    // Refuses at once what the server says is too long; the sink stops what grows beyond.
    curl_easy_setopt(state_->curl, CURLOPT_MAXFILESIZE_LARGE,
                     curl_off_t(std::min<uint64_t>(longest, INT64_MAX)));
    curl_easy_setopt(state_->curl, CURLOPT_TIMEOUT, long(deadline.count()));
    const bool received = state_->request(path, &sink) == CURLE_OK;
    if (std::fclose(file) == 0 && received)
        return true;
    removeFile(localPath);
    return false;
}

}  // namespace vantorel::os
