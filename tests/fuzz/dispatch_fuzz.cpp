// Two bytes choose a stub and one of its RMIs; the rest are that RMI's arguments.

#include "client/net/stub_table.h"
#include "client/net/stubs.h"
#include "support/client.h"
#include "support/connection_rig.h"

using namespace vantorel;

namespace {

struct Target {
    Tolva::IRmiStub& stub;
    const net::StubClass& stubClass;
};

/// The readers are under test here, not the game's handlers.
Target deafened(Tolva::IRmiStub& stub, const net::StubClass& stubClass) {
    // One replacement that returns true goes into the first handler's slot, and its address is
    // then copied to the slot of each RMI in the class. The copy needs divert to have run, since
    // it takes handlers[0] as its source.
    constexpr VirtualMethod<rmiSlot::firstHandler, bool(Tolva::IRmiStub&)> firstHandler;
    test::divert(stub.table, firstHandler, [](auto&) { return true; });
    uint32_t* handlers = toPtr<uint32_t>(stub.table) + firstHandler.slot;
    for (const net::IncomingRmi& rmi : stubClass.rmis)
        handlers[rmi.index] = handlers[0];
    return {stub, stubClass};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    test::prepareClientOnce();
    // The rig and the table of targets are static, so the handlers are replaced on the first run
    // only.
    static test::ConnectionRig rig;
    static const Target targets[] = {
        deafened(rig.all.game.stub, net::gameStub),
        deafened(rig.all.game.peerStub, net::peerStub),
        deafened(rig.all.session.stub, net::sessionStub),
        deafened(rig.all.messenger.stub, net::messengerStub),
        deafened(rig.all.messenger.clanChatStub, net::clanChatStub),
    };

    ByteReader input({data, size});
    const Target& target = targets[input.read<uint8_t>() % std::size(targets)];
    // The remainder can be one more than the index of the last RMI listed, so an id just past it
    // is tried too. With a last index of 9, the ids run from firstId to firstId + 10.
    const auto id = static_cast<uint16_t>(target.stubClass.firstId +
                                          input.read<uint8_t>() % (target.stubClass.rmis.back().index + 2));
    Tolva::CReceivedMessage received{.message =
                                         Tolva::CMessage(ByteWriter().write(id).append(input.rest()).bytes()),
                                     .sender = serverHost};
    processReceivedMessage(target.stub, received, 0);
    return 0;
}
