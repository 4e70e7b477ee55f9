#include "launcher/core/download_job.h"

#include "launcher/core/install.h"
#include "launcher/core/update_cache.h"
#include "os/clock.h"

namespace vantorel::launcher::core {
namespace {

constexpr uint32_t attempts = 4;
constexpr uint32_t pause_step_seconds = 2;

}  // namespace

download_job::download_job(core::backend& shared, pause_function wait, std::string update_area,
                           std::string folder, std::vector<download> list)
    : backend(shared),
      pause(wait ? std::move(wait) : [](uint32_t seconds) { os::sleepMilliseconds(seconds * 1000); }),
      base_url(std::move(update_area)), game_dir(std::move(folder)), downloads(std::move(list)) {
    try {
        for (size_t slot = 0; slot < std::min(most_workers, downloads.size()); ++slot)
            start_download_worker(slot);
    } catch (const std::system_error&) {
        // Fewer workers do the same job.
        if (workers.empty())
            download_worker(0);
    }
}

download_job::state download_job::watch(int milliseconds) {
    const auto over = [this] { return files_done == downloads.size() || failed; };
    std::unique_lock lock(mutex);
    ended.wait_for(lock, std::chrono::milliseconds(milliseconds), over);
    state now{current_file, files_done, bytes_done, over()};
    for (const std::atomic<uint64_t>& bytes : worker_bytes)
        now.bytes_received += bytes;
    return now;
}

void download_job::finish() {
    workers.clear();
}

void download_job::start_download_worker(size_t slot) {
    workers.emplace_back([this, slot] { download_worker(slot); });
}

void download_job::download_worker(size_t slot) {
    while (!failed) {
        const uint32_t index = next_index++;
        if (index >= downloads.size())
            return;
        const download& download = downloads[index];
        {
            const std::scoped_lock lock(mutex);
            current_file = download.entry.path;
        }
        const std::optional<std::string> body = fetch(download.entry, slot);
        account(download,
                body ? install(download, *body) : "Download of " + download.entry.path + " failed.");
    }
}

std::optional<std::string> download_job::fetch(const manifest_entry& entry, size_t slot) {
    for (uint32_t attempt = 0; attempt < attempts && !failed; ++attempt) {
        if (attempt > 0)
            pause(attempt * pause_step_seconds);
        http_response response = backend.http_get(base_url + "files/" + entry.path, listed_file(entry.size),
                                                  file_progress_callback{worker_bytes[slot]});
        worker_bytes[slot] = 0;
        if (response.ok() && response.body.size() == entry.size &&
            digest_to_hex(backend.sha256(asBytes(response.body))) == entry.sha256)
            return std::move(response.body);
    }
    return std::nullopt;
}

std::string download_job::install(const download& download, std::string_view body) {
    const std::string& path = download.entry.path;
    const install_result result = download.is_launcher ? install_launcher(download.target, asBytes(body))
                                                       : install_file(download.target, asBytes(body));
    if (result == install_result::cannot_write)
        return "Cannot write " + path + ".";
    if (result == install_result::cannot_replace)
        return download.is_launcher ? "Cannot replace the launcher."
                                    : "Cannot replace " + path + " (is the game still running?).";

    const cache_record record{file_stamp(download.target), download.entry.sha256};
    const std::scoped_lock lock(mutex);
    self_replaced = self_replaced || download.is_launcher;
    installed.push_back({path, download.entry.sha256});
    append_update_cache(game_dir, path, record);
    return {};
}

void download_job::account(const download& download, std::string failure) {
    {
        const std::scoped_lock lock(mutex);
        if (!failure.empty() && error.empty())
            error = std::move(failure);
        failed = failed || !error.empty();
        bytes_done += download.entry.size;
        ++files_done;
    }
    ended.notify_all();
}

}  // namespace vantorel::launcher::core
