/*
 * Gives tests file helpers and a running web service: RunningSite starts the service on
 * construction, and updater_for() then ties an updater to that site and its public key.
 */
#include "support/web.h"

#include "os/files.h"

#include <filesystem>

namespace vantorel::test {

void putFile(const std::string& path, std::string_view content) {
    if (!os::createFolders(os::folderOf(path)) || !os::writeFile(path, asBytes(content)))
        throw std::runtime_error("cannot write " + path);
}

std::map<std::string, std::string> filesIn(const std::string& folder) {
    std::map<std::string, std::string> files;
    // The dot is looked for in the file's own name alone, so .cache/a.txt is still listed.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && !entry.path().filename().string().starts_with('.'))
            files[entry.path().lexically_relative(folder)] = textOf(entry.path());
    return files;
}

std::optional<os::SigningKey> builtUpdateKey() {
    return os::SigningKey::fromPem(textOf(buildFolder() + "/update_key.pem"));
}

// The service is built from the folder's path and the key, so both must be declared before it in
// the struct.
RunningSite::RunningSite(os::SigningKey signingKey, servers::WebService::LoginCheck checkLogin)
    : key(std::move(signingKey)), service(folder.path(), key, std::move(checkLogin)) {
    if (!service.listen(0))
        throw std::runtime_error("the web service did not start");
}

launcher::core::updater RunningSite::updater_for(const TemporaryFolder& game) const {
    return {.site = service.site(),
            .game_dir = game / "",
            .self_name = "VantorelLauncher",
            .public_key = key.publicKey(),
            .pause = [](uint32_t) {}};
}

}  // namespace vantorel::test
