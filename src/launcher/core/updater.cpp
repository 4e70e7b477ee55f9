#include "launcher/core/updater.h"

#include "launcher/core/download_job.h"
#include "os/files.h"
#include "os/installing.h"
#include "os/signatures.h"
#include "os/text.h"

#include <algorithm>

namespace vantorel::launcher::core {
namespace {

constexpr int reportMilliseconds = 100;
constexpr int32_t notFound = 404;

/// How the game folder compares with the manifest.
struct Survey {
    Manifest missing;
    UpdateCache cache;
    size_t entryCount = 0;
    uint64_t totalBytes = 0;
    uint64_t presentBytes = 0;
};

/// Notes the file's digest in `next`, hashing it only when `previous` does not know it.
bool isCurrent(Backend& backend, const ManifestEntry& entry, const std::string& file,
               const UpdateCache& previous, UpdateCache& next) {
    if (const auto status = os::fileStatus(file); !status || status->size != entry.size)
        return false;
    CacheRecord& record = next[entry.path];
    record.stamp = fileStamp(file);
    const auto known = previous.find(entry.path);
    const bool unchanged = known != previous.end() && known->second.stamp == record.stamp;
    record.sha256 = unchanged ? known->second.sha256 : digestToHex(backend.sha256File(file));
    return record.sha256 == entry.sha256;
}

Survey survey(Backend& backend, const std::string& gameDir, const Manifest& manifest) {
    const UpdateCache previous = readUpdateCache(gameDir);
    Survey found{.entryCount = manifest.size()};
    for (const ManifestEntry& entry : manifest) {
        const std::string file = os::resolvePath(gameDir, entry.path);
        found.totalBytes += entry.size;
        if (entry.once ? os::fileExists(file) : isCurrent(backend, entry, file, previous, found.cache))
            found.presentBytes += entry.size;
        else
            found.missing.push_back(entry);
    }
    return found;
}

/// A new launcher comes alone, so that it is the one to install the rest.
std::vector<Download> chooseDownloads(const Updater& updater, Manifest missing) {
    sortManifestEntries(missing);
    std::vector<Download> downloads;
    for (const ManifestEntry& entry : missing) {
        if (equalsIgnoringCase(entry.path, updater.selfName))
            return {{entry, updater.gameDir + updater.selfName, true}};
        downloads.push_back({entry, os::resolvePath(updater.gameDir, entry.path)});
    }
    return downloads;
}

UpdateProgress progressOf(const Survey& found, size_t downloadCount, const DownloadJob::State& state) {
    const double present = double(found.presentBytes + state.bytesReceived);
    return {state.currentFile,
            uint32_t(found.entryCount - downloadCount + std::min(downloadCount, state.filesDone + 1)),
            uint32_t(found.entryCount),
            found.totalBytes == 0 ? 1.0 : std::min(1.0, present / double(found.totalBytes))};
}

UpdateResult installMissing(Updater& updater, Backend& backend, const std::string& baseUrl, Survey found) {
    const std::vector<Download> downloads = chooseDownloads(updater, std::move(found.missing));
    DownloadJob job(backend, baseUrl + "files/", updater.gameDir, downloads);
    for (int wait = 0;; wait = reportMilliseconds) {
        const DownloadJob::State state = job.watch(wait);
        if (updater.progress)
            updater.progress(progressOf(found, downloads.size(), state));
        if (state.over)
            break;
    }

    DownloadJob::Outcome outcome = job.finish();
    outcome.installed.merge(found.cache);
    writeUpdateCache(updater.gameDir, outcome.installed);
    updater.error = outcome.error;
    if (!updater.error.empty())
        return UpdateResult::failed;
    if (downloads.front().isLauncher)
        return UpdateResult::launcherReplaced;
    setUpdateComplete(updater.gameDir, true);
    return UpdateResult::filesInstalled;
}

}  // namespace

UpdateResult Updater::run(Backend& backend) {
    error.clear();
    if (publicKey.size() != os::publicKeySize)
        return UpdateResult::noUsableKey;

    const std::string baseUrl = site + "/launcher/" + (channel.empty() ? "" : channel + "/");
    const os::HttpResponse text = backend.httpGet(baseUrl + "manifest", longestDocument);
    if (text.status == notFound)
        return UpdateResult::nothingInstalled;
    const os::HttpResponse signature = backend.httpGet(baseUrl + "manifest.sig", longestDocument);
    if (!text.ok() || !signature.ok())
        return UpdateResult::unavailable;
    if (!backend.verify(publicKey, asBytes(text.body), asBytes(signature.body)))
        return UpdateResult::badSignature;
    const std::optional<Manifest> manifest = parseManifest(text.body);
    if (!manifest) {
        error = "The list of files is not in a form that this launcher knows.";
        return UpdateResult::failed;
    }

    Survey found = survey(backend, gameDir, *manifest);
    if (!found.missing.empty())
        setUpdateComplete(gameDir, false);
    writeUpdateCache(gameDir, found.cache);
    if (!found.missing.empty())
        return installMissing(*this, backend, baseUrl, std::move(found));
    setUpdateComplete(gameDir, true);
    return UpdateResult::nothingInstalled;
}

}  // namespace vantorel::launcher::core
