/*
 * Builds and tears down objects at fixed addresses in the client image, mostly by calling the
 * client's own functions on them. An initializer works on its Global and, where there is something
 * to undo, hands crt::atexit a function without parameters that has the object's address fixed in
 * its body. Several initializers read what another has left, as with the start tick, the timeouts
 * and the fragment sizes, so they have to run in order of dependence. describeRuntimeStatics
 * supplies the texts and starting settings that they read.
 */
#include "client/startup/runtime_statics.h"

#include "client/host/calls.h"
#include "client/host/win_types.h"
#include "client/runtime/atl.h"
#include "client/runtime/cstring.h"
#include "client/runtime/exceptions.h"
#include "client/runtime/std_string.h"
#include "client/runtime/string_functions.h"
#include "client/startup/window_module.h"

#include <algorithm>
#include <utility>

namespace vantorel {
namespace {

/// The client functions and imports that the statics are built and destroyed with.
namespace calls {
// The name inside decltype still means the function declared outside this namespace, because the
// new constant is not in scope until its declarator ends. The address thus takes its signature
// from that declaration, and a change there changes the call here.
constexpr ClientFunction<0x67c076, decltype(atlBaseModule)> atlBaseModule;
constexpr ClientFunction<0x67bf59, decltype(atlBaseModuleDestroy)> atlBaseModuleDestroy;
constexpr ClientFunction<0x67c172, decltype(win32HeapDestroy)> win32HeapDestroy;
constexpr ClientFunction<0x67c22e, decltype(stringManagerConstruct)> stringManagerConstruct;
constexpr ClientFunction<0x4175d0, decltype(initModule)> initModule;
constexpr ClientFunction<0x418580, decltype(destroyAtlModule)> destroyAtlModule;
constexpr ClientFunction<0x417500, decltype(stringTidy)> stringTidy;
constexpr ClientFunction<0x4728a0, decltype(stringAssignText)> stringAssignText;
constexpr ClientFunction<0x67e7c0, size_t(const char*)> strlen;
constexpr ClientFunction<0x5f5db0, decltype(loadKernelFunctions)> loadKernelFunctions;
constexpr ClientFunction<0x5d20c0, decltype(tolvaHeapFree)> tolvaHeapFree;
constexpr ClientFunction<0x5d5ee0, decltype(constructRandom)> constructRandom;
constexpr ClientFunction<0x5d68f0, decltype(destroyRandom)> destroyRandom;
constexpr ClientFunction<0x67c320, decltype(comIssueError)> comIssueError;
constexpr ClientFunction<0x5dec40, decltype(sharedInit)> sharedInit;
constexpr ClientFunction<0x5ded10, decltype(sharedRelease)> sharedRelease;
constexpr ClientFunction<0x5d1b90, uint32_t(const char*)> tolvaLength;
constexpr ClientFunction<0x5d1a60, uint32_t(const char16_t*)> tolvaWideLength;
constexpr ClientFunction<0x5d1bb0, uint32_t(char*, const char*, uint32_t)> tolvaCopyTerminated;
constexpr ClientFunction<0x5d1a80, uint32_t(char16_t*, const char16_t*, uint32_t)> tolvaCopyWide;
constexpr ClientFunction<0x5d2a20, decltype(textGetBuffer)> textGetBuffer;
constexpr ClientFunction<0x5d2550, decltype(textReleaseBuffer)> textReleaseBuffer;
constexpr ClientFunction<0x416a20, decltype(cstringGetBuffer)> cstringGetBuffer;
constexpr ClientFunction<0x416f20, decltype(cstringReleaseBuffer)> cstringReleaseBuffer;

constexpr Import<0x6b6250, void*()> getProcessHeap;
constexpr Import<0x6b61ec, uint32_t()> getTickCount;
}  // namespace calls

constexpr Global<stdStringValue> emptyText{0x9ea0e0};
constexpr ImageText emptyTextSource{0x6b6e1c, ""};
constexpr Global<uint32_t> startTick{0x9ea0dc};
constexpr Global<uint32_t> lastIdleHousekeepingTime{0x9ea128};
constexpr Global<Tolva::KernelFunctions> kernelFunctions{0x9ea4d4};
constexpr Global<Tolva::Random> randomGenerator{0x9eb148};
constexpr Global<Tolva::RmiContext> lastSendContext{0x9e61f0};

// A node of a singly linked list. Only the link is used here, and it has to stay at offset 12.
struct ListedBlock {
    CLIENT_GAP(0, 12);
    Ptr32<ListedBlock> next;
};
constexpr Global<Ptr32<ListedBlock>> blockList{0x9ea58c};

constexpr Global<VirtualTable> clientSendDestination{0x9e7278};
constexpr Global<VirtualTable> serverSendDestination{0x9e7b34};
constexpr VirtualTable clientSendDestinationTable{0x6cb93c};
constexpr VirtualTable serverSendDestinationTable{0x9b5314};
constexpr VirtualTable stringManagerDestroyedTable{0x9bb7d8};

/// Stands for an argument that was left out.
struct Variant {
    uint16_t type;
    CLIENT_GAP(2, 16);
};
constexpr Global<Variant> missingArgument{0x9e7d40};
constexpr Import<0x6b6320, HRESULT(Variant*)> variantClear;

// The networking library's settings, and what it derives from them. Times are in seconds.
constexpr Global<double> pingInterval{0x9e6998};
constexpr Global<double> peerPingInterval{0x9e69b8};
constexpr Global<double> timeoutMargin{0x6cf120};
constexpr Global<int32_t> packetSize{0x9e6a5c};
constexpr Global<double> offlineTimeout{0x9ea5c0};
constexpr Global<double> pingTimeout{0x9ea5c8};
constexpr Global<double> dropTimeout{0x9ea5d0};
constexpr Global<int32_t> fragmentLength{0x9f10a8};
constexpr Global<int32_t> acksPerFrame{0x9f10ac};
constexpr Global<int32_t> maxFragments{0x9f10b0};

constexpr Global<Ptr32<Tolva::SharedBlock>> sharedSlot{0x9ea444};
constexpr Global<TolvaText> emptyNarrowText{0x9e5f90};
constexpr Global<Ptr32<char16_t>> emptyWideText{0x9e5f94};
constexpr Global<TolvaText> discoveryRequest{0x9ebb38};
// Each line ends in CR LF and an empty line closes the header, so both pairs at the end have to
// stay.
constexpr ImageText discoveryRequestText{0x6d0d10,
                                         "M-SEARCH * HTTP/1.1\r\nHost:239.255.255.250:1900\r\n"
                                         "ST:upnp:rootdevice\r\nMan:\"ssdp:discover\"\r\nMX:3\r\n\r\n"};
constexpr ImageText discoveryHost{0x6d0d74, "239.255.255.250"};
constexpr Address discoveryAddress = 0x9ebb3c;
constexpr ImageWideText reportServerHost{0x6d5dd8, u"127.0.0.1"};
constexpr Address reportServerAddress = 0x9ed050;

/// The library's way of filling a string with a text: a buffer as long as the text, then the text and its
/// terminator copied in.
void fillText(TolvaText& text, const char* content) {
    const uint32_t length = calls::tolvaLength(content);
    char* buffer = calls::textGetBuffer(text, static_cast<int32_t>(length));
    const uint32_t copied = calls::tolvaCopyTerminated(buffer, content, length);
    calls::textReleaseBuffer(text, static_cast<int32_t>(copied));
}

/// The copy answers bytes; the length counts characters.
void fillText(cstring& text, const char16_t* content) {
    const uint32_t length = calls::tolvaWideLength(content);
    char16_t* buffer = calls::cstringGetBuffer(text, static_cast<int32_t>(length));
    // The 9 characters of reportServerHost take 18 bytes in UTF-16, and an answer of 18 is halved
    // to a length of 9.
    const uint32_t copied = calls::tolvaCopyWide(buffer, content, length) / sizeof(char16_t);
    calls::cstringReleaseBuffer(text, static_cast<int32_t>(copied));
}

void destroyAtlBaseModule() {
    calls::atlBaseModuleDestroy(*theAtlModule);
}

void destroyAtlWin32Heap() {
    calls::win32HeapDestroy(*theStringHeap);
}

// Nothing is freed here; the exit step consists of the change of table alone.
void destroyAtlStringManager() {
    theStringManager->table = stringManagerDestroyedTable;
}

void destroyAtlModuleAtExit() {
    calls::destroyAtlModule(*theWindowModule);
}

void destructor6b4e10() {
    calls::stringTidy(*emptyText, true, 0);
}

void doNothingAtExit() {}

void destructor6b5400() {
    calls::destroyRandom(*randomGenerator);
}

}  // namespace

void initializeAtlBaseModule() {
    calls::atlBaseModule(*theAtlModule);
    crt::atexit(destroyAtlBaseModule);
}

void initializeSlotGetProcessHeap() {
    Win32Heap& heap = *theStringHeap;
    heap.table = VirtualTable{0x9bb7c4};
    heap.handle = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(winCall(calls::getProcessHeap)));
    // The process heap belongs to the whole process, so the object must not claim it: ATL's heap
    // class destroys only a heap that it owns.
    heap.ownsHeap = false;
    crt::atexit(destroyAtlWin32Heap);
}

// The manager is handed the heap object, so initializeSlotGetProcessHeap has to come first. Exit
// functions run in reverse order of registration, which then takes the manager down before its
// heap.
void initializeAtlStringManager() {
    calls::stringManagerConstruct(*theStringManager, *theStringHeap);
    crt::atexit(destroyAtlStringManager);
}

void initializeAtlModule() {
    calls::initModule(*theWindowModule);
    crt::atexit(destroyAtlModuleAtExit);
}

void initializeEmptyText() {
    // The memory holds no string yet, so false keeps the call from releasing a buffer that was
    // never allocated; it only sets the empty state that the assignment below relies on.
    // destructor6b4e10 passes true, because by then there may be a buffer to free.
    calls::stringTidy(*emptyText, false, 0);
    const char* text = emptyTextSource.get();
    calls::stringAssignText(*emptyText, text, static_cast<uint32_t>(calls::strlen(text)));
    crt::atexit(destructor6b4e10);
}

void initializer6b2dd0() {
    crt::atexit(doNothingAtExit);
}

void initializeSlotGetTickCount() {
    *startTick = winCall(calls::getTickCount);
}

// Copies the start tick, so initializeSlotGetTickCount has to run first; otherwise the copy is of
// a tick that has not been taken.
void initializeLastIdleHousekeepingTime() {
    *lastIdleHousekeepingTime = *startTick;
}

// Unlike the other six send contexts, this one also takes a routing default, which is 4 with the
// settings from describeRuntimeStatics.
void initializeDouble0x9e6200() {
    statics::initializeContext<0x9e61f0>();
    lastSendContext->unreliableRouting = *statics::defaultUnreliableRouting;
}

void initializeTolvaKernelFunctions() {
    calls::loadKernelFunctions(*kernelFunctions);
}

// Only the clean-up is registered, because the list needs no construction: a null head is an empty
// list, for which destructor6b52c0 does nothing.
void initializer6b3a20() {
    crt::atexit(destructor6b52c0);
}

/// Each block leaves the list unlinked.
void destructor6b52c0() {
    while (blockList) {
        ListedBlock* block = blockList.get();
        // The head moves on before the block is freed, since the link lies in the block itself.
        // With two blocks the head goes from the first to the second and then to null, which ends
        // the loop.
        blockList.slot() = block->next;
        block->next = nullptr;
        calls::tolvaHeapFree(block);
    }
}

void initializer6b3c20() {
    calls::constructRandom(*randomGenerator);
    crt::atexit(destructor6b5400);
}

void initializer6b3ef0() {
    crt::atexit(destroyPointerToVtableTolvaISendDestC);
}

void destroyPointerToVtableTolvaISendDestC() {
    *clientSendDestination = clientSendDestinationTable;
}

void initializer6b4250() {
    crt::atexit(destroyPointerToVtableTolvaISendDestS);
}

void destroyPointerToVtableTolvaISendDestS() {
    *serverSendDestination = serverSendDestinationTable;
}

void initializer6b43d0() {
    crt::atexit(destroySlotVariantClear);
}

void destroySlotVariantClear() {
    // An HRESULT below zero is a failure; zero and the positive codes count as success and are
    // passed over.
    if (const HRESULT result = winCall(variantClear, missingArgument.get()); result < 0)
        calls::comIssueError(result);
}

void initializer6b3970() {
    calls::sharedInit(sharedSlot.slot(), nullptr);
    crt::atexit(destructor6b5230);
}

void destructor6b5230() {
    calls::sharedRelease(sharedSlot.slot());
}

void initializer6b3b30() {
    ClientFunction<0x5fe740, void()>{}();
    crt::atexit(destructor6b53a0);
}

void initializer6b3e30() {
    ClientFunction<0x61b480, void(void*)>{}(toPtr(0x9ebc58));
    crt::atexit(destructor6b5490);
}

void initializer6b4140() {
    statics::constructLibraryObject<0x63f700, 0x9f10a4, 0>();
    crt::atexit(destructor6b5600);
}

// The client computes these in extended precision and stores doubles.
void initializeDouble0x9ea5c0() {
    *offlineTimeout = static_cast<double>(2 * static_cast<long double>(*pingInterval) + *timeoutMargin);
}

// The margin is a factor here, not an addend: 3.1 times 3 gives about 9.3 seconds. Casting one
// operand makes the whole product long double, so it is rounded to double once, when it is stored.
void initializeDouble0x9ea5c8() {
    *pingTimeout = static_cast<double>(static_cast<long double>(*peerPingInterval) * *timeoutMargin);
}

// Reads offlineTimeout, so initializeDouble0x9ea5c0 has to run first. With an interval of 10 and a
// margin of 3 that one leaves 2 * 10 + 3 = 23, and this one 26.
void initializeDouble0x9ea5d0() {
    *dropTimeout = static_cast<double>(static_cast<long double>(*offlineTimeout) + *timeoutMargin);
}

// Takes 100 off a large packet size and never goes below 1300: a size of 1401 gives 1301, while
// 1400 and the initial 500 both give 1300.
void initializer6b4160() {
    *fragmentLength = *packetSize >= 1401 ? *packetSize - 100 : 1300;
}

// Needs the result of initializer6b4160: a fragment length of 1300 gives 1290 / 5 = 258. The floor
// of 10 matters only for lengths under 60, which that initializer does not produce.
void initializer6b4180() {
    *acksPerFrame = std::max((*fragmentLength - 10) / 5, 10);
}

// Integer division drops the remainder, so 10485760 / 1300 gives 8065. A fragment length still at
// zero would divide by zero, which is why initializer6b4160 has to come before this too.
void initializer6b41b0() {
    constexpr int32_t longestMessage = 0xa00000;
    *maxFragments = longestMessage / *fragmentLength;
}

void initializeEmptyTolvaString() {
    stringManagerHandle();
    // textGetBuffer works on an existing text, so the static is first pointed at the library's
    // empty one.
    discoveryRequest.slot() = emptyNarrowText.slot();
    fillText(discoveryRequest.slot(), discoveryRequestText.get());
    crt::atexit(destructor6b5420);
}

/// The client lets the wide strings' release (0x586de0) go at this narrow text, whose header is laid out
/// otherwise: that release would free a block that does not begin there. The narrow release frees it.
void destructor6b5420() {
    textRelease(discoveryRequest.slot());
}

void initializeEmptyTolvaStringcd0() {
    constexpr ClientFunction<0x5fdc00, void(void*, TolvaText, uint16_t)> constructAddress;
    stringManagerHandle();
    TolvaText host = emptyNarrowText.slot();
    fillText(host, discoveryHost.get());
    // The Host line of discoveryRequestText names the same host and port, so the three have to
    // change together.
    constructAddress(toPtr(discoveryAddress), host, 1900);
}

void initializeEmptyCString() {
    constexpr ClientFunction<0x5fdc70, void(void*, cstring, uint16_t)> constructAddress;
    stringManagerHandle();
    cstring host;
    reinterpret_cast<Ptr32<char16_t>&>(host) = emptyWideText.slot();
    fillText(host, reportServerHost.get());
    constructAddress(toPtr(reportServerAddress), std::move(host), 80);
}

// Gives starting contents only and runs no initializer. The timeouts, fragment sizes and send
// contexts are worked out from these settings, so the values have to be in place before the
// initializers run; a setting changed later does not reach results already stored.
void describeRuntimeStatics(ImageBuilder& image) {
    image.text(emptyTextSource);
    image.text(discoveryRequestText);
    image.text(discoveryHost);
    image.text(reportServerHost);
    image.set(clientSendDestination, clientSendDestinationTable);
    image.set(serverSendDestination, serverSendDestinationTable);
    image.set(statics::defaultForceRelayRatio, 0.1);
    image.set(statics::defaultMaxDirectBroadcast, INT32_MAX);
    image.set(statics::defaultUnreliableRouting, 4);
    image.set(pingInterval, 10);
    image.set(peerPingInterval, 3.1);
    image.set(timeoutMargin, 3);
    image.set(packetSize, 500);
}

}  // namespace vantorel
