// The FTP functions of the system's internet library, under their own names and with their own contract: on
// Windows they are the system's, elsewhere ours. Calls block; closing a handle from another thread ends the
// call that waits on it, or on a handle made from it, and fails that call.
//
// The constants keep the system's names, so that this header must come before any that defines them.
#pragma once

#include <cstdint>

namespace vantorel::os {

using HINTERNET = void*;

inline constexpr uint32_t INTERNET_OPEN_TYPE_PRECONFIG = 0;
inline constexpr uint32_t INTERNET_SERVICE_FTP = 1;
inline constexpr uint32_t INTERNET_FLAG_PASSIVE = 0x08000000;
inline constexpr uint32_t FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr uint32_t FTP_TRANSFER_TYPE_BINARY = 2;
inline constexpr uint32_t ERROR_INTERNET_LOGIN_FAILURE = 12015;

/// A session with the system's settings (`INTERNET_OPEN_TYPE_PRECONFIG`, no proxy of its own); null when
/// the system has none to give.
HINTERNET InternetOpenA(const char* agent, uint32_t accessType, const char* proxy, const char* proxyBypass,
                        uint32_t flags);
/// Connects and logs in to an FTP server at once; null on failure, with `ERROR_INTERNET_LOGIN_FAILURE` as
/// the thread's last internet error when the server turned the account down.
HINTERNET InternetConnectA(HINTERNET session, const char* server, uint16_t port, const char* user,
                           const char* password, uint32_t service, uint32_t flags, uintptr_t context);
/// `length` is the room in characters, the terminator's included; it becomes the length of the folder.
bool FtpGetCurrentDirectoryA(HINTERNET connection, char* folder, uint32_t* length);
/// Fails when the server has no such folder. A relative one counts from the current folder.
bool FtpSetCurrentDirectoryA(HINTERNET connection, const char* folder);
/// Copies a file of the current folder, or at a path of the server, byte for byte into a local one, which
/// is replaced unless `failIfExists`.
bool FtpGetFileA(HINTERNET connection, const char* remoteFile, const char* newFile, bool failIfExists,
                 uint32_t attributes, uint32_t flags, uintptr_t context);
bool InternetCloseHandle(HINTERNET handle);

/// Why the calling thread's last internet call failed.
uint32_t lastInternetError();

}  // namespace vantorel::os
