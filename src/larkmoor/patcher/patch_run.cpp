#include "larkmoor/patcher/patch_run.h"

#include "larkmoor/patcher/patch_file.h"
#include "os/files.h"

#include <algorithm>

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

PatchResult PatchRun::run(const std::stop_token& stop) {
    const auto listFailed = [this] {
        say("Failed! Please try again.");
        return PatchResult{PatchOutcome::listFailed};
    };
    if (!download_("", listName, locate(serverListPath), longestList))
        return listFailed();
    const bool signatureCame = download_("", signatureFileName, locate(serverSignaturePath), longestList);
    const auto signature = signatureCame ? fetchSignedList() : std::nullopt;
    if (!signature)
        return {PatchOutcome::notSigned, listName};
    const auto server = ReadServerUpdateInf();
    if (!server)
        return listFailed();

    PatchList local = ReadLocalUpdateInf();
    local.count = server->count;
    const std::vector<PatchEntry> missing = FindMissingPatches(*server, local);
    for (const PatchEntry& entry : missing)
        if (!signature->find(containerPath(entry.directory, entry.fileName)))
            return {PatchOutcome::notSigned, remoteName(entry)};
    progress_.total = int(missing.size());
    say("File Write Succeeded!");

    for (const PatchEntry& entry : missing) {
        const SignedFile& expected = *signature->find(containerPath(entry.directory, entry.fileName));
        if (const PatchOutcome outcome = install(entry, expected, stop); outcome != PatchOutcome::complete)
            return {stop.stop_requested() ? PatchOutcome::stopped : outcome, remoteName(entry)};
        local.record(entry);
        if (!WriteUpdateInf(local))
            return listFailed();
        ++progress_.done;
        progress_.file = remoteName(entry);
        say("Patch Downloading...");
    }
    return {PatchOutcome::complete};
}

std::optional<PatchSignature> PatchRun::fetchSignedList() {
    const auto signature =
        PatchSignature::verify(os::readTextFile(locate(serverSignaturePath)).value_or(""), publicKey_);
    const auto list = os::readFile(locate(serverListPath));
    return signature && list && signature->vouchesFor(listName, *list) ? signature : std::nullopt;
}

PatchOutcome PatchRun::install(const PatchEntry& entry, const SignedFile& expected,
                               const std::stop_token& stop) {
    CreatePatchDirectories(entry.directory);
    const std::string container = locate(ToLocalPath(entry.directory + remoteName(entry)));
    PatchOutcome outcome = PatchOutcome::downloadFailed;
    for (int attempt = 0; attempt < attemptsPerFile && !stop.stop_requested(); ++attempt) {
        if (attempt > 0)
            say(remoteName(entry));
        if (!download_(entry.directory, remoteName(entry), container, expected.size)) {
            outcome = PatchOutcome::downloadFailed;
            continue;
        }
        switch (UnpackPatch(container, entry.fileName, expected)) {
        case Unpacked::done: return PatchOutcome::complete;
        case Unpacked::notAsSigned: outcome = PatchOutcome::notAsSigned; break;
        case Unpacked::damaged: outcome = PatchOutcome::downloadFailed; break;
        }
    }
    return outcome;
}

std::string PatchRun::locate(std::string_view path) const {
    return os::resolvePath(gameFolder_, path);
}

PatchList PatchRun::ReadLocalUpdateInf() const {
    return PatchList::parse(os::readTextFile(locate(listName)).value_or("")).value_or(PatchList());
}

std::optional<PatchList> PatchRun::ReadServerUpdateInf() const {
    auto list = PatchList::parse(os::readTextFile(locate(serverListPath)).value_or(""));
    const auto isSafe = [](const auto& keyed) { return keyed.second.isSafe(); };
    return list && std::ranges::all_of(list->entries, isSafe) ? list : std::nullopt;
}

bool PatchRun::WriteUpdateInf(const PatchList& list) const {
    return os::replaceFile(locate(listName), asBytes(list.text()));
}

void PatchRun::CreatePatchDirectories(std::string_view directory) const {
    os::createFolders(locate(ToLocalPath(directory)));
}

void PatchRun::say(std::string status) {
    progress_.status = std::move(status);
    report_(progress_);
}

}  // namespace vantorel::larkmoor
