#include "os/http.h"

#include "os/text.h"
#include "os/windows/internet.h"

#include <algorithm>
#include <vector>

namespace vantorel::os {
namespace {

constexpr DWORD connectMilliseconds = 15'000, readSize = 256 << 10;
constexpr int mostRedirections = 5;

/// A session of the request's own, with the system's proxy settings unless it bypasses them.
InternetHandle openSession(const std::string& agent, bool direct) {
    InternetHandle opened(InternetOpenW(wide(agent).c_str(),
                                        direct ? INTERNET_OPEN_TYPE_DIRECT : INTERNET_OPEN_TYPE_PRECONFIG,
                                        nullptr, nullptr, 0));
    if (opened)
        setTimeout(opened.get(), INTERNET_OPTION_CONNECT_TIMEOUT, connectMilliseconds);
    return opened;
}

struct Address {
    bool secure;
    std::wstring host;
    INTERNET_PORT port;
    std::wstring path;  ///< With the query.
};

std::optional<Address> parse(const std::string& url) {
    const std::wstring text = wide(url);
    wchar_t host[256] = L"", path[4096] = L"", query[4096] = L"";
    URL_COMPONENTSW parts{};
    parts.dwStructSize = sizeof parts;
    parts.lpszHostName = host, parts.dwHostNameLength = DWORD(std::size(host));
    parts.lpszUrlPath = path, parts.dwUrlPathLength = DWORD(std::size(path));
    parts.lpszExtraInfo = query, parts.dwExtraInfoLength = DWORD(std::size(query));
    if (!InternetCrackUrlW(text.c_str(), DWORD(text.size()), 0, &parts) ||
        (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) || !*host)
        return std::nullopt;
    std::wstring target = std::wstring(*path ? path : L"/") + query;
    return Address{parts.nScheme == INTERNET_SCHEME_HTTPS, host, parts.nPort, std::move(target)};
}

bool isLoopback(const std::wstring& host) {
    return host == L"127.0.0.1" || host == L"localhost";
}

std::optional<std::wstring> header(HINTERNET request, DWORD which) {
    std::wstring value(256, L'\0');
    DWORD size = DWORD(value.size() * sizeof(wchar_t));
    if (!HttpQueryInfoW(request, which, value.data(), &size, nullptr)) {
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            return std::nullopt;
        value.resize(size / sizeof(wchar_t) + 1);
        if (!HttpQueryInfoW(request, which, value.data(), &size, nullptr))
            return std::nullopt;
    }
    value.resize(size / sizeof(wchar_t));
    return value;
}

/// A location that the server sends us on to, made whole against the address that it answered.
std::optional<std::string> redirection(const std::string& from, const std::wstring& location) {
    wchar_t combined[8192];
    DWORD size = DWORD(std::size(combined));
    if (!InternetCombineUrlW(wide(from).c_str(), location.c_str(), combined, &size, ICU_NO_ENCODE))
        return std::nullopt;
    return narrow({combined, size});
}

/// When a transfer must be over, from its first request on, redirections included.
class Deadline {
public:
    explicit Deadline(uint32_t seconds)
        : end_(seconds == 0 ? INT64_MAX : steadyMilliseconds() + int64_t{seconds} * 1000) {}

    /// Milliseconds; `UINT64_MAX` without a deadline.
    uint64_t left() const {
        return end_ == INT64_MAX ? UINT64_MAX : uint64_t(std::max<int64_t>(end_ - steadyMilliseconds(), 0));
    }
    bool passed() const { return left() == 0; }

private:
    int64_t end_;
};

struct Answer {
    int32_t status = 0;
    std::string body;
    std::optional<std::wstring> location;
};

Answer ask(const HttpRequest& request, const Address& address, bool post, const Deadline& deadline) {
    const InternetHandle session = openSession(request.agent, isLoopback(address.host));
    const InternetHandle connection(session
                                        ? InternetConnectW(session.get(), address.host.c_str(), address.port,
                                                           nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0)
                                        : nullptr);
    // The system follows no redirection by itself, so that none leads from HTTPS down to HTTP.
    const DWORD flags = INTERNET_FLAG_NO_AUTO_REDIRECT | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_RELOAD |
                        INTERNET_FLAG_NO_UI | INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_KEEP_CONNECTION |
                        (address.secure ? INTERNET_FLAG_SECURE : 0);
    const InternetHandle exchange(connection ? HttpOpenRequestW(connection.get(), post ? L"POST" : L"GET",
                                                                address.path.c_str(), nullptr, nullptr,
                                                                nullptr, flags, 0)
                                             : nullptr);
    if (!exchange)
        return {};
    // A server that sends nothing for as long as a slow transfer may last has stalled, and no wait runs
    // past the deadline.
    const bool watched = request.slowSeconds > 0 && request.slowestBytesPerSecond > 0;
    const auto limitWaits = [&] {
        const uint64_t stall = watched ? request.slowSeconds * uint64_t{1000} : UINT32_MAX;
        const DWORD wait = DWORD(std::min<uint64_t>(std::min(stall, deadline.left()), UINT32_MAX));
        if (wait == UINT32_MAX)
            return;
        for (const DWORD option :
             {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT})
            if (option != INTERNET_OPTION_CONNECT_TIMEOUT || wait < connectMilliseconds)
                setTimeout(exchange.get(), option, std::max<DWORD>(wait, 1));
    };
    limitWaits();
    const wchar_t* formHeader = L"Content-Type: application/x-www-form-urlencoded\r\n";
    const bool sent =
        post ? HttpSendRequestW(exchange.get(), formHeader, DWORD(-1),
                                const_cast<char*>(request.form->data()), DWORD(request.form->size()))
             : HttpSendRequestW(exchange.get(), nullptr, 0, nullptr, 0);
    DWORD status = 0, size = sizeof status;
    if (!sent || deadline.passed() ||
        !HttpQueryInfoW(exchange.get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size,
                        nullptr))
        return {};

    Answer answer{int32_t(status), {}, std::nullopt};
    if (status / 100 == 3) {
        answer.location = header(exchange.get(), HTTP_QUERY_LOCATION);
        return answer;
    }
    const std::optional<std::wstring> stated = header(exchange.get(), HTTP_QUERY_CONTENT_LENGTH);
    const uint64_t expected = stated ? std::wcstoull(stated->c_str(), nullptr, 10) : 0;
    if (expected > request.longestBody)
        return {};
    try {
        answer.body.reserve(size_t(expected));
        std::vector<char> piece(readSize);
        SpeedWatch speed(request.slowestBytesPerSecond, request.slowSeconds);
        for (DWORD got = 1; got > 0;) {
            // Asking what has come first makes the read return it at once instead of waiting to fill the
            // piece, so that a dripped answer is measured as it drips.
            DWORD available = 0;
            limitWaits();
            if (!InternetQueryDataAvailable(exchange.get(), &available, 0, 0) || deadline.passed())
                return {};
            got = 0;
            if (available > 0 &&
                !InternetReadFile(exchange.get(), piece.data(), std::min(available, readSize), &got))
                return {};
            if (answer.body.size() + got > request.longestBody ||
                (watched && speed.tooSlow(answer.body.size() + got)))
                return {};
            answer.body.append(piece.data(), got);
            if (got > 0 && request.progress)
                request.progress(answer.body.size(), expected);
        }
    } catch (const std::bad_alloc&) {
        return {};
    }
    if (expected > 0 && answer.body.size() != expected)  // The connection ended early.
        return {};
    return answer;
}

}  // namespace

HttpResponse fetch(const HttpRequest& request) {
    std::string url = request.url;
    bool post = request.form.has_value();
    const bool startsSecure = parse(url) && parse(url)->secure;
    const Deadline deadline(request.longestSeconds);
    for (int redirections = 0;; ++redirections) {
        const std::optional<Address> address = parse(url);
        if (!address || (startsSecure && !address->secure))
            return {};
        Answer answer = ask(request, *address, post, deadline);
        if (answer.status / 100 != 3 || !answer.location)
            return {answer.status, std::move(answer.body)};
        const std::optional<std::string> next = redirection(url, *answer.location);
        if (!next || redirections == mostRedirections)
            return {};
        // As browsers do, a form goes on only where the server asks for it again as it was.
        post = post && (answer.status == 307 || answer.status == 308);
        url = *next;
    }
}

}  // namespace vantorel::os
