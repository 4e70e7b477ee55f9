/*
 * Turns peer addresses into readable text, finds a peer's entry by member id, writes the peer
 * slots to a text file and works out this machine's own address. The socket functions are reached
 * through imports bound to fixed addresses. The dump relies on hostText and portOf for its second
 * section, while localAddress runs by itself: it starts and ends its use of Winsock within one
 * call and leaves the result in the client's localAddress.
 */
#include "client/game/online/peer_table.h"

#include "client/game/online/handlers/notices.h"
#include "client/host/calls.h"
#include "client/runtime/c_runtime.h"
#include "client/runtime/support.h"
#include "os/files.h"
#include "os/sockets.h"

#include <algorithm>
#include <bit>

namespace vantorel {

namespace {

constexpr Import<0x6b64e4, char*(uint32_t address)> inetNtoa;
constexpr Import<0x6b64e0, uint16_t(uint16_t value)> networkToHost;
constexpr Import<0x6b6504, int32_t(uint16_t version, uint8_t* data)> wsaStartup;
constexpr Import<0x6b64d4, int32_t()> wsaCleanup;
constexpr Import<0x6b647c, uintptr_t(int32_t family, int32_t type, int32_t protocol)> openSocket;
constexpr Import<0x6b6488, int32_t(uintptr_t socket, const PeerAddress* address, int32_t length)> bindSocket;
constexpr Import<0x6b64d0, int32_t(uintptr_t socket)> closeSocket;
constexpr Import<0x6b648c, int32_t(char* name, int32_t room)> hostName;

constexpr Import<0x6b64cc, os::HostEntry*(const char* name)> hostByName;

}  // namespace

std::string hostText(const PeerAddress& address) {
    const char* text = inetNtoa(address.address);
    // inet_ntoa's text lies in a buffer that Winsock reuses, so it is copied into a string at
    // once. Null becomes an empty text, because a std::string cannot be built from null.
    return text ? text : "";
}

uint16_t portOf(const PeerAddress& address) {
    // The port is held in network byte order: 8080 is 0x1F90, which a little-endian machine reads
    // from the field as 0x901F until it is swapped.
    return networkToHost(address.port);
}

peerEndpoint* findEndpoint(CGameClient& game, uint32_t memberId) {
    // The first match wins. The pointer leads into the table itself, so a change made through it
    // changes game.endpoints.
    peerEndpoint* found = std::ranges::find(game.endpoints, memberId, &peerEndpoint::memberId);
    return found == game.endpoints.end() ? nullptr : found;
}

/// The account goes in the client's code page: its wide text through "%s" would print only its first letter.
void dumpMembers(const CGameClient& game, const char* path) {
    crt::File* file = crt::fopen(path, "wt+");
    if (!file)
        return;
    // Both passes below print the accounts, so they are converted once and kept here while their
    // c_str() pointers are in use.
    std::array<std::string, peerSlotCount> accounts;
    for (int32_t slot = 0; slot < peerSlotCount; ++slot)
        accounts[slot] = narrowText(game.peers[slot].account);
    for (int32_t slot = 0; slot < peerSlotCount; ++slot) {
        const peerSlot& peer = game.peers[slot];
        formattedCall(crt::fprintf, file, "Index[%d] ID[%s]  bFlag[%d]  bActive[%d] XConnect[%d]\n", slot,
                      accounts[slot].c_str(), peer.relay, static_cast<int32_t>(peer.active),
                      static_cast<int32_t>(game.crossConnect));
    }
    for (int32_t rule = 0; rule < 3; ++rule)
        formattedCall(crt::fprintf, file, "%s", "===================================================\n");
    for (int32_t slot = 0; slot < peerSlotCount; ++slot) {
        const peerSlot& peer = game.peers[slot];
        formattedCall(crt::fprintf, file, "Index[%d] ID[%s] IP[%s]  Port[%d] bFlag[%d] nCount[%d]\n", slot,
                      accounts[slot].c_str(), hostText(peer.address).c_str(),
                      static_cast<int32_t>(portOf(peer.address)), peer.relay, peer.count);
    }
    crt::fclose(file);
}

void localAddress(GameClient& client) {
    constexpr uint16_t winsockVersion = 0x202;
    constexpr int32_t internetFamily = 2, streamType = 1;
    constexpr uintptr_t invalidSocket = ~uintptr_t{0};
    alignas(8) std::array<uint8_t, 512> startData{};
    // A failed startup must not be matched by a cleanup, hence the early return; the later paths
    // all run down to wsaCleanup.
    if (wsaStartup(winsockVersion, startData.data()) != 0) {
        crt::printf("winsock init false\n");
        return;
    }
    const uintptr_t socket = openSocket(internetFamily, streamType, 0);
    const PeerAddress any{.family = PeerAddress::internetFamily};
    if (socket == invalidSocket) {
        crt::printf("socket init false\n");
    } else if (bindSocket(socket, &any, sizeof any) != 0) {
        crt::printf("binding false \n");
    } else {
        std::array<char, 255> name{};
        hostName(name.data(), static_cast<int32_t>(name.size()));
        if (const os::HostEntry* host = hostByName(name.data())) {
            // The host entry belongs to Winsock, so its first address is copied out before the
            // cleanup. It is already in network order and needs no swap.
            std::memcpy(&client.localAddress.address, host->addresses[0],
                        static_cast<uint16_t>(host->length));
            client.localAddress.port = 0;
            client.localAddress.family = PeerAddress::internetFamily;
        }
    }
    if (socket != invalidSocket)
        closeSocket(socket);
    wsaCleanup();
}

}  // namespace vantorel
