/*
 * Brings the game folder in line with a signed manifest. `run` fetches the manifest and its
 * signature, verifies the raw text before parsing it, and has `survey` split the entries into
 * those in place and those missing or different. `install_missing` hands the latter to a download
 * job and reports its progress. A cache of digests is read by the survey, written after it and
 * written again after a download, which spares hashing files whose stamp is unchanged. The
 * update-complete mark goes off before a download and comes back when nothing is left to install.
 */
#include "launcher/core/updater.h"

#include "launcher/core/download_job.h"
#include "launcher/core/update_cache.h"
#include "os/files.h"
#include "os/installing.h"
#include "os/signatures.h"
#include "os/text.h"

#include <algorithm>

namespace vantorel::launcher::core {
namespace {

constexpr int report_milliseconds = 100;
constexpr int32_t not_found = 404;

/// How the game folder compares with the manifest.
struct survey_result {
    manifest_list missing;
    update_cache next_cache;
    size_t entry_count = 0;
    uint64_t total_bytes = 0;
    uint64_t present_bytes = 0;
};

/// Notes the file's digest in `next_cache`, hashing it only when `previous_cache` does not know it.
bool is_current(backend& backend, const manifest_entry& entry, const std::string& file,
                const update_cache& previous_cache, update_cache& next_cache) {
    // The size is compared first because it needs no reading of the content. A missing file or a
    // wrong size leaves no record in `next_cache`, so an old record of it is dropped.
    if (const auto status = os::fileStatus(file); !status || status->size != entry.size)
        return false;
    cache_record& record = next_cache[entry.path];
    // The stamp is taken before the hashing: if the file changes meanwhile, the noted stamp is the
    // older one and the next run hashes again.
    record.stamp = file_stamp(file);
    const auto known = previous_cache.find(entry.path);
    const bool unchanged = known != previous_cache.end() && known->second.stamp == record.stamp;
    record.sha256 = unchanged ? known->second.sha256 : digest_to_hex(backend.sha256_file(file));
    // A digest from the cache is compared with the manifest as well, so a new version in the
    // manifest is noticed even when the file on disk was not touched.
    return record.sha256 == entry.sha256;
}

survey_result survey(backend& backend, const std::string& game_dir, const manifest_list& manifest) {
    const update_cache previous_cache = read_update_cache(game_dir);
    survey_result found{.entry_count = manifest.size()};
    for (const manifest_entry& entry : manifest) {
        const std::string file = os::resolvePath(game_dir, path_from_utf8(entry.path));
        found.total_bytes += entry.size;
        // An entry marked `once` counts as present as soon as its file exists, whatever it holds,
        // and gets no cache record.
        if (entry.once ? os::fileExists(file)
                       : is_current(backend, entry, file, previous_cache, found.next_cache))
            found.present_bytes += entry.size;
        else
            found.missing.push_back(entry);
    }
    return found;
}

/// A new launcher comes alone, so that it is the one to install the rest.
std::vector<download> choose_downloads(const updater& updater, manifest_list missing) {
    sort_manifest_entries(missing);
    std::vector<download> downloads;
    for (const manifest_entry& entry : missing) {
        // Returning here drops the downloads gathered so far; the next run's survey finds them
        // missing again. The target is built from `self_name`, since the manifest may spell the
        // name in another case.
        if (equalsIgnoringCase(entry.path, updater.self_name))
            return {{entry, updater.game_dir + updater.self_name, true}};
        downloads.push_back({entry, os::resolvePath(updater.game_dir, path_from_utf8(entry.path))});
    }
    return downloads;
}

update_progress progress_of(const survey_result& found, size_t download_count,
                            const download_job::state& state) {
    const double present = double(found.present_bytes + state.bytes_received);
    // With 10 entries and 3 downloads, 7 are in place: the first download shows as file 8 of 10,
    // and the inner `min` holds the number at 10 once all three are done. A manifest without bytes
    // counts as complete, which avoids dividing by zero.
    return {
        state.current_file,
        uint32_t(found.entry_count - download_count + std::min<size_t>(download_count, state.files_done + 1)),
        uint32_t(found.entry_count),
        found.total_bytes == 0 ? 1.0 : std::min(1.0, present / double(found.total_bytes))};
}

update_result install_missing(updater& run, core::backend& backend, const std::string& base_url,
                              survey_result found) {
    const std::vector<download> downloads = choose_downloads(run, std::move(found.missing));
    download_job job(backend, run.pause, base_url, run.game_dir, downloads);
    // The first call passes a wait of 0, so the first report is not held back. The state is
    // reported before `over` is tested, so the last state reaches the caller too.
    for (int wait = 0;; wait = report_milliseconds) {
        const download_job::state state = job.watch(wait);
        if (run.progress)
            run.progress(progress_of(found, downloads.size(), state));
        if (state.over)
            break;
    }
    job.finish();

    update_cache next_cache = std::move(found.next_cache);
    // Installed files are recorded even when the job ended with an error, so the next run need not
    // hash them.
    for (const installed_file& file : job.installed)
        next_cache[file.path] = {file_stamp(os::resolvePath(run.game_dir, path_from_utf8(file.path))),
                                 file.sha256};
    write_update_cache(run.game_dir, next_cache);
    run.error = job.error;
    if (!run.error.empty())
        return update_result::failed;
    // After the launcher was replaced the mark stays off, as other files may still be missing; a
    // later run sets it.
    set_update_complete(run.game_dir, !job.self_replaced);
    return job.self_replaced ? update_result::launcher_replaced : update_result::files_installed;
}

}  // namespace

update_result updater::run(backend& backend) {
    // An error of an earlier run must not outlive it, as the same object can run again.
    error.clear();
    if (public_key.size() != os::publicKeySize)
        return update_result::no_usable_key;

    // The channel `beta` gives `/launcher/beta/manifest`, an empty one `/launcher/manifest`.
    const std::string base_url = site + "/launcher/" + (channel.empty() ? "" : channel + "/");
    const http_response text = backend.http_get(base_url + "manifest", longest_list);
    if (text.status == not_found)
        return update_result::nothing_installed;
    // Without a manifest the signature cannot change the result, and asking for it would only hold the
    // login for its deadline too.
    if (!text.ok())
        return update_result::unavailable;
    const http_response signature = backend.http_get(base_url + "manifest.sig", longest_signature);
    if (!signature.ok())
        return update_result::unavailable;
    if (!backend.verify(public_key, asBytes(text.body), asBytes(signature.body)))
        return update_result::bad_signature;
    const std::optional<manifest_list> manifest = parse_manifest(text.body);
    if (!manifest) {
        error = "The list of files is not in a form that this launcher knows.";
        return update_result::failed;
    }

    survey_result found = survey(backend, game_dir, *manifest);
    // Off before the first file is replaced, so that a run cut short does not leave the folder
    // marked as complete.
    if (!found.missing.empty())
        set_update_complete(game_dir, false);
    // Written before any download, so that the digests just computed are kept if the download is
    // interrupted.
    write_update_cache(game_dir, found.next_cache);
    if (!found.missing.empty())
        return install_missing(*this, backend, base_url, std::move(found));
    set_update_complete(game_dir, true);
    return update_result::nothing_installed;
}

}  // namespace vantorel::launcher::core
