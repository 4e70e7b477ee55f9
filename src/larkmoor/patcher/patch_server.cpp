/*
 * Wraps the system's blocking FTP calls and gives transfers bounds of size, speed and time. The
 * calls build on each other: InternetOpen, InternetConnect, then CheckConnection, which learns the
 * login folder that ChangeDirectory puts before its paths. A stop request and the watch over a
 * transfer both end a waiting call by running Close from another thread. The lock guards the two
 * handles and is not held while connecting or transferring, since Close would otherwise wait for
 * the very call it has to end.
 */
#include "larkmoor/patcher/patch_server.h"

#include "os/clock.h"
#include "os/files.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <thread>

namespace vantorel::larkmoor {
namespace {

constexpr uint32_t currentFolderRoom = 2048;
/// Bytes a second, on average over the patience: a transfer that stays slower counts as dead.
constexpr uint64_t slowestSpeed = 512;
constexpr int64_t patienceMilliseconds = 20'000;
constexpr int64_t watchMilliseconds = 20;

/// The system's call has no bound of its own, so this closes the connection under a transfer that grows
/// beyond its bound, stays slower than the floor or is not over by its deadline: a server could otherwise
/// fill the disk, or hold the run for ever.
class TransferWatch {
public:
    // The thread starts here, so the watch must be made before the transfer begins. It has its own
    // copies of the path and the bounds.
    TransferWatch(std::string local, uint64_t longest, std::chrono::seconds deadline,
                  std::function<void()> closeConnection)
        : thread_([this, local = std::move(local), longest, deadline,
                   close = std::move(closeConnection)](const std::stop_token& over) {
              verdict_ = watch(over, local, longest, deadline);
              if (verdict_ != Fetched::done)
                  close();
          }) {}

    /// Once the call has returned.
    Fetched verdict() {
        // Assigning an empty thread asks the old one to stop and joins it, so the verdict is final
        // when it is read and no close is still under way.
        thread_ = {};
        return verdict_;
    }

private:
    /// `done` until the call has returned, unless the transfer is to be ended.
    static Fetched watch(const std::stop_token& over, const std::string& local, uint64_t longest,
                         std::chrono::seconds deadline) {
        const int64_t start = os::steadyMilliseconds();
        int64_t windowStart = start;
        uint64_t windowBytes = 0;
        // Used by this thread alone: the condition variable needs a lock to wait with. Nothing
        // notifies it; the stop request wakes it before the 20 milliseconds are over.
        std::mutex waiting;
        std::condition_variable_any tick;
        std::unique_lock held(waiting);
        const auto returned = [&] { return over.stop_requested(); };
        while (!tick.wait_for(held, over, std::chrono::milliseconds(watchMilliseconds), returned)) {
            // The growing local file is the measure of progress. Until it exists, it counts as 0
            // bytes.
            const uint64_t received = os::fileSize(local).value_or(0);
            const int64_t now = os::steadyMilliseconds();
            if (received > longest)
                return Fetched::tooLong;
            if (deadline.count() > 0 && now - start >= deadline.count() * 1000)
                return Fetched::failed;
            if (now - windowStart >= patienceMilliseconds) {
                // 512 bytes a second over 20,000 milliseconds make 10,240 bytes that each window
                // has to bring. Every window is judged by itself, so a fast start does not make up
                // for a later standstill.
                if (received - windowBytes < slowestSpeed * patienceMilliseconds / 1000)
                    return Fetched::failed;
                windowStart = now, windowBytes = received;
            }
        }
        return Fetched::done;
    }

    // Declared before the thread, so that it exists when the thread first writes it and is
    // destroyed only after the thread is joined.
    std::atomic<Fetched> verdict_ = Fetched::done;
    std::jthread thread_;
};

/// "\Data\Sound\" as the FTP server writes it.
std::string serverFolder(std::string_view directory) {
    std::string folder(directory);
    std::ranges::replace(folder, '\\', '/');
    return folder;
}

}  // namespace

PatchServer::PatchServer(PatchServerAccount account, std::stop_token stop)
    : account_(std::move(account)), stop_(std::move(stop)) {
    // If the stop was requested before this, the callback runs right here, finds both handles null
    // and does nothing. It is set up last because Close uses the other members.
    onStop_.emplace(stop_, [this] { Close(); });
}

PatchServer::~PatchServer() {
    // Waits for a callback that is running on another thread, so that none uses the object while
    // it goes.
    onStop_.reset();
    Close();
}

bool PatchServer::InternetOpen() {
    const std::lock_guard held(lock_);
    // Tested under the lock: a stop is either seen here, or its Close waits for the lock and then
    // closes the session just opened.
    if (!stop_.stop_requested())
        session_ = os::InternetOpenA("FTPTEST", os::INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    return session_;
}

bool PatchServer::InternetConnect(bool& refused) {
    // Works on a copy of the handle, so that the lock is free during the login and a stop can
    // close the session under it.
    os::HINTERNET session = nullptr;
    {
        const std::lock_guard held(lock_);
        session = session_;
    }
    os::HINTERNET made = session
                             ? os::InternetConnectA(session, account_.host.c_str(), patchServerPort,
                                                    account_.user.c_str(), account_.password.c_str(),
                                                    os::INTERNET_SERVICE_FTP, os::INTERNET_FLAG_PASSIVE, 0)
                             : nullptr;
    refused = !made && os::lastInternetError() == os::ERROR_INTERNET_LOGIN_FAILURE;
    const std::lock_guard held(lock_);
    // Closed meanwhile: the connection comes too late.
    if (made && !session_)
        os::InternetCloseHandle(std::exchange(made, nullptr));
    connection_ = made;
    return made;
}

bool PatchServer::CheckConnection() {
    char folder[currentFolderRoom];
    uint32_t length = currentFolderRoom;
    if (!os::FtpGetCurrentDirectoryA(connection(), folder, &length))
        return false;
    // Up to its terminator: not every system counts the length alike.
    loginFolder_.assign(folder, strnlen(folder, std::min(length + 1, currentFolderRoom)));
    // "/pub/" becomes "/pub" and "/" becomes empty, because the directories appended later bring
    // their own leading slash.
    while (loginFolder_.ends_with('/'))
        loginFolder_.pop_back();
    return true;
}

bool PatchServer::ChangeDirectory(std::string_view directory) {
    // Built from the login folder each time, whatever folder was entered before: "/pub" and
    // "\Data\Sound\" give "/pub/Data/Sound/".
    return os::FtpSetCurrentDirectoryA(connection(), (loginFolder_ + serverFolder(directory)).c_str());
}

Fetched PatchServer::GetFile(std::string_view remote, const std::string& local, uint64_t longest,
                             std::chrono::seconds deadline) {
    const os::HINTERNET connection = this->connection();
    TransferWatch watch(local, longest, deadline, [this] { Close(); });
    const bool got = os::FtpGetFileA(connection, std::string(remote).c_str(), local.c_str(), false,
                                     os::FILE_ATTRIBUTE_NORMAL, os::FTP_TRANSFER_TYPE_BINARY, 0);
    // Ends the watch before the file is measured and perhaps removed.
    const Fetched verdict = watch.verdict();
    // The size is checked once more, because a short transfer can end between two looks of the
    // watch: 300 bytes against a bound of 100 may arrive within the first 20 milliseconds. A call
    // that reports success still fails if the watch gave up on it.
    const Fetched fetched = verdict == Fetched::tooLong || os::fileSize(local).value_or(0) > longest
                                ? Fetched::tooLong
                            : got && verdict == Fetched::done ? Fetched::done
                                                              : Fetched::failed;
    if (fetched != Fetched::done)
        os::removeFile(local);
    return fetched;
}

void PatchServer::Close() {
    const std::lock_guard held(lock_);
    // The connection goes before the session it was made from. Each handle is set to null as it is
    // closed, so a second call, from the destructor for instance, closes nothing twice.
    for (os::HINTERNET* handle : {&connection_, &session_})
        if (*handle)
            os::InternetCloseHandle(std::exchange(*handle, nullptr));
}

os::HINTERNET PatchServer::connection() {
    const std::lock_guard held(lock_);
    return connection_;
}

}  // namespace vantorel::larkmoor
