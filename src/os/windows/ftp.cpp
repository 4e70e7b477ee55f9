#include "os/ftp.h"

#include "os/files.h"
#include "os/windows/internet.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vantorel::os {
namespace {

/// For connecting, for each answer, and for a transfer that stays below the slowest speed.
constexpr DWORD patienceMilliseconds = 20'000;
/// Bytes a second. Slower than this, a transfer counts as dead once the patience is out.
constexpr uint64_t slowestSpeed = 512;
constexpr DWORD pieceSize = 64 << 10;

/// The path on the server, from the folder of the login.
std::wstring serverPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    std::ranges::replace(path, '\\', '/');
    while (path.starts_with('/'))
        path.erase(0, 1);
    while (path.ends_with('/'))
        path.pop_back();
    return wide(path.empty() ? std::string(name) : path + "/" + std::string(name));
}

}  // namespace

struct FtpSession::State {
    /// Closing the handles ends whatever call waits on them; the stop request does so from any thread,
    /// and the session is over.
    void closeAll() {
        const std::lock_guard held(lock);
        file.reset();
        connection.reset();
        internet.reset();
    }

    FtpLogin connect() {
        HINTERNET session = nullptr;
        {
            const std::lock_guard held(lock);
            connection.reset();
            session = stop.stop_requested() ? nullptr : internet.get();
        }
        HINTERNET made = session
                             ? InternetConnectW(session, wide(account.host).c_str(), account.port,
                                                wide(account.user).c_str(), wide(account.password).c_str(),
                                                INTERNET_SERVICE_FTP, INTERNET_FLAG_PASSIVE, 0)
                             : nullptr;
        const DWORD error = made ? ERROR_SUCCESS : GetLastError();
        const std::lock_guard held(lock);
        if (stop.stop_requested() && made)
            InternetCloseHandle(made), made = nullptr;
        connection.reset(made);
        return made                                    ? FtpLogin::done
               : error == ERROR_INTERNET_LOGIN_FAILURE ? FtpLogin::refused
                                                       : FtpLogin::unreachable;
    }

    /// Closes the file that is under way when the deadline passes, so that a read waiting on it ends too.
    std::jthread watch(std::chrono::seconds deadline) {
        late = false;
        if (deadline.count() <= 0)
            return {};
        return std::jthread([this, deadline](const std::stop_token& done) {
            std::mutex waiting;
            std::condition_variable_any never;
            std::unique_lock held(waiting);
            never.wait_for(held, done, deadline, [] { return false; });
            if (done.stop_requested())
                return;
            const std::lock_guard closing(lock);
            late = true;
            file.reset();
        });
    }

    HINTERNET connectionHandle() {
        const std::lock_guard held(lock);
        return connection.get();
    }

    /// The remote file, opened for reading; null after a stop request.
    HINTERNET openFile(const std::wstring& path) {
        const HINTERNET session = connectionHandle();
        HINTERNET opened = session ? FtpOpenFileW(session, path.c_str(), GENERIC_READ,
                                                  FTP_TRANSFER_TYPE_BINARY | INTERNET_FLAG_RELOAD, 0)
                                   : nullptr;
        const std::lock_guard held(lock);
        if (stop.stop_requested() && opened)
            InternetCloseHandle(opened), opened = nullptr;
        file.reset(opened);
        return opened;
    }

    /// `opened` tells whether the server gave the file, so that a failure afterwards is not the connection's.
    bool receive(const std::wstring& path, const std::string& localPath, uint64_t longest, bool& opened) {
        const HINTERNET remote = openFile(path);
        opened = remote != nullptr;
        const OwnedHandle local(remote ? CreateFileW(wide(localPath).c_str(), GENERIC_WRITE, 0, nullptr,
                                                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)
                                       : INVALID_HANDLE_VALUE);
        bool whole = bool(local);
        std::vector<char> piece(pieceSize);
        SpeedWatch speed(slowestSpeed, patienceMilliseconds / 1000);
        uint64_t received = 0;
        for (DWORD got = 1; whole && got > 0;) {
            DWORD written = 0;
            whole = !stop.stop_requested() && !late &&
                    InternetReadFile(remote, piece.data(), pieceSize, &got) && (received += got) <= longest &&
                    !speed.tooSlow(received) &&
                    WriteFile(local.get(), piece.data(), got, &written, nullptr) && written == got;
        }
        const std::lock_guard held(lock);
        file.reset();
        return whole && !stop.stop_requested() && !late;
    }

    FtpAccount account;
    std::stop_token stop;
    std::mutex lock;
    InternetHandle internet;
    InternetHandle connection;
    InternetHandle file;
    std::atomic<bool> late = false;  ///< The download under way has missed its deadline.
    std::optional<std::stop_callback<std::function<void()>>> onStop;
};

FtpSession::FtpSession(const FtpAccount& account, std::stop_token stop) : state_(std::make_unique<State>()) {
    state_->account = account;
    state_->stop = std::move(stop);
    state_->internet.reset(InternetOpenW(L"FTPTEST", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
    if (const HINTERNET internet = state_->internet.get()) {
        setTimeout(internet, INTERNET_OPTION_CONNECT_TIMEOUT, patienceMilliseconds);
        setTimeout(internet, INTERNET_OPTION_RECEIVE_TIMEOUT, patienceMilliseconds);
        setTimeout(internet, INTERNET_OPTION_SEND_TIMEOUT, patienceMilliseconds);
        setTimeout(internet, INTERNET_OPTION_DATA_RECEIVE_TIMEOUT, patienceMilliseconds);
    }
    state_->onStop.emplace(state_->stop,
                           std::function<void()>([state = state_.get()] { state->closeAll(); }));
}

FtpSession::~FtpSession() {
    state_->onStop.reset();
}

bool FtpSession::isOpen() const {
    const std::lock_guard held(state_->lock);
    return bool(state_->internet);
}

FtpLogin FtpSession::logIn() {
    return state_->connect();
}

bool FtpSession::knowsCurrentFolder() const {
    const HINTERNET connection = state_->connectionHandle();
    wchar_t folder[MAX_PATH];
    DWORD size = DWORD(std::size(folder));
    return connection && FtpGetCurrentDirectoryW(connection, folder, &size);
}

bool FtpSession::download(std::string_view folder, std::string_view name, const std::string& localPath,
                          uint64_t longest, std::chrono::seconds deadline) {
    removeFile(localPath);
    const std::wstring path = serverPath(folder, name);
    std::jthread watcher = state_->watch(deadline);
    // A connection that has dropped since the last call is made again, once.
    bool opened = false;
    bool received = state_->receive(path, localPath, longest, opened);
    if (!received && !opened && !state_->stop.stop_requested() && !state_->late) {
        removeFile(localPath);
        received = state_->connect() == FtpLogin::done && state_->receive(path, localPath, longest, opened);
    }
    if (!received)
        removeFile(localPath);
    return received;
}

}  // namespace vantorel::os
