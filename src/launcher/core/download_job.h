#pragma once

#include "launcher/core/backend.h"
#include "launcher/core/manifest.h"
#include "launcher/core/update_cache.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vantorel::launcher::core {

struct Download {
    ManifestEntry entry;
    std::string target;  ///< The file's full path.
    bool isLauncher = false;
};

/// Downloads and installs files on several threads, which start with the object. The first failure stops
/// them all.
class DownloadJob {
public:
    static constexpr size_t mostWorkers = 8;

    struct State {
        std::string currentFile;
        size_t filesDone = 0;
        uint64_t bytesReceived = 0;
        bool over = false;
    };
    struct Outcome {
        UpdateCache installed;
        std::string error;  ///< Of the first failure.
    };

    DownloadJob(Backend& backend, std::string filesUrl, std::string gameDir, std::vector<Download> downloads);

    /// Waits that long, or until the job is over.
    State watch(int milliseconds);
    /// Waits for the workers.
    Outcome finish();

private:
    void work(std::atomic<uint64_t>& received);
    const Download* take();
    std::optional<std::string> fetch(const ManifestEntry& entry, std::atomic<uint64_t>& received);
    /// Answers what went wrong, if anything.
    std::string install(const Download& download, std::string_view body);
    void account(const Download& download, std::string error, std::atomic<uint64_t>& received);
    bool failed();

    Backend& backend_;
    const std::string filesUrl_;
    const std::string gameDir_;
    const std::vector<Download> downloads_;
    std::array<std::atomic<uint64_t>, mostWorkers> workerBytes_{};  ///< Of the files under way.

    std::mutex mutex_;  ///< Guards the next three members and the cache file.
    size_t nextIndex_ = 0;
    State state_;
    Outcome outcome_;
    std::condition_variable ended_;

    std::vector<std::jthread> workers_;
};

}  // namespace vantorel::launcher::core
