// The dispatch of received RMIs to their handlers.
#include "client/net/stubs.h"

#include "client/host/log.h"
#include "client/host/patches.h"
#include "client/host/system.h"
#include "client/net/net_client.h"
#include "client/net/proxies.h"
#include "client/net/rmi_handler.h"
#include "client/net/stub_table.h"
#include "client/runtime/cstring.h"
#include "client/runtime/support_rows.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace vantorel {
namespace {

using net::IncomingRmi;
using net::StubClass;
using Tolva::IRmiStub;
using Host = HostSlots<Tolva::IRmiHost>;

/// What a profiling stub is told before and after each handler.
struct RmiCallSummary {
    // summaryOf fills these members by position, so a change of order here has to be made there as
    // well.
    uint32_t id;
    Ptr32<const char16_t> name;
    HostId sender;
    uint32_t hostTag;
    uint32_t milliseconds;
};
constexpr VirtualMethod<3, void(IRmiStub&, const RmiCallSummary&)> afterRmiInvocation;
constexpr VirtualMethod<4, void(IRmiStub&, const RmiCallSummary&)> beforeRmiInvocation;
constexpr VirtualMethod<0, void*(uint8_t&, uint32_t deleteFlags)> deleteConnection;

constexpr VirtualTable stubBaseTable{0x6cb780};
constexpr Address ignoreAfterCall = 0x510ee0;
constexpr Address ignoreBeforeCall = 0x510ef0;
constexpr ClientFunction<0x510f00, void(IRmiStub&, uint32_t, cstring, cstring)> notifyCall;

constexpr Import<0x6b61ec, uint32_t()> getTickCount;
constexpr ClientFunction<0x5f9a50, bool(Tolva::CMessage&, uint32_t&)> readRmiIdHandle;

/// The empty text that the call notices carry.
constexpr Global<const char16_t> emptyText{cstring::sharedEmpty};

// One flag for all the dispatchers. A static inside the dispatch template would exist once per
// stub class, and each class would then log its own notice.
bool dumpReported = false;

constexpr std::array allStubs{&net::gameStub, &net::messengerStub, &net::peerStub, &net::sessionStub,
                              &net::clanChatStub};

constexpr ClientFunction<0x416930, Address(cstring& string)> cstringRelease;

/// Nobody listens, so all there is to do is to let go of the two texts. Released, each is the shared empty
/// text, which its destructor leaves alone.
// NOLINTNEXTLINE(performance-unnecessary-value-param): the callee owns what it takes by value.
void dropStringArguments(IRmiStub&, uint32_t, cstring first, cstring second) {
    cstringRelease(first);
    cstringRelease(second);
}

// The time is 0 in the summary before the handler runs and the elapsed time in the one after it.
RmiCallSummary summaryOf(const net::Invocation& call, uint32_t milliseconds) {
    return {call.id, call.name, call.context.sender, call.context.hostTag, milliseconds};
}

/// The RMI of the class that the message begins with. When there is none, or a peer speaks for the
/// server, the read position goes back to the last whole byte before the id, for the next stub.
const IncomingRmi* readId(const StubClass& stubClass, Tolva::CReceivedMessage& received, uint32_t& id) {
    Tolva::CMessage& message = received.message;
    // Taken before the id is read, since reading moves the position that has to be restored when
    // the stub refuses the message.
    const int32_t startBit = message.readBit;
    const IncomingRmi* rmi = nullptr;
    // The index holds only what installStub let in. An id with a row but too many parameters is
    // therefore not found here, and the stub does not take the message.
    if (readRmiIdHandle(message, id))
        if (const auto found = stubClass.index->find(static_cast<uint16_t>(id));
            found != stubClass.index->end())
            rmi = found->second;
    if (rmi && (!stubClass.serverOnly || received.sender == serverHost))
        return rmi;
    // Integer division drops the bits within a byte: a start at bit 21 goes back to bit 16, a
    // start at bit 16 stays there.
    message.readBit = startBit / 8 * 8;
    return nullptr;
}

template <const StubClass& stubClass>
bool dispatch(IRmiStub& stub, Tolva::CReceivedMessage& received, uint32_t hostTag) {
    // The exchange runs only when this stub has the dump turned on, so a stub without it does not
    // use up the single notice.
    if (stub.dumpParameters && !std::exchange(dumpReported, true))
        log("%s: TolvaNet's parameter dump (stub+0xd) is on; not reproduced", stubClass.group);

    Tolva::CMessage& message = received.message;
    uint32_t id = 0;
    const IncomingRmi* rmi = readId(stubClass, received, id);
    if (!rmi)
        return false;

    Tolva::RmiContext context;
    // Clears the whole object before tolvaRmiContext works on it. The three assignments come after
    // that call, so that nothing it writes can replace them.
    std::memset(static_cast<void*>(&context), 0, sizeof context);
    client::tolvaRmiContext(context);
    context.relayed = received.relayed;
    context.sender = received.sender;
    context.hostTag = hostTag;
    // The invocation keeps its own copy of the context, so the context must be complete by now. It
    // refers to the stub and the message, which both outlive it. The names are indexed by the
    // row's offset from firstId, not by the id.
    net::Invocation call{stub, message, context, static_cast<uint16_t>(id), stubClass.names[rmi->index]};
    if (!rmi->receive(call))
        log("%s: %s from %u dropped: cut short or a bad array count", stubClass.group, rmi->name,
            received.sender);
    // True even when the arguments were refused: the id belonged to this stub, so the message
    // counts as taken.
    return true;
}

using Dispatcher = bool(IRmiStub&, Tolva::CReceivedMessage&, uint32_t hostTag);

// The stub class is fixed at compile time, because the dispatcher's signature has no parameter
// that could carry it.
bool dispatchGame(IRmiStub& stub, Tolva::CReceivedMessage& received, uint32_t hostTag) {
    return dispatch<net::gameStub>(stub, received, hostTag);
}
bool dispatchMessenger(IRmiStub& stub, Tolva::CReceivedMessage& received, uint32_t hostTag) {
    return dispatch<net::messengerStub>(stub, received, hostTag);
}
bool dispatchP2p(IRmiStub& stub, Tolva::CReceivedMessage& received, uint32_t hostTag) {
    return dispatch<net::peerStub>(stub, received, hostTag);
}
bool dispatchSession(IRmiStub& stub, Tolva::CReceivedMessage& received, uint32_t hostTag) {
    return dispatch<net::sessionStub>(stub, received, hostTag);
}
bool dispatchClanChat(IRmiStub& stub, Tolva::CReceivedMessage& received, uint32_t hostTag) {
    return dispatch<net::clanChatStub>(stub, received, hostTag);
}

// Fills the index before handing the dispatcher to replace, because dispatch finds its RMIs
// through that index alone. A row's id is firstId plus its index: with a firstId of 1000, index 3
// is RMI 1003. A row with exactly maxRmiArguments parameters is still accepted.
void installStub(const StubClass& stubClass, Dispatcher* dispatcher) {
    for (const IncomingRmi& rmi : stubClass.rmis) {
        const uint16_t id = static_cast<uint16_t>(stubClass.firstId + rmi.index);
        if (rmi.parameterCount > maxRmiArguments)
            log("%s: RMI %u has %zu parameters, more than %d: not handled", stubClass.group, id,
                rmi.parameterCount, static_cast<int>(maxRmiArguments));
        else
            (*stubClass.index)[id] = &rmi;
    }
    replace(stubClass.group, row(stubClass.dispatcher, "55 8bec 6aff", dispatcher, stubClass.group));
}

/// A stub's deleting destructor is that of the connection object around it.
template <size_t StubOffset>
void* deleteOwner(IRmiStub& stub, uint32_t deleteFlags) {
    // The stub lies StubOffset bytes into its connection, so stepping back that far gives the
    // connection's start, where its own virtual table is used. The offset is a template argument
    // because the slot's signature has no room for it.
    return deleteConnection(*(reinterpret_cast<uint8_t*>(&stub) - StubOffset), deleteFlags);
}

// Both the table slot in describeStub and the row in addStubBase get the address from here, so
// they agree. An offset of 8 gives 0x696028.
constexpr Address deleteOwnerAddress(size_t stubOffset) {
    return 0x696020 + static_cast<Address>(stubOffset);
}

// Assigning a fresh value also returns every member other than the table to its default, whatever
// the memory held before.
IRmiStub& constructBase(IRmiStub& stub) {
    return stub = {.table = stubBaseTable.address};
}

void describeStub(ImageBuilder& image, const StubClass& stub) {
    // The position in this list is the slot number: the dispatcher is slot 2, as
    // processReceivedMessage expects, and the after and before calls are 3 and 4. Reordering the
    // list would send virtual calls to the wrong function.
    std::vector<SlotTarget> slots{stub.lowerBound,
                                  stub.upperBound,
                                  stub.dispatcher,
                                  ignoreAfterCall,
                                  ignoreBeforeCall,
                                  notifyCall,
                                  deleteOwnerAddress(stub.stubOffset)};
    for (const IncomingRmi& rmi : stub.rmis) {
        // Pads the gaps between indices: with rows 0 and 2, the slot of index 1 gets withoutRmi.
        // The rows must ascend, because resizing to a smaller count would cut off handlers already
        // placed.
        slots.resize(rmiSlot::firstHandler + rmi.index, rmiSlot::withoutRmi);
        slots.emplace_back(rmi.handler);
    }
    image.virtualTable(stub.table, slots);
    stub.names.describe(image, stub.rmis);
}

}  // namespace

// A binary search, so the rows must be sorted by index. For an id in a gap it lands on the next
// row, which the equality test rejects. An id below firstId wraps to a huge unsigned number: 5
// with a firstId of 10 becomes 4294967291, past any real index.
const IncomingRmi* StubClass::find(uint32_t id) const {
    const auto found = std::ranges::lower_bound(rmis, id - firstId, {}, &IncomingRmi::index);
    return found != rmis.end() && found->index == id - firstId ? &*found : nullptr;
}

void net::Invocation::beforeHandler() {
    if (stub.host)
        Host::argumentsRead(*stub.host, message, name);
    // The host has already been told that the arguments were read; the flag silences only what
    // follows.
    if (stub.skipCallNotices)
        return;
    if (stub.host)
        Host::callNotice(*stub.host, context.sender, id, name, &*emptyText);
    if (stub.profiling) {
        beforeRmiInvocation(stub, summaryOf(*this, 0));
        // Read after the callback, so that the time the callback takes is not charged to the
        // handler.
        startedAt = getTickCount();
    }
}

void net::Invocation::afterHandler(bool handled) {
    if (!handled && stub.host)
        Host::rmiNotHandled(*stub.host, name);
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    if (stub.profiling)
        afterRmiInvocation(stub, summaryOf(*this, getTickCount() - startedAt));
}

// Searches the full tables rather than the install index, so it also finds rows that installStub
// left out. An id that no table knows throws instead of giving a row without an address.
Row rowOfHandler(uint16_t id, void* host, const char* name) {
    for (const StubClass* stub : allStubs)
        if (const IncomingRmi* rmi = stub->find(id))
            return {rmi->handler, rmi->handlerPrologue, host, name};
    throw std::logic_error(format("RMI %u is missing from the stub table", id));
}

void constructStub(GSCL::Stub& stub) {
    // The base constructor sets the base table, so the class's table has to be written after it.
    // The other overloads follow the same order.
    client::eventSinkInit(stub).table = net::gameStub.table.address;
}
void constructStub(SSCL::Stub& stub) {
    client::eventSinkInit(stub).table = net::sessionStub.table.address;
}
void constructStub(MSCL::Stub& stub) {
    client::eventSinkInit(stub).table = net::messengerStub.table.address;
}
void constructStub(CLPE::Stub& stub) {
    client::eventSinkInit(stub).table = net::peerStub.table.address;
}
void constructStub(CLPE2::Stub& stub) {
    client::eventSinkInit(stub).table = net::clanChatStub.table.address;
}

void eventSinkFree(IRmiStub& stub) {
    if (stub.host)
        tolvaError("an RMI stub is destroyed while it is attached");
    // From here on, virtual calls no longer reach the handlers of the stub's class.
    stub.table = stubBaseTable.address;
}

// The compiler cannot check these pairs, as all dispatchers have one type. A mismatched pair would
// build, yet look up ids in another class's index.
void installReStubs() {
    installStub(net::gameStub, dispatchGame);
    installStub(net::messengerStub, dispatchMessenger);
    installStub(net::peerStub, dispatchP2p);
    installStub(net::sessionStub, dispatchSession);
    installStub(net::clanChatStub, dispatchClanChat);
}

void addStubBase(Rows& rows) {
    // The two stubs follow the event base directly, one after the other. A StubClass whose
    // stubOffset is neither of these would have a destructor address in its table without a row
    // here.
    constexpr size_t firstStub = sizeof(Tolva::INetClientEvent);
    constexpr size_t secondStub = firstStub + sizeof(IRmiStub);
    addRows(rows, {
                      row(client::eventSinkInit, constructBase, "event_sink_init"),
                      row(0x5f6d90, eventSinkFree, "event_sink_free"),
                      row(deleteOwnerAddress(firstStub), deleteOwner<firstStub>, "delete_stub_owner"),
                      row(deleteOwnerAddress(secondStub), deleteOwner<secondStub>, "delete_stub_owner"),
                  });
}

void describeStubs(ImageBuilder& image) {
    for (const StubClass* stub : allStubs)
        describeStub(image, *stub);
    constexpr SlotTarget none = rmiSlot::withoutRmi;
    // The base has neither bounds nor a dispatcher, so slots 0 to 2 hold the placeholder. Slots 3
    // to 5 match those that describeStub gives each class.
    image.virtualTable(stubBaseTable, {none, none, none, ignoreAfterCall, ignoreBeforeCall, notifyCall});
}

namespace supportRows {

// Every table built here holds notifyCall's address in slot 5, so this one row serves all stub
// classes.
const Row dropStringArgumentsRow =
    row(notifyCall, "55 8b ec 6a ff", dropStringArguments, "drop_string_arguments");

}  // namespace supportRows

}  // namespace vantorel
