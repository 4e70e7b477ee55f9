#include "larkmoor/patcher/patch_run.h"

#include "larkmoor/patcher/patch_file.h"
#include "os/files.h"

#include <algorithm>

namespace vantorel::larkmoor {
namespace {

constexpr const char* listName = "Update.inf";
constexpr const char* serverListPath = "./Temp/Update.inf";

std::string remoteName(const PatchEntry& entry) {
    return entry.fileName + ".zip";
}

}  // namespace

PatchRun::PatchRun(std::string gameFolder, Download download, Report report)
    : gameFolder_(std::move(gameFolder)), download_(std::move(download)), report_(std::move(report)) {}

PatchResult PatchRun::run(const std::stop_token& stop) {
    const auto listFailed = [this] {
        say("Failed! Please try again.");
        return PatchResult{PatchOutcome::listFailed};
    };
    const auto server =
        download_("", listName, locate(serverListPath)) ? ReadServerUpdateInf() : std::nullopt;
    if (!server)
        return listFailed();

    PatchList local = ReadLocalUpdateInf();
    local.count = server->count;
    const std::vector<PatchEntry> missing = FindMissingPatches(*server, local);
    progress_.total = int(missing.size());
    say("File Write Succeeded!");

    for (const PatchEntry& entry : missing) {
        if (!install(entry, stop))
            return {stop.stop_requested() ? PatchOutcome::stopped : PatchOutcome::downloadFailed,
                    remoteName(entry)};
        local.record(entry);
        if (!WriteUpdateInf(local))
            return listFailed();
        ++progress_.done;
        progress_.file = remoteName(entry);
        say("Patch Downloading...");
    }
    return {PatchOutcome::complete};
}

bool PatchRun::install(const PatchEntry& entry, const std::stop_token& stop) {
    CreatePatchDirectories(entry.directory);
    const std::string container = locate(ToLocalPath(entry.directory + remoteName(entry)));
    for (int attempt = 0; attempt < attemptsPerFile && !stop.stop_requested(); ++attempt) {
        if (attempt > 0)
            say(remoteName(entry));
        if (download_(entry.directory, remoteName(entry), container) && UnpackPatch(container))
            return true;
    }
    return false;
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
