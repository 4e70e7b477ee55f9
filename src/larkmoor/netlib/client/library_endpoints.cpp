// The library's own RMI endpoints. Their ids lie strictly between the first and the last of each family.
#include "larkmoor/netlib/client/worker.h"

namespace vantorel::larkmoor::Tolva {
namespace {

using wire::LibraryRmi;

struct Family {
    RmiID first;
    RmiID last;

    bool Serves(RmiID id) const { return id > first && id < last; }
};

constexpr Family toServer{64000, 64020};
constexpr Family fromServer{64500, 64520};
constexpr Family betweenPeers{65000, 65003};

/// The RMI's id when it is of the family; the reader moves past it only then.
std::optional<LibraryRmi> TakeId(ByteReader& in, Family family) {
    ByteReader at = in;
    const auto id = at.read<RmiID>();
    if (!at.ok() || !family.Serves(id))
        return std::nullopt;
    in = at;
    return LibraryRmi{id};
}

}  // namespace

CNetClientImpl::C2SProxy::C2SProxy() : IRmiProxy(toServer.first, toServer.last) {
    m_internalUse = true;
}

bool CNetClientImpl::C2SProxy::Send(ByteSpan rmi) {
    static constexpr HostID server = serverHost;
    CSendFragRefs pieces;
    pieces.Add(rmi);
    return m_core && m_core->Send({&server, 1}, ReliableSend, pieces);
}

CNetClientImpl::C2CProxy::C2CProxy() : IRmiProxy(betweenPeers.first, betweenPeers.last) {
    m_internalUse = true;
}

bool CNetClientImpl::C2CProxy::Send(HostID peer, const RmiContext& context, ByteSpan rmi) {
    CSendFragRefs pieces;
    pieces.Add(rmi);
    return m_core && m_core->Send({&peer, 1}, context, pieces);
}

CNetClientImpl::S2CStub::S2CStub(CNetClientImpl& owner)
    : IRmiStub(fromServer.first, fromServer.last), m_owner(owner) {
    m_internalUse = true;
}

bool CNetClientImpl::S2CStub::Process(ByteReader& in) {
    const CriticalSectionLock lock(m_owner.GetCriticalSection());
    if (!m_owner.m_worker)
        return false;
    const std::optional<LibraryRmi> id = TakeId(in, fromServer);
    if (id)
        m_owner.m_worker->ProcessServerRmi(*id, in);
    return id.has_value();
}

CNetClientImpl::C2CStub::C2CStub(CNetClientImpl& owner)
    : IRmiStub(betweenPeers.first, betweenPeers.last), m_owner(owner) {
    m_internalUse = true;
}

bool CNetClientImpl::C2CStub::Process(ByteReader& in, CRemotePeer_C& peer) {
    const CriticalSectionLock lock(m_owner.GetCriticalSection());
    if (!m_owner.m_worker)
        return false;
    const std::optional<LibraryRmi> id = TakeId(in, betweenPeers);
    if (id)
        m_owner.m_worker->ProcessPeerRmi(*id, in, peer);
    return id.has_value();
}

bool CNetClientImpl::NextEncryptCount(HostID host, uint16_t& count) {
    const CriticalSectionLock lock(GetCriticalSection());
    HostCipher* state = GetCryptSessionKey(host);
    if (state)
        count = state->m_encryptCount++;
    return state != nullptr;
}

bool CNetClientImpl::GetExpectedDecryptCount(HostID host, uint16_t& count) {
    const CriticalSectionLock lock(GetCriticalSection());
    const HostCipher* state = GetCryptSessionKey(host);
    if (state)
        count = state->m_decryptCount;
    return state != nullptr;
}

bool CNetClientImpl::IncreaseDecryptCount(HostID host) {
    const CriticalSectionLock lock(GetCriticalSection());
    HostCipher* state = GetCryptSessionKey(host);
    if (state)
        ++state->m_decryptCount;
    return state != nullptr;
}

}  // namespace vantorel::larkmoor::Tolva
