/*
 * Checks received UDP datagrams and yields packets, either straight from one datagram or put
 * together from fragments. `PushDatagram` hands each datagram to `Push`, which judges the header
 * and keeps a state per sender, and `AddFragment` fills the partial packet there. An outcome with
 * a fault text goes to the delegate, while an empty one without a fault is dropped silently or
 * means that more fragments are awaited. Partial packets live in records from a process-wide pool
 * under its own lock. `FrameMove` has to run regularly, since it drops the packets that were never
 * completed and the senders gone quiet.
 */
#include "larkmoor/netlib/transport/defrag_board.h"

#include "larkmoor/netlib/base/library_objects.h"

namespace vantorel::larkmoor::Tolva {
namespace {

// A 0 on either side means unknown and differs from nothing: 5 against 0 passes, 5 against 7 does
// not.
bool Differ(uint8_t stated, uint8_t expected) {
    return stated != 0 && expected != 0 && stated != expected;
}

// Widened before multiplying, so that a huge `fragmentID` from the wire cannot overflow before it
// is compared with the packet length.
int64_t OffsetOf(const UdpHeader& header) {
    return int64_t{header.fragmentID} * GetLibrarySettings().fragmentLength;
}

// Returns null for an acceptable header. The length limit also bounds the memory that
// `AddFragment` later reserves on the word of the sender. If fragments were 1000 bytes long, a
// packet of 2500 would admit the ids 0 to 2, while 3 would start at 3000, past its end.
const char* FaultOf(const UdpHeader& header, int32_t maxLength) {
    const bool lengthFits = header.packetLength > 0 && header.packetLength <= maxLength;
    switch (header.kind) {
    case UdpHeader::Kind::fragment:
        return lengthFits && header.fragmentID >= 0 && OffsetOf(header) < header.packetLength
                   ? nullptr
                   : "UDP frag length is wrong #1!";
    case UdpHeader::Kind::wholePacket: return lengthFits ? nullptr : "UDP full packet length is wrong!";
    }
    // Reached because `kind` comes from the wire and may hold a value that is no enumerator.
    return "Cannot identify UDP fragment nor full packet!";
}

/// Constant and trivially destroyed: the records are freed in their turn among the library's objects at
/// exit.
constinit PartialPacketRecord* theFreePartialPackets = nullptr;

CriticalSection& PartialPacketPoolLock() {
    return GetGuardLocks().partialPacketPool;
}

// A reused record still holds the state of its last packet, which the `DefraggingPacket`
// constructor resets. A new one is allocated after the lock is left.
PartialPacketRecord* TakePartialPacket() {
    {
        const CriticalSectionLock lock(PartialPacketPoolLock());
        if (PartialPacketRecord* record = theFreePartialPackets) {
            theFreePartialPackets = std::exchange(record->nextFree, nullptr);
            return record;
        }
    }
    return new PartialPacketRecord;
}

void GiveBackPartialPacket(PartialPacketRecord* record) {
    const CriticalSectionLock lock(PartialPacketPoolLock());
    record->nextFree = std::exchange(theFreePartialPackets, record);
}

}  // namespace

// Frees the list even when the pool's lock is no longer valid, then without locking.
void EmptyPartialPacketPool() {
    CriticalSection& pool = PartialPacketPoolLock();
    const bool locked = pool.LockIfValid();
    for (PartialPacketRecord* record = std::exchange(theFreePartialPackets, nullptr); record;)
        delete std::exchange(record, record->nextFree);
    if (locked)
        pool.Unlock();
}

CUdpPacketDefragBoard::DefraggingPacket::DefraggingPacket(int32_t length, double now)
    : m_record(TakePartialPacket()) {
    // The destructor does not run for an object whose constructor throws, so the record has to go
    // back to the pool here.
    try {
        // Rounds up to whole fragments: by 1000, a length of 2500 gives 3 and 2000 gives 2. The
        // length must be above 0, which `FaultOf` has checked.
        m_record->received.assign(static_cast<size_t>(length - 1) / GetLibrarySettings().fragmentLength + 1,
                                  false);
        m_record->bytes.SetCount(length);
    } catch (...) {
        GiveBackPartialPacket(m_record);
        throw;
    }
    m_record->receivedCount = 0;
    m_record->creationTime = now;
}

CUdpPacketDefragBoard::DefraggingPacket::~DefraggingPacket() {
    GiveBackPartialPacket(m_record);
}

ByteSpan CUdpPacketDefragBoard::PushDatagram(ByteSpan datagram, const AddrPort& sender) {
    const auto [packet, fault] = Push(datagram, sender);
    if (fault)
        m_delegate.OnBrokenPacket(sender, fault);
    return packet;
}

CUdpPacketDefragBoard::Outcome CUdpPacketDefragBoard::Push(ByteSpan datagram, const AddrPort& sender) {
    const double now = m_delegate.GetAbsoluteTime();
    ByteReader in(datagram);
    UdpHeader header;
    if (!in.read(header))
        return {.fault = "UDP frag header missing!"};
    if (const char* fault = FaultOf(header, m_delegate.GetMessageMaxLength()))
        return {.fault = fault};
    const FilterTag expected =
        MakeFilterTag(m_delegate.GetHostIDByUdpAddress(sender), m_delegate.GetLocalHostID());
    // Tested before `FindOrAdd`, so that datagrams meant for other hosts leave no sender state
    // behind.
    if (Differ(header.filter.sender, expected.sender) || Differ(header.filter.receiver, expected.receiver))
        return {};

    const ByteSpan payload = in.rest();
    const bool isFragment = header.kind == UdpHeader::Kind::fragment;
    // Each fragment but the last must be full: a packet of 2500 bytes in fragments of 1000 needs
    // payloads of 1000, 1000 and 500.
    if (isFragment && std::ssize(payload) != std::min<int64_t>(GetLibrarySettings().fragmentLength,
                                                               header.packetLength - OffsetOf(header)))
        return {.fault = "UDP frag length is wrong #2!"};

    DefragSenderState& state = m_senders.FindOrAdd(sender, m_heap);
    state.lastReceiveTime = now;
    // A fragment that is its whole packet skips reassembly, unless a partial packet already has
    // its id; then `AddFragment` compares the two lengths.
    if (isFragment &&
        (header.packetLength > GetLibrarySettings().fragmentLength || state.packets.Lookup(header.packetID)))
        return AddFragment(state, header, payload, now);
    if (!isFragment && payload.empty())
        return {};
    state.speed.Count(static_cast<double>(datagram.size()));
    // This view points into the caller's datagram, whereas a reassembled packet points into
    // `m_completed`.
    return {payload};
}

CUdpPacketDefragBoard::Outcome CUdpPacketDefragBoard::AddFragment(DefragSenderState& sender,
                                                                  const UdpHeader& header, ByteSpan payload,
                                                                  double now) {
    PartialPacketRecord& packet = *sender.packets.FindOrAdd(header.packetID, header.packetLength, now);
    // The id came before with another length. The partial packet is dropped with all its
    // fragments, so that the id can start afresh.
    if (packet.bytes.GetCount() != header.packetLength) {
        sender.packets.Remove(header.packetID);
        return {.fault = "UDP frag length is wrong #3 !"};
    }
    // This check and the next one bound the index and the copy below.
    if (static_cast<size_t>(header.fragmentID) >= packet.received.size())
        return {.fault = "UDP FragID is wrong!"};
    if (OffsetOf(header) + std::ssize(payload) > header.packetLength)
        return {.fault = "UDP Frag Payload Length is wrong!"};
    // `auto` holds a proxy of the bit here, so assigning to it writes into the vector.
    auto received = packet.received[static_cast<size_t>(header.fragmentID)];
    // A repeated fragment is neither copied nor counted; `receivedCount` has to equal the number
    // of set bits, or the packet would be handed out with gaps.
    if (received)
        return {};
    received = true;
    sender.speed.Count(static_cast<double>(sizeof header + payload.size()));
    std::ranges::copy(payload, packet.bytes.data() + OffsetOf(header));
    if (++packet.receivedCount < packet.received.size())
        return {};

    // The completed bytes stay here until the next datagram; the record takes the last ones' memory.
    std::swap(m_completed, packet.bytes);
    // `packet` must not be used after this: its record is back in the pool, where another board
    // may take it.
    sender.packets.Remove(header.packetID);
    return {ByteSpan(m_completed.data(), static_cast<size_t>(m_completed.GetCount()))};
}

void CUdpPacketDefragBoard::FrameMove(double now) {
    for (auto& [address, sender] : m_senders) {
        sender.speed.Update(now);
        // The age counts from the first fragment, so later ones do not prolong it. Partial packets
        // go before senders, so that a quiet sender emptied here can leave in the same call.
        sender.packets.RemoveIf([&](const DefraggingPacket& packet) {
            return now - packet->creationTime > GetLibrarySettings().partialPacketLife;
        });
    }
    m_senders.RemoveIf([&](const DefragSenderState& sender) {
        return sender.packets.IsEmpty() && now - sender.lastReceiveTime > StaleAfter();
    });
}

double CUdpPacketDefragBoard::GetReceiveSpeed(const AddrPort& sender) {
    const DefragSenderState* state = m_senders.Lookup(sender);
    return state ? state->speed.GetRate() : 0;
}

}  // namespace vantorel::larkmoor::Tolva
