#include "client/game/online/peer_table.h"

#include "client/host/game_folder.h"
#include "client/runtime/support.h"
#include "os/files.h"
#include "os/sockets.h"

#include <algorithm>
#include <bit>

namespace vantorel {

std::string hostText(const PeerAddress& address) {
    const auto bytes = std::bit_cast<std::array<uint8_t, 4>>(address.address);
    return format("%d.%d.%d.%d", bytes[0], bytes[1], bytes[2], bytes[3]);
}

uint16_t portOf(const PeerAddress& address) {
    const auto bytes = std::bit_cast<std::array<uint8_t, 2>>(address.port);
    return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
}

peerEndpoint* findEndpoint(CGameClient& game, uint32_t memberId) {
    peerEndpoint* found = std::ranges::find(game.endpoints, memberId, &peerEndpoint::memberId);
    return found == game.endpoints.end() ? nullptr : found;
}

void dumpMembers(const CGameClient& game, std::string_view path) {
    std::string states, addresses;
    for (int32_t slot = 0; slot < peerSlotCount; ++slot) {
        const peerSlot& peer = game.peers[slot];
        const std::string account = peer.account.utf8();
        states += format("Index[%d] ID[%s]  bFlag[%d]  bActive[%d] XConnect[%d]\n", slot, account.c_str(),
                         peer.relay, peer.active, game.crossConnect);
        addresses += format("Index[%d] ID[%s] IP[%s]  Port[%d] bFlag[%d] nCount[%d]\n", slot, account.c_str(),
                            hostText(peer.address).c_str(), portOf(peer.address), peer.relay, peer.count);
    }
    const std::string rule = std::string(51, '=') + '\n';
    writeGameFile(path, asBytes(os::textMode(states + rule + rule + rule + addresses)));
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
