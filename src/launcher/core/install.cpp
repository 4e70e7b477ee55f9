#include "launcher/core/install.h"

#include "os/installing.h"

namespace vantorel::launcher::core {

Installed installFile(const std::string& target, ByteSpan bytes) {
    const std::string draft = target + ".download";
    if (const std::string folder = os::folderOf(target); !os::fileExists(folder))
        os::createFolders(folder);
    if (!os::writeReplacement(draft, bytes, target))
        return Installed::cannotWrite;
    if (os::renameFile(draft, target))
        return Installed::yes;
    os::removeFile(draft);
    return Installed::cannotReplace;
}

Installed installLauncher(const std::string& target, ByteSpan bytes, const Rename& rename) {
    const std::string draft = target + ".new";
    if (!os::writeReplacement(draft, bytes, target))
        return Installed::cannotWrite;
    os::setAside(target, previousLauncher(target));
    if (rename(draft, target))
        return Installed::yes;
    if (!os::fileExists(target))
        rename(previousLauncher(target), target);
    return Installed::cannotReplace;
}

}  // namespace vantorel::launcher::core
