#include "os/user_folders.h"

#include "os/files.h"
#include "os/windows/system.h"

#include <shlobj.h>

namespace vantorel::os {

std::string documentsFolder() {
    wchar_t path[MAX_PATH] = L"";
    if (SUCCEEDED(
            SHGetFolderPathW(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path)))
        return narrow(path);
    // A user without a profile keeps the game's documents where it runs.
    const std::string here = "./Documents";
    createFolders(here);
    return here;
}

}  // namespace vantorel::os
