#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>

namespace vantorel::os {

struct FtpAccount {
    std::string host;
    uint16_t port = 21;
    std::string user;  ///< Empty for the anonymous login.
    std::string password;
};

enum class FtpLogin { done, refused, unreachable };

/// One passive FTP connection. It is made again by itself after it has dropped.
class FtpSession {
public:
    /// A stop request ends the call that is under way, and fails it.
    FtpSession(const FtpAccount& account, std::stop_token stop);
    ~FtpSession();

    /// False when the system has no session to give.
    bool isOpen() const;
    /// `refused` when the server turned the account or its password down.
    FtpLogin logIn();
    /// Whether the server has told its current folder after the login.
    bool knowsCurrentFolder() const;

    /// Copies a file byte for byte, and leaves no local file when that fails. The folder takes either
    /// separator and counts from the folder of the login, as an FTP client's paths do; an empty one is that
    /// folder itself. A file longer than `longest` bytes, one that comes too slowly for too long, or one that
    /// has not come whole within a `deadline` above zero, fails.
    bool download(std::string_view folder, std::string_view name, const std::string& localPath,
                  uint64_t longest, std::chrono::seconds deadline = {});

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace vantorel::os
