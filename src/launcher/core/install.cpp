#include "launcher/core/install.h"

#include "os/installing.h"

namespace vantorel::launcher::core {

install_result install_file(const std::string& target, ByteSpan bytes) {
    const std::string draft = target + ".download";
    if (const std::string folder = os::folderOf(target); !os::fileExists(folder))
        os::createFolders(folder);
    if (!os::writeReplacement(draft, bytes, target))
        return install_result::cannot_write;
    if (os::renameFile(draft, target))
        return install_result::yes;
    os::removeFile(draft);
    return install_result::cannot_replace;
}

install_result install_launcher(const std::string& target, ByteSpan bytes, const rename_function& rename) {
    const std::string draft = target + ".new";
    if (!os::writeReplacement(draft, bytes, target))
        return install_result::cannot_write;
    os::setAside(target, previous_launcher(target));
    if (rename(draft, target))
        return install_result::yes;
    // Otherwise the folder would be left with no launcher to start the next update.
    if (!os::fileExists(target))
        rename(previous_launcher(target), target);
    return install_result::cannot_replace;
}

}  // namespace vantorel::launcher::core
