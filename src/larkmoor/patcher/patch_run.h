#pragma once

#include "larkmoor/patcher/patch_list.h"

#include <functional>
#include <stop_token>

namespace vantorel::larkmoor {

struct PatchProgress {
    std::string status;
    std::string file;  ///< The last one installed.
    int done = 0;
    int total = 0;
};

enum class PatchOutcome { complete, listFailed, downloadFailed, stopped };

struct PatchResult {
    PatchOutcome outcome;
    std::string failedFile;  ///< By its name on the server.
};

/// Brings a game folder up to the server's list. Each file is recorded as soon as it is in place, so the next
/// run carries on where this one ends.
class PatchRun {
public:
    /// As `os::FtpSession::download`.
    using Download =
        std::function<bool(std::string_view folder, std::string_view name, const std::string& localPath)>;
    using Report = std::function<void(const PatchProgress&)>;

    static constexpr int attemptsPerFile = 7;

    PatchRun(std::string gameFolder, Download download, Report report);

    PatchResult run(const std::stop_token& stop = {});

private:
    std::string locate(std::string_view path) const;
    PatchList ReadLocalUpdateInf() const;
    std::optional<PatchList> ReadServerUpdateInf() const;
    bool WriteUpdateInf(const PatchList& list) const;
    void CreatePatchDirectories(std::string_view directory) const;
    bool install(const PatchEntry& entry, const std::stop_token& stop);
    void say(std::string status);

    std::string gameFolder_;
    Download download_;
    Report report_;
    PatchProgress progress_;
};

}  // namespace vantorel::larkmoor
