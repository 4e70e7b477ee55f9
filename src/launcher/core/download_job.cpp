#include "launcher/core/download_job.h"

#include "launcher/core/install.h"

namespace vantorel::launcher::core {
namespace {

constexpr uint32_t attempts = 4;
constexpr uint32_t pauseStepSeconds = 2;

}  // namespace

DownloadJob::DownloadJob(Backend& backend, std::string filesUrl, std::string gameDir,
                         std::vector<Download> downloads)
    : backend_(backend), filesUrl_(std::move(filesUrl)), gameDir_(std::move(gameDir)),
      downloads_(std::move(downloads)), state_{.over = downloads_.empty()} {
    try {
        for (size_t slot = 0; slot < std::min(mostWorkers, downloads_.size()); ++slot)
            workers_.emplace_back([this, slot] { work(workerBytes_[slot]); });
    } catch (const std::system_error&) {
        // Fewer workers do the same job.
        if (workers_.empty())
            work(workerBytes_[0]);
    }
}

DownloadJob::State DownloadJob::watch(int milliseconds) {
    std::unique_lock lock(mutex_);
    ended_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return state_.over; });
    State state = state_;
    for (const std::atomic<uint64_t>& bytes : workerBytes_)
        state.bytesReceived += bytes;
    return state;
}

DownloadJob::Outcome DownloadJob::finish() {
    workers_.clear();
    return std::move(outcome_);
}

void DownloadJob::work(std::atomic<uint64_t>& received) {
    while (const Download* download = take()) {
        const std::optional<std::string> body = fetch(download->entry, received);
        account(*download,
                body ? install(*download, *body) : "Download of " + download->entry.path + " failed.",
                received);
    }
}

const Download* DownloadJob::take() {
    const std::scoped_lock lock(mutex_);
    if (state_.over || nextIndex_ == downloads_.size())
        return nullptr;
    state_.currentFile = downloads_[nextIndex_].entry.path;
    return &downloads_[nextIndex_++];
}

std::optional<std::string> DownloadJob::fetch(const ManifestEntry& entry, std::atomic<uint64_t>& received) {
    for (uint32_t attempt = 0; attempt < attempts && !failed(); ++attempt) {
        if (attempt > 0)
            backend_.pause(attempt * pauseStepSeconds);
        os::HttpResponse response = backend_.httpGet(filesUrl_ + entry.path, entry.size,
                                                     [&](uint64_t bytes, uint64_t) { received = bytes; });
        if (response.ok() && response.body.size() == entry.size &&
            digestToHex(backend_.sha256(asBytes(response.body))) == entry.sha256)
            return std::move(response.body);
        received = 0;
    }
    return std::nullopt;
}

std::string DownloadJob::install(const Download& download, std::string_view body) {
    const std::string& path = download.entry.path;
    const Installed result = download.isLauncher ? installLauncher(download.target, asBytes(body))
                                                 : installFile(download.target, asBytes(body));
    if (result == Installed::cannotWrite)
        return "Cannot write " + path + ".";
    if (result == Installed::cannotReplace)
        return download.isLauncher ? "Cannot replace the launcher."
                                   : "Cannot replace " + path + " (is the game still running?).";

    const CacheRecord record{fileStamp(download.target), download.entry.sha256};
    const std::scoped_lock lock(mutex_);
    outcome_.installed[path] = record;
    appendUpdateCache(gameDir_, path, record);
    return {};
}

void DownloadJob::account(const Download& download, std::string error, std::atomic<uint64_t>& received) {
    const std::scoped_lock lock(mutex_);
    if (outcome_.error.empty())
        outcome_.error = std::move(error);
    received = 0;
    state_.bytesReceived += download.entry.size;
    ++state_.filesDone;
    state_.over = state_.filesDone == downloads_.size() || !outcome_.error.empty();
    if (state_.over)
        ended_.notify_all();
}

bool DownloadJob::failed() {
    const std::scoped_lock lock(mutex_);
    return !outcome_.error.empty();
}

}  // namespace vantorel::launcher::core
