#include "os/ftp.h"

#include "os/files.h"
#include "os/text.h"

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <curl/curl.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>

// The system's FTP functions on libcurl. A connection keeps its own idea of the current folder, which it
// changes only to a folder that the server has just entered.
namespace vantorel::os {
namespace {

constexpr uint32_t ERROR_INVALID_HANDLE = 6;
constexpr uint32_t ERROR_FILE_EXISTS = 80;
constexpr uint32_t ERROR_INVALID_PARAMETER = 87;
constexpr uint32_t ERROR_INSUFFICIENT_BUFFER = 122;
constexpr uint32_t ERROR_INTERNET_TIMEOUT = 12002;
constexpr uint32_t ERROR_INTERNET_EXTENDED_ERROR = 12003;
constexpr uint32_t ERROR_INTERNET_NAME_NOT_RESOLVED = 12007;
constexpr uint32_t ERROR_INTERNET_OPERATION_CANCELLED = 12017;
constexpr uint32_t ERROR_INTERNET_CANNOT_CONNECT = 12029;
constexpr uint32_t FTP_TRANSFER_TYPE_ASCII = 1;

/// As the system's library: a server that says nothing for a minute fails the call.
constexpr long patienceSeconds = 60;

thread_local uint32_t lastError = 0;

bool fail(uint32_t error) {
    lastError = error;
    return false;
}

HINTERNET noHandle(uint32_t error) {
    lastError = error;
    return nullptr;
}

uint32_t errorOf(CURLcode code) {
    switch (code) {
    case CURLE_LOGIN_DENIED: return ERROR_INTERNET_LOGIN_FAILURE;
    case CURLE_COULDNT_RESOLVE_HOST: return ERROR_INTERNET_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT: return ERROR_INTERNET_CANNOT_CONNECT;
    case CURLE_OPERATION_TIMEDOUT: return ERROR_INTERNET_TIMEOUT;
    case CURLE_ABORTED_BY_CALLBACK: return ERROR_INTERNET_OPERATION_CANCELLED;
    default: return ERROR_INTERNET_EXTENDED_ERROR;
    }
}

/// A path of the server in an address: each folder and the name escaped, the first separator as "%2F" so
/// that the path counts from the server's root, and the folders entered with one command.
std::string addressPath(std::string_view path) {
    std::string text = "%2F";
    for (const char character : path.substr(path.starts_with('/')))
        text += character == '/'
                    ? std::string("/")
                    : format(std::isalnum(static_cast<unsigned char>(character)) ? "%c" : "%%%02X",
                             static_cast<unsigned char>(character));
    return text;
}

/// What a handle stands for; a connection lives on until its last call has ended.
struct Internet {
    ~Internet() {
        if (curl)
            curl_easy_cleanup(curl);
    }

    bool isClosed() const { return closed || (session && session->closed); }

    /// The path that a name or a path of the server's stands for, from the current folder.
    std::string resolve(std::string_view path) const {
        if (path.starts_with('/'))
            return std::string(path);
        return current + (current.ends_with('/') ? "" : "/") + std::string(path);
    }

    /// Enters the folders of the path; with a sink, also fetches the file that it ends in.
    CURLcode request(const std::string& path, FILE* sink) {
        const std::lock_guard held(busy);
        if (isClosed())
            return CURLE_ABORTED_BY_CALLBACK;
        curl_easy_setopt(curl, CURLOPT_URL, (root + addressPath(path)).c_str());
        curl_easy_setopt(curl, CURLOPT_NOBODY, long(!sink));
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, sink);
        return curl_easy_perform(curl);
    }

    std::atomic<bool> closed = false;
    std::shared_ptr<Internet> session;  ///< Of a connection.
    CURL* curl = nullptr;               ///< Of a connection.
    std::string root;                   ///< "ftp://host:port/".
    std::string current;
    std::mutex busy;
};

std::mutex handlesLock;
std::map<HINTERNET, std::shared_ptr<Internet>> handles;

HINTERNET enter(std::shared_ptr<Internet> object) {
    const std::lock_guard held(handlesLock);
    const HINTERNET handle = object.get();
    handles.emplace(handle, std::move(object));
    return handle;
}

/// Null, with the error, for a handle that is not open or not a connection.
std::shared_ptr<Internet> find(HINTERNET handle, bool connection) {
    const std::lock_guard held(handlesLock);
    const auto found = handles.find(handle);
    if (found == handles.end() || (found->second->curl != nullptr) != connection) {
        lastError = ERROR_INVALID_HANDLE;
        return nullptr;
    }
    return found->second;
}

int cancelWhenClosed(void* internet, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const Internet*>(internet)->isClosed();
}

size_t writeThrough(char* bytes, size_t, size_t count, void* file) {
    return std::fwrite(bytes, 1, count, static_cast<FILE*>(file));
}

}  // namespace

HINTERNET InternetOpenA(const char*, uint32_t, const char*, const char*, uint32_t) {
    static const bool started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!started)
        return noHandle(ERROR_INTERNET_CANNOT_CONNECT);
    return enter(std::make_shared<Internet>());
}

HINTERNET InternetConnectA(HINTERNET session, const char* server, uint16_t port, const char* user,
                           const char* password, uint32_t service, uint32_t flags, uintptr_t) {
    auto connection = std::make_shared<Internet>();
    connection->session = find(session, false);
    if (!connection->session)
        return nullptr;
    if (service != INTERNET_SERVICE_FTP)
        return noHandle(ERROR_INVALID_PARAMETER);
    CURL* curl = connection->curl = curl_easy_init();
    if (!curl)
        return noHandle(ERROR_INTERNET_CANNOT_CONNECT);
    connection->root = format("ftp://%s:%u/", server, port);
    curl_easy_setopt(curl, CURLOPT_USERNAME, user ? user : "anonymous");
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password ? password : "");
    if (!(flags & INTERNET_FLAG_PASSIVE))
        curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
    curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, patienceSeconds);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, patienceSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, patienceSeconds);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, cancelWhenClosed);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, connection.get());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeThrough);

    // Logging in is all: the address names no folder.
    {
        const std::lock_guard held(connection->busy);
        curl_easy_setopt(curl, CURLOPT_URL, connection->root.c_str());
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        if (const CURLcode code = curl_easy_perform(curl); code != CURLE_OK)
            return noHandle(connection->isClosed() ? ERROR_INTERNET_OPERATION_CANCELLED : errorOf(code));
    }
    const char* entered = nullptr;
    curl_easy_getinfo(curl, CURLINFO_FTP_ENTRY_PATH, &entered);
    connection->current = entered && *entered == '/' ? entered : "/";
    return enter(std::move(connection));
}

bool FtpGetCurrentDirectoryA(HINTERNET handle, char* folder, uint32_t* length) {
    const auto connection = find(handle, true);
    if (!connection)
        return false;
    const size_t size = connection->current.size();
    if (size + 1 > *length) {
        *length = uint32_t(size + 1);
        return fail(ERROR_INSUFFICIENT_BUFFER);
    }
    std::memcpy(folder, connection->current.c_str(), size + 1);
    *length = uint32_t(size);
    return true;
}

bool FtpSetCurrentDirectoryA(HINTERNET handle, const char* folder) {
    const auto connection = find(handle, true);
    if (!connection)
        return false;
    std::string path = connection->resolve(folder);
    if (!path.ends_with('/'))
        path += '/';
    if (const CURLcode code = connection->request(path, nullptr); code != CURLE_OK)
        return fail(errorOf(code));
    if (path.size() > 1)
        path.pop_back();
    connection->current = path;
    return true;
}

bool FtpGetFileA(HINTERNET handle, const char* remoteFile, const char* newFile, bool failIfExists, uint32_t,
                 uint32_t flags, uintptr_t) {
    const auto connection = find(handle, true);
    if (!connection)
        return false;
    if (failIfExists && fileExists(newFile))
        return fail(ERROR_FILE_EXISTS);
    FILE* file = std::fopen(newFile, "wbe");
    if (!file)
        return fail(ERROR_INTERNET_EXTENDED_ERROR);
    // Unbuffered, so that the file on disk grows as the transfer goes on.
    std::setvbuf(file, nullptr, _IONBF, 0);
    curl_easy_setopt(connection->curl, CURLOPT_TRANSFERTEXT, long((flags & 3) == FTP_TRANSFER_TYPE_ASCII));
    const CURLcode code = connection->request(connection->resolve(remoteFile), file);
    if (std::fclose(file) == 0 && code == CURLE_OK)
        return true;
    removeFile(newFile);
    return fail(code == CURLE_OK ? ERROR_INTERNET_EXTENDED_ERROR : errorOf(code));
}

bool InternetCloseHandle(HINTERNET handle) {
    std::shared_ptr<Internet> object;
    {
        const std::lock_guard held(handlesLock);
        const auto found = handles.find(handle);
        if (found == handles.end())
            return fail(ERROR_INVALID_HANDLE);
        object = std::move(found->second);
        handles.erase(found);
    }
    object->closed = true;
    return true;
}

uint32_t lastInternetError() {
    return lastError;
}

}  // namespace vantorel::os
