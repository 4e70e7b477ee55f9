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

PatchRun::PatchRun(std::string gameFolder, Bytes publicKey, Download download, Report report)
    : gameFolder_(std::move(gameFolder)), publicKey_(std::move(publicKey)), download_(std::move(download)),
      report_(std::move(report)) {}

PatchResult PatchRun::run(const std::stop_token& stop, const std::function<bool()>& leaving) {
    if (!download_("", listName, locate(serverListPath), longestList, listDeadline))
        return listFailed();
    const bool signatureCame =
        download_("", signatureFileName, locate(serverSignaturePath), longestList, listDeadline);
    const auto signature = signatureCame ? fetchSignedList() : std::nullopt;
    if (!signature)
        return {PatchOutcome::notSigned, listName};
    const auto server = ReadServerUpdateInf();
    if (!server)
        return listFailed();
    if (const PatchEntry* unsafe = FindUnsafeEntry(*server))
        return {PatchOutcome::unsafeEntry, unsafe->directory + unsafe->fileName};

    PatchList local = ReadLocalUpdateInf();
    local.count = server->count;
    std::vector<Patch> missing;
    for (PatchEntry& entry : FindMissingPatches(*server, local)) {
        const SignedFile* expected = signature->find(containerPath(entry.directory, entry.fileName));
        if (!expected)
            return {PatchOutcome::notSigned, remoteName(entry)};
        missing.push_back(
            {std::move(entry), *expected, locate(format("./Temp/%zu.zip", missing.size() + 1))});
    }
    progress_.total = int(missing.size());
    say("File Write Succeeded!");

    // Every container is fetched and checked before the first is unpacked, so that a refused run installs
    // nothing; what a run leaves of them goes with it.
    struct CleanUp {
        ~CleanUp() {
            for (const Patch& patch : patches)
                os::removeFile(patch.container);
        }
        const std::vector<Patch>& patches;
    } cleanUp{missing};
    for (const Patch& patch : missing)
        if (const PatchOutcome outcome = fetch(patch, stop); outcome != PatchOutcome::complete)
            return {stop.stop_requested() ? PatchOutcome::stopped : outcome, remoteName(patch.entry)};
    for (const Patch& patch : missing) {
        if (stop.stop_requested())
            return {PatchOutcome::stopped, remoteName(patch.entry)};
        if (!install(patch))
            return {PatchOutcome::downloadFailed, remoteName(patch.entry)};
        local.record(patch.entry);
        if (!WriteUpdateInf(local))
            return listFailed();
        ++progress_.done;
        progress_.file = remoteName(patch.entry);
        say("Patch Downloading...");
        if (leaving && leaving())
            return {PatchOutcome::left};
    }
    return {PatchOutcome::complete};
}

PatchResult PatchRun::listFailed() {
    say("Failed! Please try again.");
    return {PatchOutcome::listFailed};
}

std::optional<PatchSignature> PatchRun::fetchSignedList() {
    const auto signature =
        PatchSignature::verify(os::readTextFile(locate(serverSignaturePath)).value_or(""), publicKey_);
    const auto list = os::readFile(locate(serverListPath));
    return signature && list && signature->vouchesFor(listName, *list) ? signature : std::nullopt;
}

PatchOutcome PatchRun::fetch(const Patch& patch, const std::stop_token& stop) {
    const std::string remote = remoteName(patch.entry);
    PatchOutcome outcome = PatchOutcome::downloadFailed;
    for (int attempt = 0; attempt < attemptsPerFile && !stop.stop_requested(); ++attempt) {
        if (attempt > 0)
            say(remote);
        if (!download_(patch.entry.directory, remote, patch.container, patch.expected.size, {})) {
            outcome = PatchOutcome::downloadFailed;
            continue;
        }
        switch (VerifyPatch(patch.container, patch.expected)) {
        case Unpacked::done: return PatchOutcome::complete;
        case Unpacked::notAsSigned: outcome = PatchOutcome::notAsSigned; break;
        case Unpacked::damaged: outcome = PatchOutcome::downloadFailed; break;
        }
    }
    return outcome;
}

bool PatchRun::install(const Patch& patch) const {
    CreatePatchDirectories(patch.entry.directory);
    const std::string target = locate(ToLocalPath(patch.entry.directory + patch.entry.fileName));
    return UnpackPatch(patch.container, target, patch.expected) == Unpacked::done;
}

std::string PatchRun::locate(std::string_view path) const {
    return os::resolvePath(gameFolder_, path);
}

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

bool PatchRun::WriteUpdateInf(const PatchList& list) const {
    return os::replaceFile(locate(listName), asBytes(os::textMode(list.text())));
}

void PatchRun::CreatePatchDirectories(std::string_view directory) const {
    os::createFolders(locate(ToLocalPath(directory)));
}

void PatchRun::say(std::string status) {
    progress_.status = std::move(status);
    report_(progress_);
}

}  // namespace vantorel::larkmoor
