#include "launcher/core/banners.h"

#include "launcher/core/install.h"
#include "launcher/core/manifest.h"
#include "os/text.h"

#include <set>

namespace vantorel::launcher::core {
namespace {

constexpr std::string_view ending = ".png";
constexpr size_t longestName = 64;

bool isPicture(std::string_view name) {
    return name.size() > ending.size() && name.ends_with(ending);
}

bool isAcceptedName(std::string_view name) {
    return isPicture(name) && name.size() <= longestName && !name.starts_with('.') &&
           lowerCase(name).find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-._") == std::string::npos;
}

bool refresh(backend& backend, const std::string& url, const std::string& file, std::string_view digest) {
    if (digest_to_hex(backend.sha256_file(file)) == digest)
        return false;
    const http_response picture = backend.http_get(url, longest_picture);
    return picture.ok() && digest_to_hex(backend.sha256(asBytes(picture.body))) == digest &&
           install_file(file, asBytes(picture.body)) == install_result::yes;
}

}  // namespace

int sync_banners(backend& backend, const std::string& site, const std::string& game_dir) {
    const http_response list = backend.http_get(site + "/banners/list", longest_list);
    if (!list.ok())
        return 0;
    const std::string folder = os::resolvePath(game_dir, "Banners") + '/';
    os::createFolders(folder);

    int written = 0;
    std::set<std::string> wanted;
    for (const std::string_view line : split(list.body, '\n')) {
        const std::vector<std::string_view> words = words_of(line);
        if (words.size() < 2 || words[0].size() != digest_digits || !isAcceptedName(words[1]))
            continue;
        const std::string& name = *wanted.emplace(words[1]).first;
        written += refresh(backend, site + "/banners/" + name, folder + name, words[0]);
    }
    for (const os::FolderEntry& entry : os::listFolder(folder))
        if (isPicture(entry.name) && !wanted.contains(entry.name))
            os::removeFile(folder + entry.name);
    return written;
}

}  // namespace vantorel::launcher::core
