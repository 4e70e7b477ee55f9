/*
 * Finds the user's documents folder, from XDG_DOCUMENTS_DIR if set, else under HOME, and has it
 * created before answering.
 */
#include "os/user_folders.h"

#include "os/files.h"

#include <cstdlib>

namespace vantorel::os {

std::string documentsFolder() {
    const char* chosen = std::getenv("XDG_DOCUMENTS_DIR");
    const char* home = std::getenv("HOME");
    std::string folder = chosen ? chosen : std::string(home ? home : ".") + "/Documents";
    createFolders(folder);
    return folder;
}

}  // namespace vantorel::os
