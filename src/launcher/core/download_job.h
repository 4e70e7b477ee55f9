#pragma once

#include "launcher/core/backend.h"
#include "launcher/core/manifest.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vantorel::launcher::core {

struct download {
    manifest_entry entry;
    std::string target;  ///< The file's full path.
    bool is_launcher = false;
};

/// A file that the job put in place, with the digest it was checked against.
struct installed_file {
    std::string path;
    std::string sha256;
};

/// Downloads and installs files on several threads, which start with the object. The first failure stops
/// them all.
class download_job {
public:
    static constexpr size_t most_workers = 8;

    /// What the update run shows of the job while it waits.
    struct state {
        std::string current_file;  ///< The one that a worker took last.
        uint32_t files_done = 0;   ///< Failed ones included.
        uint64_t bytes_received = 0;
        bool over = false;
    };

    download_job(core::backend& shared, pause_function pause, std::string update_area, std::string folder,
                 std::vector<download> list);

    /// Waits that long, or until the job is over.
    state watch(int milliseconds);
    /// Waits for the workers.
    void finish();

    /// Read after `finish`.
    std::string error;  ///< Of the first failure.
    std::vector<installed_file> installed;
    bool self_replaced = false;

private:
    /// Keeps a worker's share of the bytes under way.
    struct file_progress_callback {
        std::atomic<uint64_t>& worker_bytes;
        void operator()(uint64_t received, uint64_t) const { worker_bytes = received; }
    };

    void start_download_worker(size_t slot);
    void download_worker(size_t slot);
    std::optional<std::string> fetch(const manifest_entry& entry, size_t slot);
    /// Answers what went wrong, if anything.
    std::string install(const download& download, std::string_view body);
    void account(const download& download, std::string failure);

    core::backend& backend;
    const pause_function pause;
    const std::string base_url;  ///< Of the update area, with its closing '/'.
    const std::string game_dir;
    const std::vector<download> downloads;
    std::array<std::atomic<uint64_t>, most_workers> worker_bytes{};  ///< Of the files under way.
    std::atomic<uint32_t> next_index = 0;
    std::atomic<uint32_t> files_done = 0;
    std::atomic<uint64_t> bytes_done = 0;  ///< Manifest sizes of the finished files.
    std::atomic<bool> failed = false;

    std::mutex mutex;  ///< Guards `current_file`, `error`, `installed` and the cache file.
    std::string current_file;
    std::condition_variable ended;

    std::vector<std::jthread> workers;
};

}  // namespace vantorel::launcher::core
