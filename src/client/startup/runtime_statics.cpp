#include "client/startup/runtime_statics.h"

#include "client/host/calls.h"
#include "client/host/system.h"
#include "client/runtime/atl.h"
#include "client/runtime/exceptions.h"
#include "client/runtime/std_string.h"
#include "client/startup/window_module.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace vantorel {
namespace {

constexpr Import<0x6b6250, void*()> getProcessHeap;
constexpr Global<stdStringValue> emptyText{0x9ea0e0};
constexpr Global<uint32_t> startTick{0x9ea0dc};
constexpr Global<uint32_t> lastIdleHousekeepingTime{0x9ea128};
constexpr Global<Tolva::KernelFunctions> kernelFunctions{0x9ea4d4};
constexpr Global<Tolva::Random> randomGenerator{0x9eb148};
constexpr Global<Tolva::RmiContext> lastSendContext{0x9e61f0};
constexpr Global<double> defaultForceRelayRatio{0x9e6a80};
constexpr Global<uint32_t> defaultMaxDirectBroadcast{0x9e6a90};
constexpr Global<uint32_t> defaultUnreliableRouting{0x9e6a78};

struct ListedBlock {
    CLIENT_GAP(0, 12);
    Ptr32<ListedBlock> next;
};
constexpr Global<Ptr32<ListedBlock>> blockList{0x9ea58c};

constexpr Global<VirtualTable> clientSendDestination{0x9e7278};
constexpr Global<VirtualTable> serverSendDestination{0x9e7b34};
constexpr VirtualTable clientSendDestinationTable{0x6cb93c};
constexpr VirtualTable serverSendDestinationTable{0x9b5314};

/// Stands for an argument that was left out; it never owns anything.
struct Variant {
    uint16_t type;
    CLIENT_GAP(2, 16);
};
constexpr Global<Variant> missingArgument{0x9e7d40};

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
constexpr Global<TolvaText> discoveryRequest{0x9ebb38};
constexpr Address discoveryAddress = 0x9ebb3c;
constexpr Address reportServerAddress = 0x9ed050;

void fillText(TolvaText& text, std::string_view content) {
    const auto length = static_cast<int32_t>(content.size());
    std::ranges::copy(content, textGetBuffer(text, length));
    textReleaseBuffer(text, length);
}

void destroyAtlBaseModule() {
    atlBaseModuleDestroy(*theAtlModule);
}

void destroyAtlWin32Heap() {
    win32HeapDestroy(*theStringHeap);
}

void destroyAtlStringManager() {
    string_manager_destroy(*theStringManager);
}

void destroyAtlModuleAtExit() {
    destroyAtlModule(*theWindowModule);
}

}  // namespace

void initializeAtlBaseModule() {
    atlBaseModule(*theAtlModule);
    crt::atexit(destroyAtlBaseModule);
}

void initializeSlotGetProcessHeap() {
    *theStringHeap = {.handle = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(getProcessHeap()))};
    crt::atexit(destroyAtlWin32Heap);
}

void initializeAtlStringManager() {
    stringManagerConstruct(*theStringManager, *theStringHeap);
    crt::atexit(destroyAtlStringManager);
}

void initializeAtlModule() {
    initModule(*theWindowModule);
    crt::atexit(destroyAtlModuleAtExit);
}

void initializeEmptyText() {
    std::construct_at(emptyText.get());
    crt::atexit([] { emptyText->tidy(); });
}

void initializeSlotGetTickCount() {
    *startTick = GetTickCount();
}

void initializeLastIdleHousekeepingTime() {
    *lastIdleHousekeepingTime = *startTick;
}

void initializeTolvaKernelFunctions() {
    loadKernelFunctions(*kernelFunctions);
}

void initializeRandomGenerator() {
    constructRandom(*randomGenerator);
    crt::atexit([] { destroyRandom(*randomGenerator); });
}

void initializeSendContext(Tolva::RmiContext& context) {
    context.forceRelayRatio = *defaultForceRelayRatio;
    context.maxDirectBroadcast = *defaultMaxDirectBroadcast;
}

void initializeLastSendContext() {
    initializeSendContext(*lastSendContext);
    lastSendContext->unreliableRouting = *defaultUnreliableRouting;
}

/// Each block leaves the list unlinked.
void destroyBlockList() {
    while (blockList) {
        ListedBlock* block = std::exchange(blockList.slot(), blockList->next);
        block->next = nullptr;
        tolvaHeapFree(block);
    }
}

void destroyNothing() {}

void destroyPointerToVtableTolvaISendDestC() {
    *clientSendDestination = clientSendDestinationTable;
}

void destroyPointerToVtableTolvaISendDestS() {
    *serverSendDestination = serverSendDestinationTable;
}

void destroySlotVariantClear() {
    *missingArgument = {};
}

void initializeSharedSlot() {
    sharedInit(sharedSlot.slot(), nullptr);
    crt::atexit([] { sharedRelease(sharedSlot.slot()); });
}

void initializeOfflineTimeout() {
    *offlineTimeout = 2 * *pingInterval + *timeoutMargin;
}

void initializePingTimeout() {
    *pingTimeout = *peerPingInterval * *timeoutMargin;
}

void initializeDropTimeout() {
    *dropTimeout = *offlineTimeout + *timeoutMargin;
}

void initializeFragmentLength() {
    *fragmentLength = std::max(*packetSize - 100, 1300);
}

void initializeAcksPerFrame() {
    *acksPerFrame = std::max((*fragmentLength - 10) / 5, 10);
}

void initializeMaxFragments() {
    constexpr int32_t longestMessage = 10 << 20;
    *maxFragments = longestMessage / *fragmentLength;
}

void initializeEmptyTolvaString() {
    fillText(discoveryRequest.slot(),
             "M-SEARCH * HTTP/1.1\r\nHost:239.255.255.250:1900\r\nST:upnp:rootdevice\r\n"
             "Man:\"ssdp:discover\"\r\nMX:3\r\n\r\n");
    crt::atexit([] { textRelease(discoveryRequest.slot()); });
}

void initializeDiscoveryAddress() {
    constexpr ClientFunction<0x5fdc00, void(void*, TolvaText, uint16_t)> constructAddress;
    TolvaText host{};
    fillText(host, "239.255.255.250");
    constructAddress(toPtr(discoveryAddress), host, 1900);
}

void initializeEmptyCString() {
    constexpr ClientFunction<0x5fdc70, void(void*, cstring, uint16_t)> constructAddress;
    constructAddress(toPtr(reportServerAddress), u"127.0.0.1", 80);
}

void describeRuntimeStatics(ImageBuilder& image) {
    image.set(clientSendDestination, clientSendDestinationTable);
    image.set(serverSendDestination, serverSendDestinationTable);
    image.set(defaultForceRelayRatio, 0.1);
    image.set(defaultMaxDirectBroadcast, INT32_MAX);
    image.set(defaultUnreliableRouting, 4);
    image.set(pingInterval, 10);
    image.set(peerPingInterval, 3.1);
    image.set(timeoutMargin, 3);
    image.set(packetSize, 500);
}

}  // namespace vantorel
