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

}  // namespace

std::string hostText(const PeerAddress& address) {
    const char* text = inetNtoa(address.address);
    return text ? text : "";
}

uint16_t portOf(const PeerAddress& address) {
    return networkToHost(address.port);
}

peerEndpoint* findEndpoint(CGameClient& game, uint32_t memberId) {
    peerEndpoint* found = std::ranges::find(game.endpoints, memberId, &peerEndpoint::memberId);
    return found == game.endpoints.end() ? nullptr : found;
}

/// The account goes in the client's code page: its wide text through "%s" would print only its first letter.
void dumpMembers(const CGameClient& game, const char* path) {
    crt::File* file = crt::fopen(path, "wt+");
    if (!file)
        return;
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
    const os::NetworkingStart networking;
    if (!networking.started()) {
        consolePrint("winsock init false\n");
        return;
    }
    os::Socket socket = os::Socket::openTcp();
    if (!socket.isOpen()) {
        consolePrint("socket init false\n");
    } else if (!socket.bindTo({})) {
        consolePrint("binding false \n");
    } else if (const std::optional<uint32_t> address = os::resolveHost(os::hostName())) {
        const auto byte = [&](int shift) { return static_cast<uint8_t>(*address >> shift); };
        client.localAddress.address =
            std::bit_cast<uint32_t>(std::array{byte(24), byte(16), byte(8), byte(0)});
        client.localAddress.port = 0;
        client.localAddress.family = PeerAddress::internetFamily;
    }
}

}  // namespace vantorel
