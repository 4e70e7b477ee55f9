#pragma once

#include "larkmoor/patcher/patch_list.h"
#include "larkmoor/patcher/patch_signature.h"

#include <chrono>
#include <functional>
#include <stop_token>

namespace vantorel::larkmoor {

struct PatchProgress {
    std::string status;
    std::string file;  ///< The last one installed.
    int done = 0;
    int total = 0;
};

/// `notSigned`: the list or its signature is not the publisher's, or leaves a file out, and nothing was
/// fetched. `unsafeEntry`: the signed list names a file outside the game folder, or a name that is not a
/// plain file name, and nothing was fetched. `notAsSigned`: a container never came as it was signed. `left`:
/// the player asked to leave, and the run ended after the file that was installed last.
enum class PatchOutcome {
    complete,
    listFailed,
    notSigned,
    unsafeEntry,
    downloadFailed,
    notAsSigned,
    stopped,
    left
};

struct PatchResult {
    PatchOutcome outcome;
    std::string failedFile;  ///< By its name on the server; for `unsafeEntry`, the entry's folder and name.
};

/// Brings a game folder up to the server's list, and installs only what the publisher signed: nothing at all
/// unless every file came as signed. Each file is recorded as soon as it is in place, so the next run
/// carries on where this one ends.
class PatchRun {
public:
    /// As `os::FtpSession::download`.
    using Download =
        std::function<bool(std::string_view folder, std::string_view name, const std::string& localPath,
                           uint64_t longest, std::chrono::seconds deadline)>;
    using Report = std::function<void(const PatchProgress&)>;

    static constexpr int attemptsPerFile = 7;
    /// Of the list and of its signature: ten thousand entries take a tenth of it.
    static constexpr uint64_t longestList = 1 << 20;
    /// For the list and for its signature, each: time for the connection's answers and for the longest list
    /// at 32 KiB a second. A server that sends it more slowly than that is given up on, where the speed floor
    /// alone would wait half an hour.
    static constexpr std::chrono::seconds listDeadline{20 + longestList / (32 << 10)};

    PatchRun(std::string gameFolder, Bytes publicKey, Download download, Report report);

    /// `leaving` is asked after each installed file.
    PatchResult run(const std::stop_token& stop = {}, const std::function<bool()>& leaving = {});

private:
    struct Patch {
        PatchEntry entry;
        SignedFile expected;
        std::string container;  ///< Where it waits, in the temporary folder, to be unpacked.
    };

    std::string locate(std::string_view path) const;
    std::optional<PatchSignature> fetchSignedList();
    PatchList ReadLocalUpdateInf() const;
    std::optional<PatchList> ReadServerUpdateInf() const;
    /// Of an entry that the run may not write, or none.
    static const PatchEntry* FindUnsafeEntry(const PatchList& list);
    bool WriteUpdateInf(const PatchList& list) const;
    void CreatePatchDirectories(std::string_view directory) const;

    PatchResult listFailed();
    /// Until the container comes as signed and holds a whole file.
    PatchOutcome fetch(const Patch& patch, const std::stop_token& stop);
    bool install(const Patch& patch) const;
    void say(std::string status);

    std::string gameFolder_;
    Bytes publicKey_;
    Download download_;
    Report report_;
    PatchProgress progress_;
};

}  // namespace vantorel::larkmoor
