// Remote method invocation. A family of RMIs is declared once, as `Rmi` constants; a proxy sends them and a
// stub hands them to its handlers.
#pragma once

#include "larkmoor/netlib/base/errors.h"
#include "larkmoor/netlib/base/locks.h"
#include "larkmoor/netlib/base/message.h"
#include "larkmoor/netlib/base/settings.h"

#include <functional>
#include <optional>

namespace vantorel::larkmoor::Tolva {

using RmiID = uint16_t;

/// One RMI with the types of its parameters: numbers, `String`, `ByteArray`, `Guid` or addresses.
template <class... Parameters>
struct Rmi {
    RmiID id;
    const char* name;
};

enum class Reliability { unreliable, reliable, neverEncrypted };

/// The order in which UDP packets leave. Applications choose from high, medium and low.
enum class MessagePriority : uint8_t { ring0, ring1, high, medium, low, holepunch };

/// How a call is to be sent or, in a handler, how it came.
struct RmiContext {
    Reliability m_reliability = Reliability::reliable;
    MessagePriority m_priority = MessagePriority::medium;
    /// When not 0, the call replaces an unsent unreliable one with the same number.
    int64_t m_uniqueID = 0;
    /// Seconds, carried into the send options as they stand; nothing on the way reads them.
    double m_timeValue = GetLibrarySettings().rmiContextTime;
    /// Peers beyond this many are reached through the server.
    int32_t m_maxDirectBroadcastCount = GetLibrarySettings().maxDirectBroadcastCount;
    /// A peer is reached through the server while (latency by way of the server / direct latency) is lower.
    double m_forceRelayThresholdRatio = 0;
    bool m_enableLoopback = true;
    /// A call to a relayed peer starts the search for a direct path.
    bool m_enableP2PJitTrigger = true;
    bool m_allowRelaySend = true;
    /// Leaves the call out of the UDP delivery counts.
    bool m_uncounted = false;
    uint8_t m_encryptMode = 0;
    uint8_t m_compressMode = 0;

    HostID m_sentFrom = noHost;
    bool m_relayed = false;
    uint32_t m_hostTag = 0;
    /// The message ended early, and the missing parameters have their defaults.
    bool m_truncated = false;
};

inline RmiContext LibraryContext(Reliability reliability, MessagePriority priority, uint8_t encryptMode) {
    return {.m_reliability = reliability,
            .m_priority = priority,
            .m_enableP2PJitTrigger = false,
            .m_uncounted = true,
            .m_encryptMode = encryptMode};
}

/// Built while the program starts, from the library's settings.
inline const RmiContext ReliableSend = LibraryContext(Reliability::reliable, MessagePriority::high, 0);
inline const RmiContext SecureReliableSend = LibraryContext(Reliability::reliable, MessagePriority::high, 1);
inline const RmiContext UnreliableSend = LibraryContext(Reliability::unreliable, MessagePriority::medium, 0);
inline const RmiContext SecureUnreliableSend =
    LibraryContext(Reliability::unreliable, MessagePriority::medium, 1);

/// Throws for an unreliable call at one of the library's own priorities.
void CheckPriority(const RmiContext& context);

struct MessageSummary {
    int32_t m_payloadLength;
    RmiID m_rmiID;
    const char* m_rmiName;
    uint8_t m_encryptMode;
};

struct RmiCallSummary {
    RmiID m_rmiID;
    const char* m_rmiName;
    HostID m_hostID;
    uint32_t m_hostTag;
    uint32_t m_elapsedMilliseconds;  ///< Known only after the call.
};

/// A handler sets these to steer the `FrameMove` that called it.
struct FrameMoveFlags {
    bool m_stopFrameMove = false;  ///< Return after this item.
    bool m_postponeThis = false;   ///< Deliver this item again in the next `FrameMove`.
};

class IRmiProxy;
class IRmiStub;
class CVizAgent;

/// What proxies and stubs are attached to. They must outlive it or be detached first.
class IRmiHost {
public:
    virtual ~IRmiHost() = default;

    /// Proxies come and go only while there is no connection. No two ranges of ids may touch.
    virtual void AttachProxy(IRmiProxy* proxy) = 0;
    virtual void AttachStub(IRmiStub* stub) = 0;
    virtual void DetachProxy(IRmiProxy* proxy) = 0;
    virtual void DetachStub(IRmiStub* stub) = 0;

    /// The pieces make one message, which begins with its type. False when the client has not joined or
    /// the message is too long.
    virtual bool Send(std::span<const HostID> remotes, const RmiContext& context,
                      const CSendFragRefs& message) = 0;
    virtual HostID GetLocalHostID() = 0;
    /// Hands the error to the application.
    virtual void ShowError(const ErrorInfoPtr& record) = 0;
    /// A handler declined the RMI that it was given. Nothing more is done about it.
    virtual void NotifyRmiNotImplemented(const char* /*name*/) {}
    /// A message that has been read must still have its bytes; one without any throws.
    virtual void PostCheckReadMessage(const CMessage& message, const char* /*name*/) {
        if (!message.HasBuffer())
            ThrowArrayPtrNull();
    }

    /// The hosts that the ids stand for, groups expanded, each once; 0 stands for those that are not known.
    virtual HostIDArray GetHostIDsOfSendDestinations(std::span<const HostID> remotes) = 0;
    /// The main lock, which all clients of the process share.
    virtual CriticalSection& GetCriticalSection() = 0;
    /// Lets a monitoring server watch this host. Later calls answer the same agent.
    virtual CVizAgent& CreateVizAgent(const String& serverAddress, uint16_t port, const String& login) = 0;
    /// These tell the monitoring agent, if there is one, of a sent and of a received RMI.
    virtual void VizNotify(std::span<const HostID> remotes, const MessageSummary& summary) = 0;
    /// `parameters` is empty unless the stub notifies its calls.
    virtual void VizLog(HostID sender, RmiID id, const char* name, const std::string& parameters) = 0;
};

/// The ids of a family lie strictly between its first and its last.
class RmiEndpoint {
public:
    RmiEndpoint(RmiID first, RmiID last) : m_first(first), m_last(last) {}
    RmiEndpoint(const RmiEndpoint&) = delete;
    RmiEndpoint& operator=(const RmiEndpoint&) = delete;

    RmiID GetFirstRmiID() const { return m_first; }
    RmiID GetLastRmiID() const { return m_last; }

    IRmiHost* m_core = nullptr;
    /// The library's own endpoints call no hooks and are not monitored.
    bool m_internalUse = false;

private:
    RmiID m_first;
    RmiID m_last;
};

class IRmiProxy : public RmiEndpoint {
public:
    /// `generatedFor` is the version of the generator that wrote the family's code.
    IRmiProxy(RmiID first, RmiID last, int32_t generatedFor = 1);
    virtual ~IRmiProxy();

    /// The version of the generator that this library's proxies go with.
    const int32_t m_generatorVersion = 1;

    template <class... Parameters>
    bool Call(const Rmi<Parameters...>& rmi, std::span<const HostID> remotes, const RmiContext& context,
              const std::type_identity_t<Parameters>&... arguments) {
        // Held from the first byte written to the send.
        std::optional<CriticalSectionLock> lock;
        if (m_core)
            lock.emplace(m_core->GetCriticalSection());
        CMessage message = BeginRmi(rmi.id);
        (message.Write(arguments), ...);
        return RmiSend(remotes, context, message, rmi.name, rmi.id);
    }
    template <class... Parameters>
    bool Call(const Rmi<Parameters...>& rmi, HostID remote, const RmiContext& context,
              const std::type_identity_t<Parameters>&... arguments) {
        return Call(rmi, std::span(&remote, 1), context, arguments...);
    }

    /// A message of the identifier, to which the parameters are added; its type goes before it at the send.
    static CMessage BeginRmi(RmiID id);
    bool RmiSend(std::span<const HostID> remotes, const RmiContext& context, const CMessage& message,
                 const char* name, RmiID id);

    virtual void NotifySendByProxy(HostID, const MessageSummary&, const RmiContext&) {}
    bool m_enableNotifySendByProxy = true;
};

template <class T>
std::string ParameterText(const T& value) {
    if constexpr (std::is_same_v<T, bool>)
        return value ? "true" : "false";
    else if constexpr (std::is_enum_v<T>)
        return std::to_string(static_cast<int64_t>(value));
    else if constexpr (std::is_arithmetic_v<T>)
        return std::to_string(value);
    else if constexpr (std::is_same_v<T, String>)
        return value.utf8();
    else if constexpr (std::is_same_v<T, ByteArray>)
        return "<ByteArray>";
    else if constexpr (std::is_same_v<T, Guid>)
        return GuidText(value);
    else
        return value.ToString();
}

class IRmiStub : public RmiEndpoint, public FrameMoveFlags {
public:
    using RmiEndpoint::RmiEndpoint;
    virtual ~IRmiStub();

    /// `handler` takes (HostID remote, const RmiContext&, parameters...); one that answers false has
    /// declined the call.
    template <class... Parameters, class Handler>
    void Handle(const Rmi<Parameters...>& rmi, Handler handler) {
        const auto invoke = [this, handler](CMessage& message, RmiContext& context, RmiCallSummary& call) {
            std::tuple<Parameters...> arguments;
            const auto readAndCall = [&](Parameters&... argument) {
                context.m_truncated = !(message.Read(argument) && ...);
                if (m_core)
                    m_core->PostCheckReadMessage(message, call.m_rmiName);
                if (!m_internalUse) {
                    std::string text;
                    if (m_enableNotifyCallFromStub) {
                        text = Joined({ParameterText(argument)...});
                        NotifyCallFromStub(call.m_rmiID, call.m_rmiName, text);
                    }
                    if (m_core)
                        m_core->VizLog(call.m_hostID, call.m_rmiID, call.m_rmiName, text);
                }
                const int64_t start = BeginCall(call);
                if constexpr (std::is_same_v<decltype(handler(call.m_hostID, context, argument...)), bool>) {
                    if (!handler(call.m_hostID, context, argument...) && m_core)
                        m_core->NotifyRmiNotImplemented(call.m_rmiName);
                } else {
                    handler(call.m_hostID, context, argument...);
                }
                EndCall(call, start);
            };
            std::apply(readAndCall, arguments);
        };
        m_handlers.push_back({rmi.id, rmi.name, invoke});
    }

    /// The message stands at the RMI's id. False, with nothing read, for an RMI of another family.
    virtual bool ProcessReceivedMessage(CReceivedMessage& received, uint32_t hostTag);

    virtual void NotifyCallFromStub(RmiID, const char* /*name*/, const std::string& /*parameters*/) {}
    virtual void BeforeRmiInvocation(const RmiCallSummary&) {}
    virtual void AfterRmiInvocation(const RmiCallSummary&) {}
    bool m_enableNotifyCallFromStub = false;
    bool m_enableStubProfiling = false;

private:
    struct HandlerEntry {
        RmiID id;
        const char* name;
        std::function<void(CMessage&, RmiContext&, RmiCallSummary&)> invoke;
    };

    static std::string Joined(std::initializer_list<std::string> texts);
    int64_t BeginCall(const RmiCallSummary& call);
    void EndCall(RmiCallSummary& call, int64_t start);

    std::vector<HandlerEntry> m_handlers;
};

}  // namespace vantorel::larkmoor::Tolva
