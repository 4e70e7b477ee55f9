/*
 * Takes one patch run from the server's list to an updated game folder. The list is fetched and
 * checked against its signature, then every entry on it must be safe and every missing one must
 * have a signed container; only then does the first download begin. From there on install handles
 * one entry at a time and writes the local list after it, so a run that breaks off leaves a record
 * of what is in place. The methods share progress_, which say passes to the report.
 */
#include "larkmoor/patcher/patch_run.h"

#include "larkmoor/patcher/patch_file.h"
#include "os/files.h"
#include "os/text.h"

namespace vantorel::larkmoor {
namespace {

constexpr const char* listName = "Update.inf";
constexpr const char* serverListPath = "./Temp/Update.inf";
constexpr const char* serverSignaturePath = "./Temp/Update.sig";

std::string remoteName(const PatchEntry& entry) {
    return entry.fileName + ".zip";
}
}  // namespace

PatchRun::PatchRun(std::string gameFolder, Bytes publicKey, PatchSource& server, Report report)
    : gameFolder_(std::move(gameFolder)), publicKey_(std::move(publicKey)), server_(server),
      report_(std::move(report)) {}

PatchResult PatchRun::run(const std::stop_token& stop, const std::function<bool()>& leaving) {
    // The list and its signature are asked for by bare name in the server's current folder, so
    // both must be fetched before the first ChangeDirectory. They go to Temp, because the game
    // folder's own Update.inf still tells what is installed.
    if (server_.GetFile(listName, locate(serverListPath), longestList, listDeadline) != Fetched::done)
        return listFailed();
    // Nothing is fetched but what the publisher signed: the server's files would otherwise be installed, and
    // the programs among them run, unchecked.
    const auto signature = fetchSignedList();
    if (!signature)
        return {PatchOutcome::notSigned, listName};
    say("File Write Succeeded!");
    PatchList local = ReadLocalUpdateInf();
    const auto server = ReadServerUpdateInf();
    if (!server)
        return listFailed();
    // Looks at the whole list, including entries that are up to date already.
    if (const PatchEntry* unsafe = FindUnsafeEntry(*server))
        return {PatchOutcome::unsafeEntry, unsafe->shownPath()};
    const std::vector<PatchEntry> missing = FindMissingPatches(*server, local);
    // Runs parallel to missing, index by index. The pointers lead into the map inside signature,
    // which therefore has to outlive the loop that installs.
    std::vector<const SignedFile*> expected;
    for (const PatchEntry& entry : missing) {
        expected.push_back(signature->find(containerPath(entry.directory, entry.fileName)));
        if (!expected.back())
            return {PatchOutcome::notSigned, remoteName(entry)};
    }
    progress_.total = int(missing.size());
    // Changes the copy in memory only; it reaches the disk when install writes the list after an
    // entry.
    local.count = server->count;

    for (size_t index = 0; index < missing.size(); ++index) {
        if (const auto failure = install(missing[index], *expected[index], local, stop))
            return *failure;
        // Asked between files, so the file in hand is finished first. It is asked after the last
        // one too, and a yes there gives `left` instead of `complete`.
        if (leaving && leaving())
            return {PatchOutcome::left};
    }
    return {PatchOutcome::complete};
}

std::optional<PatchResult> PatchRun::install(const PatchEntry& entry, const SignedFile& expected,
                                             PatchList& local, const std::stop_token& stop) {
    const std::string remote = remoteName(entry);
    // The folder has to exist before the download, which writes the container straight into it.
    CreatePatchDirectories(entry.directory);
    const std::string container = locate(ToLocalPath(entry.directory + entry.fileName) + ".zip");
    switch (download(entry, expected, container, stop)) {
    case Fetched::done: break;
    case Fetched::failed:
        // A stop makes the transfer fail like any broken connection; only the token tells the two
        // apart.
        return PatchResult{stop.stop_requested() ? PatchOutcome::stopped : PatchOutcome::downloadFailed,
                           remote};
    // The bound on the download is the signed size, so a longer file cannot be the signed one, and
    // there is nothing to unpack.
    case Fetched::tooLong: return PatchResult{PatchOutcome::notAsSigned, remote};
    }
    switch (UnpackPatch(container, expected)) {
    case Unpacked::done: break;
    case Unpacked::notAsSigned: return PatchResult{PatchOutcome::notAsSigned, remote};
    case Unpacked::damaged: return PatchResult{PatchOutcome::downloadFailed, remote};
    }
    ++progress_.done;
    // Recorded only once the file is unpacked. Done earlier, a failure in between would leave the
    // new version in the list, and the next run would pass the file over.
    local.record(entry);
    WriteUpdateInf(local);
    progress_.file = remote;
    say("Patch Downloading...");
    return std::nullopt;
}

PatchResult PatchRun::listFailed() {
    say("Failed! Please try again.");
    return {PatchOutcome::listFailed};
}

// Two links make the chain: the key vouches for the signature's text, and that text vouches for
// the list by size and digest. The list is read here as raw bytes, since the digest was made over
// those.
std::optional<PatchSignature> PatchRun::fetchSignedList() {
    if (server_.GetFile(signatureFileName, locate(serverSignaturePath), longestList, listDeadline) !=
        Fetched::done)
        return std::nullopt;
    const auto signature =
        PatchSignature::verify(os::readTextFile(locate(serverSignaturePath)).value_or(""), publicKey_);
    const auto list = os::readFile(locate(serverListPath));
    return signature && list && signature->vouchesFor(listName, *list) ? signature : std::nullopt;
}

Fetched PatchRun::download(const PatchEntry& entry, const SignedFile& expected, const std::string& local,
                           const std::stop_token& stop) {
    const std::string remote = remoteName(entry);
    // With 7 attempts, retries runs from 0 to 6, and at 6 the result is returned whatever it is. A
    // file that is too long is returned at once, without another attempt.
    for (int retries = 0;; ++retries) {
        // A directory that could not be entered fails the attempt: the file of the same name in the folder
        // entered before would be taken for this one.
        const Fetched fetched = server_.ChangeDirectory(entry.directory)
                                    ? server_.GetFile(remote, local, expected.size, {})
                                    : Fetched::failed;
        if (fetched != Fetched::failed || retries + 1 >= attemptsPerFile || stop.stop_requested())
            return fetched;
        say(remote);
    }
}

std::string PatchRun::locate(std::string_view path) const {
    return os::resolvePath(gameFolder_, path);
}

// A missing or damaged local list counts as an empty one, so every entry of the server's list is
// then missing and gets fetched.
PatchList PatchRun::ReadLocalUpdateInf() const {
    return PatchList::parse(os::readTextFile(locate(listName)).value_or("")).value_or(PatchList());
}

std::optional<PatchList> PatchRun::ReadServerUpdateInf() const {
    return PatchList::parse(os::readTextFile(locate(serverListPath)).value_or(""));
}

const PatchEntry* PatchRun::FindUnsafeEntry(const PatchList& list) {
    for (const auto& [key, entry] : list.entries)
        if (!entry.isSafe())
            return &entry;
    return nullptr;
}

void PatchRun::WriteUpdateInf(const PatchList& list) const {
    os::replaceFile(locate(listName), asBytes(os::textMode(list.text())));
}

void PatchRun::CreatePatchDirectories(std::string_view directory) const {
    os::createFolders(locate(ToLocalPath(directory)));
}

// Hands over the whole of progress_, so the counters and the file name must be set before the
// call.
void PatchRun::say(std::string status) {
    progress_.status = std::move(status);
    report_(progress_);
}

}  // namespace vantorel::larkmoor
