#include "larkmoor/netlib/rmi.h"

#include "os/clock.h"

namespace vantorel::larkmoor::Tolva {
void CheckPriority(const RmiContext& context) {
    if (context.m_reliability == Reliability::unreliable &&
        (context.m_priority < MessagePriority::high || context.m_priority > MessagePriority::low))
        throw Exception(u"RMI messaging cannot have Engine level priority!");
}

IRmiProxy::IRmiProxy(RmiID first, RmiID last, int32_t generatedFor) : RmiEndpoint(first, last) {
    if (m_generatorVersion != generatedFor)
        ShowUserMisuseError(
            u"TIDL compiler is incompatible to this version! Make sure that TIDL compiler is up to "
            "date, rebuild-all is sometimes recommended.");
}

IRmiProxy::~IRmiProxy() {
    if (!m_core)
        return;
    ShowUserMisuseError(
        u"RMI Proxy which is still in use by TolvaNet core cannot be destroyed! Destroy CNetClient "
        "or CNetServer instance first.");
    // Detached all the same: the core would otherwise send through a proxy that is gone.
    m_internalUse = true;  // Lets it go even during a connection.
    m_core->DetachProxy(this);
}

CMessage IRmiProxy::BeginRmi(RmiID id) {
    CMessage message;
    message.UseInternalBuffer();
    message.WriteUInt16(id);
    return message;
}

bool IRmiProxy::RmiSend(std::span<const HostID> remotes, const RmiContext& context, const CMessage& message,
                        const char* name, RmiID id) {
    if (!m_core) {
        ShowUserMisuseError(u"TolvaNet RMI Proxy is not attached yet!");
        return false;
    }
    CheckPriority(context);
    const CriticalSectionLock lock(m_core->GetCriticalSection());
    uint8_t headerBytes[128];
    CMessage header;
    header.UseExternalBuffer(headerBytes);
    header.WriteByte(static_cast<uint8_t>(wire::MessageType::rmi));
    CSendFragRefs pieces;
    pieces.Add(header);
    pieces.Add(message);
    const bool sent = m_core->Send(remotes, context, pieces);
    if (m_internalUse)
        return sent;

    const MessageSummary summary{pieces.GetTotalLength(), id, name, context.m_encryptMode};
    if (m_enableNotifySendByProxy) {
        for (const HostID remote : remotes)
            NotifySendByProxy(remote, summary, context);
    }
    m_core->VizNotify(remotes, summary);
    return sent;
}

IRmiStub::~IRmiStub() {
    if (!m_core)
        return;
    ShowUserMisuseError(
        u"RMI Stub which is still in use by TolvaNet core cannot be destroyed! Destroy CNetClient "
        "or CNetServer instance first.");
    // Detached all the same: the core would otherwise hand messages to a stub that is gone.
    m_core->DetachStub(this);
}

bool IRmiStub::ProcessReceivedMessage(CReceivedMessage& received, uint32_t hostTag) {
    CMessage& message = received.m_message;
    const int32_t start = message.GetReadOffset();
    int32_t id = 0;
    const bool read = message.ReadUInt16(id);
    const auto entry = std::ranges::find(m_handlers, static_cast<RmiID>(id), &HandlerEntry::id);
    if (!read || entry == m_handlers.end()) {
        message.SetReadOffset(start);
        return false;
    }

    RmiContext context{
        .m_sentFrom = received.m_remoteHostID, .m_relayed = received.m_relayed, .m_hostTag = hostTag};
    RmiCallSummary call{entry->id, entry->name, received.m_remoteHostID, hostTag, 0};
    entry->invoke(message, context, call);
    return true;
}

std::string IRmiStub::Joined(std::initializer_list<std::string> texts) {
    std::string joined;
    for (const std::string& text : texts)
        joined += (&text == texts.begin() ? "" : ", ") + text;
    return joined;
}

int64_t IRmiStub::BeginCall(const RmiCallSummary& call) {
    if (m_internalUse || !m_enableStubProfiling)
        return 0;
    BeforeRmiInvocation(call);
    return os::steadyMilliseconds();
}

void IRmiStub::EndCall(RmiCallSummary& call, int64_t start) {
    if (m_internalUse || !m_enableStubProfiling)
        return;
    call.m_elapsedMilliseconds = static_cast<uint32_t>(os::steadyMilliseconds() - start);
    AfterRmiInvocation(call);
}

}  // namespace vantorel::larkmoor::Tolva
