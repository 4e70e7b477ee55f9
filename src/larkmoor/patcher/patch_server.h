// The legacy patch server, through the system's FTP functions.
#pragma once

#include "larkmoor/patcher/patch_run.h"
#include "larkmoor/patcher/settings.h"
#include "os/ftp.h"

#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>

namespace vantorel::larkmoor {

/// The internet session and the FTP connection of one patch run. A stop request closes both, and so ends
/// whatever call waits on them.
class PatchServer final : public PatchSource {
public:
    PatchServer(PatchServerAccount account, std::stop_token stop);
    ~PatchServer() override;
    PatchServer(const PatchServer&) = delete;
    PatchServer& operator=(const PatchServer&) = delete;

    bool InternetOpen();
    /// Logs in; `refused` tells whether the server turned the account down.
    bool InternetConnect(bool& refused);
    /// Whether the server tells its current folder: the folder of the login.
    bool CheckConnection();

    bool ChangeDirectory(std::string_view directory) override;
    Fetched GetFile(std::string_view remote, const std::string& local, uint64_t longest,
                    std::chrono::seconds deadline) override;

    /// Each handle only when it is open.
    void Close();

private:
    os::HINTERNET connection();

    const PatchServerAccount account_;
    std::stop_token stop_;
    std::mutex lock_;
    os::HINTERNET session_ = nullptr;
    os::HINTERNET connection_ = nullptr;
    /// Where the entries' directories count from, as an FTP client's paths do: not the server's root.
    std::string loginFolder_;
    std::optional<std::stop_callback<std::function<void()>>> onStop_;
};

}  // namespace vantorel::larkmoor
