#pragma once

#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>

namespace vantorel::os {

struct FtpAccount {
    std::string host;
    uint16_t port = 21;
    std::string user;
    std::string password;
};

/// One passive FTP connection. It is made again by itself after it has dropped.
class FtpSession {
public:
    /// A stop request ends the call that is under way, and fails it.
    FtpSession(const FtpAccount& account, std::stop_token stop);
    ~FtpSession();

    /// False when the system has no session to give.
    bool isOpen() const;
    bool logIn();
    /// Whether the server has told its current folder after the login.
    bool knowsCurrentFolder() const;

    /// Copies a file byte for byte, and leaves no local file when that fails. The folder takes either
    /// separator and counts from the server's root; an empty one is the folder of the login.
    bool download(std::string_view folder, std::string_view name, const std::string& localPath);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace vantorel::os
