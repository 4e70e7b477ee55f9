#pragma once

#include "larkmoor/netlib/transport/completion_port.h"

#include <vector>

namespace vantorel::larkmoor::Tolva {

class CFastSocket;

class IFastSocketDelegate {
public:
    /// Its owners may hold a lock, whose destruction reports a misuse by throwing.
    virtual ~IFastSocketDelegate() noexcept(false) = default;
    virtual void OnSocketWarning(CFastSocket& socket, const std::string& text) = 0;
};

/// The pieces of one gathered send, in order.
class GatherBufferList {
public:
    /// Also gives back the heap storage of a long list.
    void Clear() { m_pieces.SetCount(0); }
    void Add(ByteSpan piece) { m_pieces.Add(piece); }
    std::span<const ByteSpan> GetPieces() const {
        return {m_pieces.data(), static_cast<size_t>(m_pieces.GetCount())};
    }
    int64_t GetTotalLength() const;

private:
    StackArray<ByteSpan> m_pieces;
};

/// What a socket carries.
enum class SocketKind : int32_t { stream = 0, datagram = 1, raw = 2 };

/// A socket for overlapped use: one outstanding receive and one outstanding send, whose ends the
/// completion port delivers to the completion context. Failures are told to the delegate as well as to the
/// caller. It can be opened again after it was closed.
class CFastSocket {
public:
    /// Throws when the system refuses the socket; a kind that is none of the three is reported as misuse
    /// and leaves the socket without a handle.
    CFastSocket(SocketKind kind, IFastSocketDelegate& delegate);
    ~CFastSocket();
    CFastSocket(const CFastSocket&) = delete;
    CFastSocket& operator=(const CFastSocket&) = delete;

    void SetCompletionContext(ICompletionContext& context);
    /// Whether failed system calls are told to the delegate; on at construction.
    bool GetWarningsEnabled() const { return m_warningsEnabled; }
    void SetWarningsEnabled(bool enabled) { m_warningsEnabled = enabled; }
    ICompletionContext* GetCompletionContext() const { return m_context; }

    /// A new socket in place of a closed one: a stream or a datagram socket. Throws as the constructor
    /// does, and throws `invalidArgument` for an open socket.
    void Recreate(bool stream);
    /// To any local address and a free port.
    bool Bind();
    /// To the dotted address, or any address when it is null or empty; port 0 takes any free port.
    bool Bind(const char* address, uint16_t port);
    bool Bind(const AddrPort& local);
    /// Connects a stream socket to the dotted address or, failing that, the first address of the name, which
    /// may wait for a name server. On a non-blocking socket a started attempt answers `wouldBlock`, which is
    /// not reported; `GetConnectResult` or `SocketSelectContext` follows it.
    os::SocketError Connect(const String& host, int32_t port);
    /// `wouldBlock` while the attempt goes on.
    os::SocketError GetConnectResult();
    /// Starts the socket's completions at the port; false when it refused the socket.
    bool Associate(CompletionPort& port);
    /// Once. Operations still issued end at the port as completions of their kind: the system's port aborts
    /// them, and on a polling port the socket posts them and leaves the walk. The socket stays known to the
    /// port until it is destroyed or made anew, so that those completions find its context.
    void CloseSocket();
    /// Also while the socket is being destroyed.
    bool IsClosed() const;

    /// 0 when the system took the mode, else -1. The overlapped operations never wait in either.
    int32_t SetBlockingMode(bool blocking) { return m_socket.socket().setBlocking(blocking); }
    void EnableNagleAlgorithm(bool enable) { m_socket.socket().setNoDelay(!enable); }
    /// The system's buffer sizes; false, with a warning, when the system refused.
    bool SetSendBufferSize(int bytes);
    bool SetRecvBufferSize(int bytes);
    /// Makes sends keep pace with the network instead of piling up in the system.
    void MinimiseSendBuffer() { m_socket.socket().minimiseSendBuffer(); }
    /// 0 when the socket told it, else why not; a failure is also a warning.
    os::SocketError GetTtl(int32_t* ttl);
    /// The same answers; the current TTL is read first, so a socket without one is left alone.
    os::SocketError SetTtl(int32_t ttl);
    /// False, with a warning, when the system refused.
    bool EnableBroadcastOption();
    AddrPort GetSockName() const;
    AddrPort GetPeerName() const;

    // An answer other than `none` means that nothing was issued and no completion follows.
    os::SocketError IssueRecv(int32_t length);
    os::SocketError IssueRecvFrom(int32_t length);
    os::SocketError IssueSend(ByteSpan bytes);
    /// The pieces are copied all the same: the packets that they point into may be freed before the send
    /// completes, for a closed socket's send ends unseen.
    os::SocketError IssueSend_NoCopy(const GatherBufferList& pieces);
    os::SocketError IssueSendTo(ByteSpan bytes, const AddrPort& receiver);
    /// A `ttl` of -1 keeps the socket's own; another one holds until `RestoreTtl`.
    os::SocketError IssueSendTo_NoCopy_TempTtl(const GatherBufferList& pieces, const AddrPort& receiver,
                                               int32_t ttl);
    void RestoreTtl();

    /// For a socket that joins no port: the ends of its operations are asked for with the completion queries.
    /// False when the socket is closed or in a port.
    bool UsePolling() { return m_socket.usePolling(); }
    /// The completion queries of a socket that polls: true, with the record's bytes, flags word and error
    /// (and, for the receive, the sender) filled, once the issued operation has ended, which is then no
    /// longer issued; false while none is issued or it still runs, and for a send that ended with 0 bytes and
    /// no flags. With `wait` they wait for the end of an issued operation.
    bool QuerySendCompletion(bool wait, CompletionRecord& record);
    bool QueryRecvCompletion(bool wait, CompletionRecord& record);

    bool IsRecvIssued() const { return m_recvIssued; }
    bool IsSendIssued() const { return m_sendIssued; }
    /// The bytes of the receive that finished with that count.
    ByteSpan GetRecvBufferData(int32_t bytes) const { return m_socket.received(bytes); }

private:
    friend class CompletionPort;
    friend class SocketSelectContext;

    bool IsValidSendDestination(const AddrPort& receiver);
    void WarnIfIssued(bool issued, const char* warning);
    os::SocketError ReportSocketError(os::SocketError error, const char* where);
    /// The completion port saw the operation end.
    void EndOperation(CompletionKind kind);
    /// A completion query's answer, or the end of an operation that the socket's close aborted.
    bool EndedOrAborted(bool ended, os::IoCompletion& completion) const;
    /// Takes the end of the operation that `issued` flags, as `finished` asks it of the socket, polling every
    /// millisecond while `wait` is set; the flag is cleared once it has ended.
    bool TakeCompletion(bool wait, bool& issued, bool (os::OverlappedSocket::*finished)(os::IoCompletion&),
                        os::IoCompletion& completion);

    IFastSocketDelegate& m_delegate;
    /// Guards the closed flag, the close and the recreation.
    mutable CriticalSection m_lock;
    bool m_closed = false;
    bool m_warningsEnabled = true;
    ICompletionContext* m_context = nullptr;
    os::OverlappedSocket m_socket;
    CompletionPort* m_port = nullptr;
    uint64_t m_portKey = 0;
    bool m_recvIssued = false;
    bool m_sendIssued = false;
    bool m_ttlChanged = false;
    /// What `RestoreTtl` sets back; -1 when none.
    int32_t m_savedTtl = -1;
};

/// An owner of a socket with overlapped operations: the TCP layer and the UDP sockets. It keeps its own
/// flags of an issued send and receive, which its completion handling clears; a closed socket's
/// completions reach it too, so that one kept among the closing sockets learns when it may go.
class IHasOverlappedIo {
public:
    virtual void Close() = 0;
    /// Also when there is no socket.
    virtual bool IsClosed() const = 0;
    bool HasIssuedIo() const { return m_sendIssued || m_recvIssued; }
    /// Open, or with a send or a receive still outstanding.
    bool HasOverlappedIo() const { return !IsClosed() || HasIssuedIo(); }

    bool m_sendIssued = false;
    bool m_recvIssued = false;

protected:
    ~IHasOverlappedIo() = default;
};

/// Waits for non-blocking connects: a socket whose connect has ended is in the write set when it connected
/// and in the exception set when it failed.
class SocketSelectContext {
public:
    /// As many as the system's select takes.
    static constexpr size_t setCapacity = 64;

    void Clear();
    void AddWriteSocket(CFastSocket& socket) { Add(m_writeSet, socket); }
    void AddExceptionSocket(CFastSocket& socket) { Add(m_exceptionSet, socket); }
    /// 0xFFFFFFFF waits without end. The sets then hold the sockets that are ready.
    void Wait(uint32_t milliseconds);
    /// False while the connect goes on; else true, with 0 when it connected and the system's error
    /// number when it failed.
    bool GetConnectResult(CFastSocket& socket, int32_t* error) const;

private:
    using Set = std::vector<CFastSocket*>;
    static void Add(Set& set, CFastSocket& socket);

    Set m_writeSet;
    Set m_exceptionSet;
    std::vector<std::pair<CFastSocket*, int32_t>> m_failures;
};

/// Binds a socket to the address and port, both in host order; false when the system refused.
bool BindSocket(os::Socket& socket, uint32_t address, uint16_t port);
/// Null means any address; a text that is no dotted address is refused, with the error `invalidArgument`.
bool BindSocketToAddressText(os::Socket& socket, const char* address, uint16_t port,
                             os::SocketError* error = nullptr);
/// The first address of the name in dotted form; empty when it cannot be resolved. May wait for a name
/// server.
std::string ResolveHostAddressText(const char* name);
/// Tells the error reporter of a socket whose close would wait for its unsent bytes.
void CheckLingerOnClose(const os::Socket& socket);

}  // namespace vantorel::larkmoor::Tolva
