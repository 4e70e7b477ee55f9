/*
 * Signs a patch folder in one pass: the list is parsed, it and each container it names are hashed,
 * and the signature over their names, hashes and sizes is written beside them. The write comes
 * last, so a list or container that cannot be read leaves an earlier signature file as it was.
 * Each failure is printed and turned into false by one helper.
 */
#include "local_servers/patch_folder.h"

#include "larkmoor/patcher/patch_list.h"
#include "larkmoor/patcher/patch_signature.h"
#include "os/files.h"

#include <cstdio>
#include <ranges>

namespace vantorel::servers {
namespace {

bool failed(const std::string& what) {
    std::fprintf(stderr, "patches: %s\n", what.c_str());
    return false;
}

}  // namespace

bool signPatchFolder(const std::string& folder, const os::SigningKey& key) {
    const std::string listPath = os::resolvePath(folder, "Update.inf");
    const auto listBytes = os::readFile(listPath);
    const auto list = larkmoor::PatchList::parse(asText(listBytes.value_or(Bytes())));
    if (!list)
        return failed("no readable Update.inf in " + folder);
    std::vector<larkmoor::SignedFile> files{{"Update.inf", os::sha256(*listBytes), listBytes->size()}};
    for (const larkmoor::PatchEntry& entry : list->entries | std::views::values) {
        const std::string path = larkmoor::containerPath(entry.directory, entry.fileName);
        const auto container = os::readFile(os::resolvePath(folder, larkmoor::ToLocalPath(path)));
        if (!entry.isSafe() || !container)
            return failed("no container " + path);
        // The name signed is the container path built from the list, not the local path it was
        // read from.
        files.push_back({path, os::sha256(*container), container->size()});
    }
    const std::string signature = larkmoor::PatchSignature::sign(files, key);
    if (!os::writeFile(os::resolvePath(folder, larkmoor::signatureFileName), asBytes(signature)))
        return failed("cannot write the signature in " + folder);
    // The count includes the list itself, so three containers are reported as four files.
    std::printf("patches: %zu files signed\n", files.size());
    return true;
}

}  // namespace vantorel::servers
