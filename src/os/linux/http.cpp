/*
 * Fetches one address over HTTP or HTTPS and blocks until the transfer ends. Each thread keeps one
 * curl handle, which gets fresh options for every request, while the write callback gathers the
 * body in memory and enforces the request's size limit. A failed transfer gives an empty response;
 * an error status from the server, such as 404, is returned with its body.
 */
#include "os/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

namespace vantorel::os {
namespace {

constexpr long connectSeconds = 15, mostRedirections = 5, readSize = 256 << 10;

struct Transfer {
    CURL* handle;
    const HttpRequest& request;
    std::string body;
};

/// Appends a piece of the body. Refusing one ends the transfer, which then has no status.
size_t read_http_body(char* data, size_t, size_t size, void* context) try {
    auto& [handle, request, body] = *static_cast<Transfer*>(context);
    curl_off_t stated = 0;
    curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &stated);
    const auto expected = uint64_t(std::max<curl_off_t>(stated, 0));
    // With a limit of 1000, a stated length of 5000 is refused at the first piece; with none
    // stated, 900 bytes held and 200 arriving make 1100 and are refused too.
    if (std::max(expected, body.size() + size) > request.longestBody)
        return 0;
    if (body.empty())
        body.reserve(expected);
    body.append(data, size);
    if (request.progress)
        request.progress(body.size(), expected);
    return size;
} catch (const std::bad_alloc&) {
    // An exception must not pass through curl's C code; taking 0 bytes of a piece makes curl stop
    // instead.
    return 0;
}

CURL* threadHandle() {
    static const bool started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    thread_local const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(
        started ? curl_easy_init() : nullptr, curl_easy_cleanup);
    return handle.get();
}

// The host runs from behind "://" to the next colon or slash, and must match exactly, in lower
// case.
bool isLoopback(std::string_view url) {
    const size_t scheme = url.find("://");
    url.remove_prefix(scheme == url.npos ? 0 : scheme + 3);
    const std::string_view host = url.substr(0, url.find_first_of(":/"));
    return host == "127.0.0.1" || host == "localhost";
}

}  // namespace

HttpResponse fetch(const HttpRequest& request) {
    CURL* const handle = threadHandle();
    if (!handle)
        return {};
    Transfer transfer{handle, request, {}};
    // Clears the last request's options, such as its form, but keeps open connections for reuse.
    curl_easy_reset(handle);
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_USERAGENT, request.agent.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // A request that starts on https can't be redirected to plain http.
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR,
                     curl_strnequal(request.url.c_str(), "https:", 6) ? "https" : "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, mostRedirections);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, connectSeconds);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, long{request.slowestBytesPerSecond});
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, long{request.slowSeconds});
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, long{request.longestSeconds});
    curl_easy_setopt(handle, CURLOPT_BUFFERSIZE, readSize);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, read_http_body);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    // An empty proxy name also overrides a proxy set in the environment.
    if (isLoopback(request.url))
        curl_easy_setopt(handle, CURLOPT_PROXY, "");
    if (request.form) {
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.form->size()));
        // Curl doesn't copy the form, so the request's bytes must stay in place until the transfer
        // ends.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.form->data());
    }

    long status = 0;
    if (curl_easy_perform(handle) != CURLE_OK ||
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK)
        return {};
    return {int32_t(status), std::move(transfer.body)};
}

}  // namespace vantorel::os
