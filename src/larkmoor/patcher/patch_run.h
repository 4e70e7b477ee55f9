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

enum class Fetched { done, failed, tooLong };

/// What a patch run asks of the patch server.
class PatchSource {
public:
    virtual ~PatchSource() = default;
    /// To an entry's directory, such as "\Data\Sound\", which counts from the folder of the login.
    virtual bool ChangeDirectory(std::string_view directory) = 0;
    /// A file of the current folder into a local one, which is replaced. A file longer than `longest` bytes,
    /// one that comes too slowly for too long, or one that has not come whole within a `deadline` above zero,
    /// fails and leaves no local file.
    virtual Fetched GetFile(std::string_view remote, const std::string& local, uint64_t longest,
                            std::chrono::seconds deadline) = 0;
};

/// `notSigned`: the list or its signature is not the publisher's, or leaves a file out, and nothing was
/// fetched. `unsafeEntry`: the signed list names a file outside the game folder, or a name that is not a
/// plain file name, and nothing was fetched. `notAsSigned`: a container is not the one signed, and was not
/// unpacked. `left`: the player asked to leave, and the run ended after the file that was installed last.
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

/// Brings a game folder up to the server's list file by file: each is fetched, checked against the list
/// that the publisher signed, unpacked and recorded before the next, so that the next run carries on where
/// this one ends.
class PatchRun {
public:
    using Report = std::function<void(const PatchProgress&)>;

    static constexpr int attemptsPerFile = 7;
    /// Of the list and of its signature: ten thousand entries take a tenth of it.
    static constexpr uint64_t longestList = 1 << 20;
    /// For the list and for its signature, each: time for the connection's answers and for the longest list
    /// at 32 KiB a second. A server that sends it more slowly than that is given up on, where the speed floor
    /// alone would wait half an hour.
    static constexpr std::chrono::seconds listDeadline{20 + longestList / (32 << 10)};

    PatchRun(std::string gameFolder, Bytes publicKey, PatchSource& server, Report report);

    /// `leaving` is asked after each installed file.
    PatchResult run(const std::stop_token& stop = {}, const std::function<bool()>& leaving = {});

private:
    std::string locate(std::string_view path) const;
    std::optional<PatchSignature> fetchSignedList();
    PatchList ReadLocalUpdateInf() const;
    std::optional<PatchList> ReadServerUpdateInf() const;
    /// Of an entry that the run may not write, or none.
    static const PatchEntry* FindUnsafeEntry(const PatchList& list);
    void WriteUpdateInf(const PatchList& list) const;
    void CreatePatchDirectories(std::string_view directory) const;

    PatchResult listFailed();
    /// Fetches, checks, unpacks and records one entry; answers how that failed, if it did.
    std::optional<PatchResult> install(const PatchEntry& entry, const SignedFile& expected, PatchList& local,
                                       const std::stop_token& stop);
    /// Seven attempts, each in the entry's directory.
    Fetched download(const PatchEntry& entry, const SignedFile& expected, const std::string& local,
                     const std::stop_token& stop);
    void say(std::string status);

    std::string gameFolder_;
    Bytes publicKey_;
    PatchSource& server_;
    Report report_;
    PatchProgress progress_;
};

}  // namespace vantorel::larkmoor
