#include "os/ftp.h"

#include "os/windows/system.h"

#include <wininet.h>

namespace vantorel::os {

HINTERNET InternetOpenA(const char* agent, uint32_t accessType, const char* proxy, const char* proxyBypass,
                        uint32_t flags) {
    return ::InternetOpenA(agent, accessType, proxy, proxyBypass, flags);
}

HINTERNET InternetConnectA(HINTERNET session, const char* server, uint16_t port, const char* user,
                           const char* password, uint32_t service, uint32_t flags, uintptr_t context) {
    return ::InternetConnectA(session, server, port, user, password, service, flags, context);
}

bool FtpGetCurrentDirectoryA(HINTERNET connection, char* folder, uint32_t* length) {
    DWORD room = *length;
    const bool told = ::FtpGetCurrentDirectoryA(connection, folder, &room);
    *length = room;
    return told;
}

bool FtpSetCurrentDirectoryA(HINTERNET connection, const char* folder) {
    return ::FtpSetCurrentDirectoryA(connection, folder);
}

bool FtpGetFileA(HINTERNET connection, const char* remoteFile, const char* newFile, bool failIfExists,
                 uint32_t attributes, uint32_t flags, uintptr_t context) {
    return ::FtpGetFileA(connection, remoteFile, newFile, failIfExists, attributes, flags, context);
}

bool InternetCloseHandle(HINTERNET handle) {
    return ::InternetCloseHandle(handle);
}

uint32_t lastInternetError() {
    return ::GetLastError();
}

}  // namespace vantorel::os
