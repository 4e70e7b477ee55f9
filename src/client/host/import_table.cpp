/*
 * Expands compact per-library name lists into one row for each import slot they describe. A list
 * gives only the address of its first slot and listImports counts out the rest, so a name's place
 * in its list matters as much as the name itself. failureOf adds what a failing stub must answer
 * if the function is not found. importRows builds the rows on first use and keeps them;
 * prepareImage fills the slots from them, and importHook searches them.
 */
#include "client/host/imports.h"

#include "os/text.h"

#include <algorithm>

namespace vantorel {
namespace {

using Failure = importRow::Failure;

// One library in short form. Its views point into string literals, so listImports can cut them up
// without copying and without a lifetime to watch.
struct Library {
    std::string_view dll;
    // The name at index n has its slot at firstSlot + 4 * n. For WS2_32.dll that puts socket at
    // 0x6b647c, WSAEventSelect at 0x6b6480 and htonl at 0x6b6484.
    Address firstSlot;
    // Holds for the names that otherFailures does not list. It decides which stub prepareImage
    // puts in the slot of a function it cannot find: one that answers 0, -1 or E_FAIL.
    Failure failure;
    std::string_view names;  ///< In slot order; "name#7" is imported by ordinal 7.
};

constexpr Library libraries[] = {
    {"ADVAPI32.dll", 0x6b6000, Failure::zero,
     "CryptAcquireContextW CryptGenRandom CryptCreateHash CryptHashData CryptDestroyHash CryptDestroyKey "
     "CryptEncrypt CryptDecrypt CryptReleaseContext CryptExportKey CryptGetUserKey CryptGenKey "
     "CryptImportKey CryptDeriveKey"},
    {"DDRAW.dll", 0x6b603c, Failure::result, "DirectDrawCreateEx"},
    {"GDI32.dll", 0x6b6044, Failure::zero,
     "CreateFontIndirectW SelectObject GetTextExtentPoint32A DeleteObject GetStockObject GetDIBits"},
    {"KERNEL32.dll", 0x6b6060, Failure::zero,
     "FreeEnvironmentStringsA UnhandledExceptionFilter GetStringTypeW GetStringTypeA GetFileType "
     "SetHandleCount FlushFileBuffers GetTimeZoneInformation ReadFile GetCPInfo GetOEMCP TlsFree "
     "IsBadWritePtr FatalAppExitA VirtualFree GetCommandLineA GetStartupInfoA GetSystemTimeAsFileTime "
     "CreateDirectoryA FindNextFileA GetEnvironmentStrings FileTimeToLocalFileTime FileTimeToSystemTime "
     "FindClose DeleteFileA ExitProcess VirtualQuery VirtualAlloc VirtualProtect RtlUnwind LocalFree "
     "HeapSize GetTempPathW GetTempFileNameW FreeEnvironmentStringsW GetEnvironmentStringsW CreateProcessW "
     "TlsAlloc TlsGetValue TlsSetValue CreateEventW WaitForMultipleObjects DuplicateHandle SetStdHandle "
     "LCMapStringA LCMapStringW GetTimeFormatA GetDateFormatA IsBadCodePtr GetUserDefaultLCID "
     "EnumSystemLocalesA IsValidLocale IsValidCodePage SetConsoleCtrlHandler SetEndOfFile GetLocaleInfoW "
     "SetEnvironmentVariableA CreateSemaphoreW ReleaseSemaphore ReleaseMutex MapViewOfFile OpenMutexW "
     "OpenFileMappingW FindFirstFileA UnmapViewOfFile InterlockedExchange GetVersionExA GetACP "
     "GetLocaleInfoA GetThreadLocale GetVersion GetEnvironmentVariableW MultiByteToWideChar "
     "GetEnvironmentVariableA CompareStringW CompareStringA WideCharToMultiByte lstrlenW GetStringTypeExW "
     "GetStringTypeExA lstrcmpiW lstrcmpiA lstrlenA CloseHandle GetLastError CreateMutexA FreeLibrary Sleep "
     "QueryPerformanceCounter GetPrivateProfileStringA CreateThread GetModuleFileNameA lstrcatA "
     "GetCurrentThreadId SetUnhandledExceptionFilter WritePrivateProfileStringA InitializeCriticalSection "
     "DeleteCriticalSection RaiseException GetTickCount WriteConsoleA GetStdHandle AllocConsole "
     "QueryPerformanceFrequency GetCurrentDirectoryA GetProcAddress LoadLibraryA GetLocalTime "
     "FindResourceExA SizeofResource LockResource LoadResource FindResourceA TerminateProcess "
     "GetCurrentProcess GetCurrentProcessId CreateFileA GetPrivateProfileIntA LeaveCriticalSection "
     "EnterCriticalSection GetModuleHandleA IsBadReadPtr HeapFree HeapAlloc GetProcessHeap CopyFileA "
     "GetVersionExW InitializeCriticalSectionAndSpinCount DebugBreak HeapReAlloc InterlockedDecrement "
     "FindResourceW FindResourceExW CreateFileW WriteFile SetFilePointer InterlockedCompareExchange "
     "OutputDebugStringW InterlockedIncrement GetSystemInfo GlobalMemoryStatus SetCurrentDirectoryW "
     "GetModuleFileNameW Process32NextW Process32FirstW CreateToolhelp32Snapshot GetComputerNameW "
     "GetCurrentDirectoryW CreateDirectoryW SetLastError HeapValidate HeapDestroy HeapCreate GetSystemTime "
     "GetDiskFreeSpaceW OutputDebugStringA SetThreadPriority GetCurrentThread SetEvent ResetEvent "
     "WaitForSingleObject PostQueuedCompletionStatus CancelIo SetErrorMode GetFileSize "
     "SetThreadPriorityBoost"},
    {"MSWSOCK.dll", 0x6b62fc, Failure::zero, "GetAcceptExSockaddrs"},
    {"OLEAUT32.dll", 0x6b6304, Failure::zero,
     "SysAllocStringByteLen#150 SysStringByteLen#149 SysFreeString#6 SysAllocStringLen#4 "
     "SystemTimeToVariantTime#184 GetErrorInfo#200 VariantChangeType#12 VariantClear#9 SysAllocString#2 "
     "VariantInit#8 SetErrorInfo#201 CreateErrorInfo#202 VariantTimeToSystemTime#185"},
    {"RPCRT4.dll", 0x6b633c, Failure::minusOne,
     "RpcStringFreeW UuidToStringW UuidCreate RpcStringFreeA UuidToStringA UuidFromStringA"},
    {"SHELL32.dll", 0x6b6358, Failure::zero, "ShellExecuteA SHGetSpecialFolderPathA"},
    {"SHLWAPI.dll", 0x6b6364, Failure::zero, "PathCombineW PathIsRelativeW"},
    {"USER32.dll", 0x6b6370, Failure::zero,
     "ChangeDisplaySettingsA UnregisterClassA DispatchMessageA TranslateMessage PeekMessageA SetActiveWindow "
     "SetForegroundWindow BringWindowToTop UpdateWindow ShowWindow AdjustWindowRect SetRect RegisterClassExA "
     "LoadIconA SystemParametersInfoA keybd_event wsprintfA MessageBoxA ShowCursor SetWindowTextA "
     "GetWindowTextA PtInRect LoadCursorFromFileA GetCursorPos SetFocus GetFocus MoveWindow GetDC "
     "PostThreadMessageA EndPaint BeginPaint CreateDialogParamA FindWindowA InvalidateRect GetClientRect "
     "DrawMenuBar DestroyMenu RemoveMenu GetSubMenu GetMenuItemCount PostMessageA GetWindowLongA GetParent "
     "SetWindowLongA MessageBoxW wsprintfW SetCursor PostQuitMessage DefWindowProcA GetAsyncKeyState "
     "CharUpperA CharUpperW CharLowerA CharLowerW SendMessageA ReleaseDC CreateWindowExA ScreenToClient"},
    {"VERSION.dll", 0x6b645c, Failure::zero, "GetFileVersionInfoSizeA VerQueryValueA GetFileVersionInfoA"},
    {"WINMM.dll", 0x6b646c, Failure::zero, "timeKillEvent timeSetEvent timeGetTime"},
    {"WS2_32.dll", 0x6b647c, Failure::minusOne,
     "socket#23 WSAEventSelect htonl#8 bind#2 gethostname#57 listen#13 WSASend WSARecvFrom WSARecv connect#4 "
     "accept#1 WSAGetOverlappedResult WSASetLastError#112 __WSAFDIsSet#151 getsockopt#7 select#18 "
     "ioctlsocket#10 setsockopt#21 WSAIoctl shutdown#22 gethostbyname#52 closesocket#3 WSACleanup#116 "
     "inet_addr#11 htons#9 ntohs#15 inet_ntoa#12 sendto#20 WSASocketW WSASendTo getpeername#5 getsockname#6 "
     "recvfrom#17 send#19 WSAStartup#115 WSAGetLastError#111"},
    {"d3d9.dll", 0x6b6510, Failure::zero, "Direct3DCreate9"},
    {"d3dx9_40.dll", 0x6b6518, Failure::result,
     "D3DXMatrixDecompose D3DXDeclaratorFromFVF D3DXCreateEffectFromFileA D3DXMatrixRotationYawPitchRoll "
     "D3DXQuaternionSlerp D3DXQuaternionNormalize D3DXMatrixRotationQuaternion "
     "D3DXCreateTextureFromFileInMemoryEx D3DXCreateTextureFromFileExA D3DXCreateTextureFromFileInMemory "
     "D3DXCreateTextureFromFileA D3DXIntersectSubset D3DXIntersect D3DXSaveMeshToXA D3DXComputeNormals "
     "D3DXLoadMeshFromXA D3DXGetFVFVertexSize D3DXComputeBoundingSphere D3DXPlaneFromPointNormal "
     "D3DXSaveSurfaceToFileA D3DXIntersectTri D3DXMatrixRotationX D3DXMatrixRotationAxis D3DXMatrixRotationZ "
     "D3DXCreateTexture D3DXVec3TransformNormal D3DXVec3Normalize D3DXMatrixPerspectiveFovLH "
     "D3DXMatrixRotationY D3DXVec3TransformCoord D3DXCreateSprite D3DXCreateFontIndirectA "
     "D3DXCreateRenderToSurface D3DXMatrixInverse D3DXMatrixTranslation D3DXMatrixScaling D3DXMatrixMultiply "
     "D3DXMatrixLookAtLH D3DXMatrixTranspose D3DXVec3Project"},
    {"dbghelp.dll", 0x6b65bc, Failure::zero, "MiniDumpWriteDump"},
    {"sndx_event.dll", 0x6b65c4, Failure::minusOne,
     "?setVolume@Event@SNDX@@QAG?AW4SNDX_RESULT@@M@Z ?stop@Event@SNDX@@QAG?AW4SNDX_RESULT@@_N@Z "
     "?getValue@EventParameter@SNDX@@QAG?AW4SNDX_RESULT@@PAM@Z ?start@Event@SNDX@@QAG?AW4SNDX_RESULT@@XZ "
     "?setValue@EventParameter@SNDX@@QAG?AW4SNDX_RESULT@@M@Z "
     "?getRange@EventParameter@SNDX@@QAG?AW4SNDX_RESULT@@PAM0@Z "
     "?getParameter@Event@SNDX@@QAG?AW4SNDX_RESULT@@PBDPAPAVEventParameter@2@@Z "
     "_SNDX_EventSystem_Create@4 "
     "?getParameterByIndex@Event@SNDX@@QAG?AW4SNDX_RESULT@@HPAPAVEventParameter@2@@Z"},
    {"sndx_core.dll", 0x6b65ec, Failure::minusOne,
     "?getVersion@System@SNDX@@QAG?AW4SNDX_RESULT@@PAI@Z "
     "?createStream@System@SNDX@@QAG?AW4SNDX_RESULT@@PBDIPAUSNDX_CREATESOUNDEXINFO@@PAPAVSound@2@@Z "
     "?set3DMinMaxDistance@Sound@SNDX@@QAG?AW4SNDX_RESULT@@MM@Z "
     "?playSound@System@SNDX@@QAG?AW4SNDX_RESULT@@W4SNDX_CHANNELINDEX@@PAVSound@2@_NPAPAVChannel@2@@Z "
     "?setPaused@Channel@SNDX@@QAG?AW4SNDX_RESULT@@_N@Z ?setMode@Channel@SNDX@@QAG?AW4SNDX_RESULT@@I@Z "
     "?set3DListenerAttributes@System@SNDX@@QAG?AW4SNDX_RESULT@@HPBUSNDX_VECTOR@@000@Z "
     "?update@System@SNDX@@QAG?AW4SNDX_RESULT@@XZ ?setVolume@Channel@SNDX@@QAG?AW4SNDX_RESULT@@M@Z "
     "?set3DSettings@System@SNDX@@QAG?AW4SNDX_RESULT@@MMM@Z ?init@System@SNDX@@QAG?AW4SNDX_RESULT@@HIPAX@Z "
     "?setSpeakerMode@System@SNDX@@QAG?AW4SNDX_RESULT@@W4SNDX_SPEAKERMODE@@@Z "
     "?getDriverCaps@System@SNDX@@QAG?AW4SNDX_RESULT@@HPAIPAH1PAW4SNDX_SPEAKERMODE@@@Z SNDX_System_Create "
     "?set3DAttributes@Channel@SNDX@@QAG?AW4SNDX_RESULT@@PBUSNDX_VECTOR@@0@Z "
     "?stop@Channel@SNDX@@QAG?AW4SNDX_RESULT@@XZ "
     "?isPlaying@Channel@SNDX@@QAG?AW4SNDX_RESULT@@PA_N@Z"},
    {"ole32.dll", 0x6b6634, Failure::result,
     "CLSIDFromString OleSetContainedObject OleCreate StgCreateDocfile CoInitialize CoUninitialize "
     "OleInitialize"},
};

/// Functions that do not fail the way most of their library does.
constexpr std::pair<Failure, std::string_view> otherFailures[] = {
    {Failure::minusOne, "CreateFileA CreateFileW FindFirstFileA CreateToolhelp32Snapshot GetStdHandle "
                        "GetFileSize SetFilePointer TlsAlloc GetTimeZoneInformation WaitForSingleObject "
                        "WaitForMultipleObjects IsBadReadPtr IsBadWritePtr IsBadCodePtr timeKillEvent"},
    {Failure::result, "GetErrorInfo SetErrorInfo CreateErrorInfo VariantChangeType VariantClear"},
    {Failure::zero, "gethostbyname inet_ntoa WSAGetOverlappedResult __WSAFDIsSet"},
};

// An exception by name beats the library's default. CreateFileA gets minusOne although
// KERNEL32.dll has zero, since it reports failure with INVALID_HANDLE_VALUE, which is -1, and a 0
// could pass for a handle. The library is not part of the match, so an exception applies to that
// name wherever it is listed.
Failure failureOf(const Library& library, std::string_view name) {
    // Splitting makes the comparison one of whole names, case included; a search in the joined
    // text would also accept a part of a name. The first group that holds the name wins.
    for (const auto& [failure, names] : otherFailures)
        if (std::ranges::count(split(names, ' '), name) > 0)
            return failure;
    // connect gets here and keeps the minusOne of WS2_32.dll, while gethostbyname has already
    // returned zero, the null pointer that it gives on failure.
    return library.failure;
}

// Reads only the tables above, never the image or the system, so it can run before the slots are
// filled.
std::vector<importRow> listImports() {
    std::vector<importRow> rows;
    for (const Library& library : libraries) {
        // Restarts for each library because their slots do not adjoin: the last of GDI32.dll is at
        // 0x6b6058, and KERNEL32.dll starts at 0x6b6060.
        Address slot = library.firstSlot;
        for (const std::string_view entry : split(library.names, ' ')) {
            // Cuts off the ordinal, since failureOf needs the bare name: "inet_ntoa#12" would not
            // match the inet_ntoa in otherFailures. The decorated C++ names contain no '#' and
            // come through whole.
            const std::vector<std::string_view> words = split(entry, '#');
            // socket#23 yields 23 and WSAEventSelect yields 0, the mark of an import by name. A
            // number other than 0 makes fromSystem look the function up by ordinal and makes
            // importHook pass the row over.
            const auto ordinal = static_cast<uint16_t>(words.size() > 1 ? leadingInt(words[1]) : 0);
            // The name is copied because a view into the list has no null at its end, while
            // prepareImage and fromSystem pass c_str() on.
            rows.push_back({slot, std::string(library.dll), std::string(words[0]), ordinal,
                            failureOf(library, words[0])});
            // Every entry uses up a slot, whether or not its function can be found later. Dropping
            // a name from a list would hand its slot to the next name, and the client's calls
            // would reach the wrong functions.
            slot += sizeof(Address);
        }
    }
    return rows;
}

}  // namespace

std::span<const importRow> importRows() {
    // A local static is initialised once even when threads race to it, and the vector is const
    // from then on, so spans handed out earlier stay valid.
    static const std::vector<importRow> rows = listImports();
    return rows;
}

}  // namespace vantorel
