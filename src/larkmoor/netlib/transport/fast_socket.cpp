/*
 * Opens, binds, connects and closes sockets, and issues their overlapped sends and receives with
 * one flag per direction for an operation under way. The flag is cleared by the Query methods when
 * the socket is asked directly, or by `EndOperation` when the completion comes through a
 * `CompletionPort`. Socket errors are returned to the caller, and most also reach the delegate as
 * warnings through `ReportSocketError`. Closing happens once, under the socket's lock, and then
 * tells a polling port about the operations it cut off. `SocketSelectContext` waits for the
 * connects of several sockets and sorts them into connected and failed.
 */
#include "larkmoor/netlib/transport/fast_socket.h"

#include "larkmoor/netlib/base/winsock.h"
#include "larkmoor/netlib/services/error_reporter.h"
#include "os/clock.h"

#include <algorithm>
#include <utility>

namespace vantorel::larkmoor::Tolva {
namespace {

using os::SocketError;

/// The library's sockets rest on its own start of the networking (`StartWinsock`), for version 2.0 alone:
/// where the system granted another, they are refused.
constexpr os::NetworkingStartBy libraryStart = os::NetworkingStartBy::caller;

/// Errors of a receive from that an earlier datagram left behind; the receive is issued again.
constexpr SocketError leftoverErrors[] = {SocketError::messageTooLong, SocketError(10052),
                                          SocketError::connectionReset};
// After this many leftover errors in a row, the last one is returned to the caller.
constexpr int mostReissues = 8;
/// What an operation ends with when its socket was closed under it.
constexpr uint32_t operationAborted = 995;

// Port 0 means that the system named no endpoint, as for a socket not yet bound or connected.
AddrPort KnownOrUnassigned(os::Endpoint endpoint) {
    return endpoint.port != 0 ? AddrPort::FromNative(endpoint) : AddrPort();
}

std::span<const std::span<const uint8_t>> PiecesOf(const GatherBufferList& pieces) {
    return pieces.GetPieces();
}

}  // namespace

int64_t GatherBufferList::GetTotalLength() const {
    int64_t total = 0;
    for (const ByteSpan piece : GetPieces())
        total += static_cast<int64_t>(piece.size());
    return total;
}

// Closing comes first because it may post completions to a polling port. `DissociateSocket` then
// discards them and takes the pointer out of the port's table, so that nothing there refers to a
// destroyed socket.
CFastSocket::~CFastSocket() {
    CloseSocket();
    if (m_port)
        m_port->DissociateSocket(*this);
}

// Can be set once only, and has to be set before the socket joins a port, as `AssociateSocket`
// throws without it.
void CFastSocket::SetCompletionContext(ICompletionContext& context) {
    if (m_context)
        throw Exception(u"이미 completion context가 세팅되어 있음!");
    m_context = &context;
}

CFastSocket::CFastSocket(SocketKind kind, IFastSocketDelegate& delegate) : m_delegate(delegate) {
    // Has to precede the opening, since `libraryStart` leaves the start of the networking to the
    // caller.
    StartWinsock();
    switch (kind) {
    case SocketKind::stream: m_socket.reset(os::Socket::openTcp(libraryStart)); break;
    case SocketKind::datagram: m_socket.reset(os::Socket::openUdp(libraryStart)); break;
    case SocketKind::raw: m_socket.reset(os::Socket::openRaw(libraryStart)); break;
    default: ShowUserMisuseError(u"Invalid Parameter in Socket ctor!"); return;
    }
    if (!m_socket.socket().isOpen())
        throw Exception(u"Socket 생성 실패: %d", static_cast<int>(os::lastSocketError()));
}

// Gives a closed socket a new TCP or UDP handle; an open one is refused as an invalid argument.
// The context stays, but the port has to be joined again.
void CFastSocket::Recreate(bool stream) {
    if (!IsClosed())
        ThrowInvalidArgument();
    // The old handle's completions that are still on their way are dropped: the new one starts with nothing
    // issued, and joins a port afresh.
    if (m_port)
        m_port->DissociateSocket(*this);
    // No completion can clear these any more, as the old key is gone from the port. Left set, they
    // would give a false duplicate warning at the next issue.
    m_recvIssued = m_sendIssued = false;
    // Taken only after `DissociateSocket` has left the main lock, so that the two are not nested
    // here.
    const CriticalSectionLock lock(m_lock);
    StartWinsock();
    m_socket.reset(stream ? os::Socket::openTcp(libraryStart) : os::Socket::openUdp(libraryStart));
    if (!m_socket.socket().isOpen())
        throw Exception(u"Socket 생성 실패: %d", static_cast<int>(os::lastSocketError()));
    // Set last: when the opening throws, the socket still counts as closed and `Recreate` can be
    // tried again.
    m_closed = false;
}

bool CFastSocket::IsClosed() const {
    // A socket whose lock is no longer valid counts as closed; `CloseSocket` likewise does nothing
    // for it.
    if (!m_lock.IsValid())
        return true;
    const CriticalSectionLock lock(m_lock);
    return m_closed;
}

bool CFastSocket::Bind() {
    return Bind(AddrPort::FromNative({}));
}

bool CFastSocket::Bind(const char* address, uint16_t port) {
    // Null or empty text binds to address 0, which means all local addresses. Other text must be a
    // dotted address, as no name is resolved here.
    const bool bound = address && *address ? BindSocketToAddressText(m_socket.socket(), address, port)
                                           : BindSocket(m_socket.socket(), 0, port);
    if (!bound)
        ReportSocketError(os::lastSocketError(), "Tolva::CFastSocket::Bind");
    return bound;
}

bool CFastSocket::Bind(const AddrPort& local) {
    const os::Endpoint native = local.ToNative();
    if (BindSocket(m_socket.socket(), native.address, native.port))
        return true;
    ReportSocketError(os::lastSocketError(), "Tolva::CFastSocket::Bind");
    return false;
}

SocketError CFastSocket::Connect(const String& host, int32_t port) {
    // Narrow texts of the library are UTF-8, the conversion code page of its strings.
    const std::string name = host.utf8();
    // Dotted text is tried first, so that it needs no name lookup, which can block.
    std::optional<uint32_t> address = os::parseDottedAddress(name);
    if (!address)
        address = os::resolveHost(name);
    if (!address)
        return ReportSocketError(SocketError::hostNotFound, "Tolva::CFastSocket::Connect");
    // A non-blocking connect normally answers `wouldBlock`, which is passed on without a warning;
    // `GetConnectResult` is then asked until it gives something else.
    return ReportSocketError(m_socket.socket().connectTo({*address, static_cast<uint16_t>(port)}),
                             "Tolva::CFastSocket::Connect");
}

SocketError CFastSocket::GetConnectResult() {
    switch (m_socket.socket().connectProgress()) {
    case os::Socket::Progress::pending: return SocketError::wouldBlock;
    case os::Socket::Progress::connected: return SocketError::none;
    default: return ReportSocketError(os::lastSocketError(), "Tolva::CFastSocket::Connect");
    }
}

bool CFastSocket::Associate(CompletionPort& port) {
    port.AssociateSocket(*this);
    // `AssociateSocket` only warns when the system refuses, so the outcome is read from the
    // socket.
    return m_socket.isAssociated();
}

void CFastSocket::CloseSocket() {
    if (!m_lock.LockIfValid())
        return;
    // Only the first caller finds false here. Later or concurrent calls neither close the handle
    // again nor post a second set of completions.
    const bool closing = !std::exchange(m_closed, true);
    if (closing) {
        // The linger option can be read only while the handle is open.
        if (m_socket.socket().isOpen())
            CheckLingerOnClose(m_socket.socket());
        m_socket.close();
        // The saved TTL belonged to the closed handle and must not be set on one made by
        // `Recreate`.
        m_ttlChanged = false;
        m_savedTtl = -1;
    }
    m_lock.Unlock();
    // The port is told after the socket's lock is left: its lock is the main lock, under which the worker
    // asks `IsClosed`, and a closing thread that waited for it while holding the socket's lock would hold the
    // worker for good.
    if (closing && m_port && m_port->IsPolling()) {
        // No system tells a polling port of the ends of these operations: the socket does.
        if (m_recvIssued)
            m_port->PostCompletion(*this, CompletionKind::receive);
        if (m_sendIssued)
            m_port->PostCompletion(*this, CompletionKind::send);
        // Only the walk is left. The key stays in the port's table, so that `AttachContext` can
        // still clear the flags and name the context for what was just posted.
        m_port->LeaveWalk(*this);
    }
}

bool CFastSocket::SetSendBufferSize(int bytes) {
    if (m_socket.socket().setSendBuffer(bytes))
        return true;
    ReportSocketError(os::lastSocketError(), "Tolva::CFastSocket::SetSendBufferSize");
    return false;
}

bool CFastSocket::SetRecvBufferSize(int bytes) {
    if (m_socket.socket().setReceiveBuffer(bytes))
        return true;
    ReportSocketError(os::lastSocketError(), "Tolva::CFastSocket::SetRecvBufferSize");
    return false;
}

bool CFastSocket::EnableBroadcastOption() {
    if (m_socket.socket().allowBroadcast())
        return true;
    ReportSocketError(os::lastSocketError(), "Tolva::CFastSocket::EnableBroadcastOption");
    return false;
}

AddrPort CFastSocket::GetSockName() const {
    return KnownOrUnassigned(m_socket.socket().localEndpoint());
}

AddrPort CFastSocket::GetPeerName() const {
    return KnownOrUnassigned(m_socket.socket().remoteEndpoint());
}

// Only warns: the caller goes on to issue the operation all the same.
void CFastSocket::WarnIfIssued(bool issued, const char* warning) {
    if (issued)
        m_delegate.OnSocketWarning(*this, warning);
}

SocketError CFastSocket::IssueRecv(int32_t length) {
    WarnIfIssued(m_recvIssued, "WARNING: IssueRecv is duplicated!");
    if (length <= 0)
        return SocketError::invalidArgument;
    m_recvIssued = true;
    const SocketError error = m_socket.issueReceive(static_cast<size_t>(length));
    // A refused receive brings no completion that could clear the flag, so it is cleared here.
    m_recvIssued = error == SocketError::none;
    return ReportSocketError(error, "Tolva::CFastSocket::IssueRecv");
}

SocketError CFastSocket::IssueRecvFrom(int32_t length) {
    WarnIfIssued(m_recvIssued, "WARNING: IssueRecvFrom is duplicated!");
    if (length <= 0)
        return SocketError::invalidArgument;
    SocketError error = SocketError::none;
    for (int tries = 0; tries < mostReissues; ++tries) {
        error = m_socket.issueReceiveFrom(static_cast<size_t>(length));
        // `none` is not among the leftover errors, so a success ends the loop just as any other
        // error does.
        if (std::ranges::find(leftoverErrors, error) == std::end(leftoverErrors))
            break;
    }
    m_recvIssued = error == SocketError::none;
    return ReportSocketError(error, "Tolva::CFastSocket::IssueRecvFrom");
}

SocketError CFastSocket::IssueSend(ByteSpan bytes) {
    WarnIfIssued(m_sendIssued, "WARNING: IssueSend is duplicated!");
    if (bytes.empty())
        return SocketError::invalidArgument;
    const ByteSpan pieces[] = {bytes};
    const SocketError error = m_socket.issueSend(pieces);
    m_sendIssued = error == SocketError::none;
    return ReportSocketError(error, "Tolva::CFastSocket::IssueSend");
}

SocketError CFastSocket::IssueSend_NoCopy(const GatherBufferList& pieces) {
    WarnIfIssued(m_sendIssued, "WARNING: IssueSend is duplicated!");
    if (pieces.GetTotalLength() <= 0)
        return SocketError::invalidArgument;
    const SocketError error = m_socket.issueSend(PiecesOf(pieces));
    m_sendIssued = error == SocketError::none;
    return ReportSocketError(error, "Tolva::CFastSocket::IssueSend_NoCopy");
}

SocketError CFastSocket::IssueSendTo(ByteSpan bytes, const AddrPort& receiver) {
    WarnIfIssued(m_sendIssued, "WARNING: IssueSendTo is duplicated!");
    if (bytes.empty())
        return SocketError::invalidArgument;
    // The check has already warned with its own text, so this error does not go through
    // `ReportSocketError` for a second one.
    if (!IsValidSendDestination(receiver))
        return SocketError::accessDenied;
    const ByteSpan pieces[] = {bytes};
    const SocketError error = m_socket.issueSendTo(pieces, receiver.ToNative());
    m_sendIssued = error == SocketError::none;
    return ReportSocketError(error, "Tolva::CFastSocket::IssueSendTo");
}

SocketError CFastSocket::IssueSendTo_NoCopy_TempTtl(const GatherBufferList& pieces, const AddrPort& receiver,
                                                    int32_t ttl) {
    WarnIfIssued(m_sendIssued, "WARNING: IssueSendTo is duplicated!");
    if (pieces.GetTotalLength() <= 0)
        return SocketError::invalidArgument;
    if (!IsValidSendDestination(receiver))
        return SocketError::accessDenied;
    int32_t oldTtl = -1;
    // A negative `ttl` keeps the current one. When the TTL cannot be read or set, the datagram
    // still goes out, with the usual TTL.
    if (ttl >= 0 && GetTtl(&oldTtl) == SocketError::none && SetTtl(ttl) == SocketError::none) {
        // Holds one value only, so `RestoreTtl` has to run before the next send of this kind.
        // Otherwise, with 64 changed to 3 and then to 5, the second call would save 3 as the old
        // value.
        m_savedTtl = oldTtl;
        m_ttlChanged = true;
    }
    const SocketError error = m_socket.issueSendTo(PiecesOf(pieces), receiver.ToNative());
    m_sendIssued = error == SocketError::none;
    // After a successful issue the changed TTL stays in force, since the send may still be under
    // way, until `RestoreTtl` is called. When the issue fails, it is put back at once.
    if (!m_sendIssued)
        RestoreTtl();
    return ReportSocketError(error, "Tolva::CFastSocket::IssueSendTo_NoCopy_TempTtl");
}

// On failure `*ttl` is left untouched and the delegate is warned.
SocketError CFastSocket::GetTtl(int32_t* ttl) {
    const std::optional<int> current = m_socket.socket().ttl();
    if (!current) {
        m_delegate.OnSocketWarning(*this, "This socket doesn't support TTL change!");
        return os::lastSocketError();
    }
    *ttl = *current;
    return SocketError::none;
}

SocketError CFastSocket::SetTtl(int32_t ttl) {
    int32_t current = -1;
    // The value read is not used: the read finds out whether the socket has a TTL at all, and
    // `GetTtl` has then given the warning.
    if (const SocketError error = GetTtl(&current); error != SocketError::none)
        return error;
    if (m_socket.socket().setTtl(ttl))
        return SocketError::none;
    m_delegate.OnSocketWarning(*this, "Cannot change TTL!");
    return os::lastSocketError();
}

void CFastSocket::RestoreTtl() {
    // The exchange lets this be called at any time: without a changed TTL, or a second time, it
    // does nothing. A failure to set the old value gives no warning.
    if (std::exchange(m_ttlChanged, false))
        m_socket.socket().setTtl(m_savedTtl);
}

// An operation that really finished keeps its own result even if the socket was closed since. Only
// an unfinished one on a closed socket is reported as aborted, with 0 bytes.
bool CFastSocket::EndedOrAborted(bool ended, os::IoCompletion& completion) const {
    // The close of a socket that joins no port ends its issued operations, which nobody else reports.
    if (ended || !IsClosed())
        return ended;
    completion = {.bytes = 0, .error = operationAborted};
    return true;
}

// Answers false at once when nothing was issued, so that waiting without an operation cannot hang.
// Otherwise `wait` asks about every millisecond without a time limit; a close from another thread
// ends it through `EndedOrAborted`. `issued` is the caller's flag itself, cleared once the end has
// been seen.
bool CFastSocket::TakeCompletion(bool wait, bool& issued,
                                 bool (os::OverlappedSocket::*finished)(os::IoCompletion&),
                                 os::IoCompletion& completion) {
    bool ended = issued && EndedOrAborted((m_socket.*finished)(completion), completion);
    for (; wait && issued && !ended; ended = EndedOrAborted((m_socket.*finished)(completion), completion))
        os::sleepMilliseconds(1);
    if (ended)
        issued = false;
    return ended;
}

bool CFastSocket::QuerySendCompletion(bool wait, CompletionRecord& record) {
    os::IoCompletion completion;
    if (!TakeCompletion(wait, m_sendIssued, &os::OverlappedSocket::finishedSend, completion))
        return false;
    record.bytes = completion.bytes;
    record.flags = completion.flags;
    record.error = completion.error;
    // An end without bytes, flags or error gives false, although the operation is over and its
    // flag cleared.
    return completion.bytes != 0 || completion.flags != 0 || completion.error != 0;
}

bool CFastSocket::QueryRecvCompletion(bool wait, CompletionRecord& record) {
    os::IoCompletion completion;
    if (!TakeCompletion(wait, m_recvIssued, &os::OverlappedSocket::finishedReceive, completion))
        return false;
    record.bytes = completion.bytes;
    record.flags = completion.flags;
    record.error = completion.error;
    record.from = KnownOrUnassigned(completion.from);
    // Unlike for a send, an end with 0 bytes and no error is reported, as this is how a stream
    // shows that the peer has closed it.
    return true;
}

// Called by `CompletionPort::AttachContext` under the port's lock. A custom completion changes
// neither flag.
void CFastSocket::EndOperation(CompletionKind kind) {
    if (kind == CompletionKind::receive)
        m_recvIssued = false;
    else if (kind == CompletionKind::send)
        m_sendIssued = false;
}

bool CFastSocket::IsValidSendDestination(const AddrPort& receiver) {
    const uint32_t address = receiver.ToNative().address;
    if (address == UINT32_MAX)
        m_delegate.OnSocketWarning(*this, "Sending to 255.255.255.255 is not permitted!");
    else if (!receiver.HasUsablePort())
        m_delegate.OnSocketWarning(*this, "Sending to prohibited port is not permitted!");
    else if (address == 0)
        m_delegate.OnSocketWarning(*this, "Sending to 0.0.0.0 is not permitted!");
    else
        return true;
    return false;
}

// Hands the error back unchanged, so that callers can report and return in one expression.
// `wouldBlock` is the ordinary answer of a non-blocking call and gives no warning.
// `m_warningsEnabled` silences only what passes through here, not the warnings sent straight to
// the delegate.
SocketError CFastSocket::ReportSocketError(SocketError error, const char* where) {
    if (error != SocketError::none && error != SocketError::wouldBlock && m_warningsEnabled)
        m_delegate.OnSocketWarning(*this, format("%s에서 실패: %d", where, static_cast<int>(error)));
    return error;
}

void SocketSelectContext::Clear() {
    m_writeSet.clear();
    m_exceptionSet.clear();
    m_failures.clear();
}

// A socket already in the set, or one beyond its capacity, is passed over without notice.
void SocketSelectContext::Add(Set& set, CFastSocket& socket) {
    if (set.size() < setCapacity && std::ranges::find(set, &socket) == set.end())
        set.push_back(&socket);
}

void SocketSelectContext::Wait(uint32_t milliseconds) {
    std::vector<os::SocketWait> waits;
    for (const Set* set : {&m_writeSet, &m_exceptionSet})
        for (CFastSocket* socket : *set)
            waits.push_back({&socket->m_socket.socket(), true});
    // UINT32_MAX becomes -1, no limit. Other values are capped to fit an int: 3000000000 waits
    // 2147483647 ms.
    const int limit = milliseconds == UINT32_MAX ? -1 : int(std::min<uint32_t>(milliseconds, INT32_MAX));
    os::waitForSockets(waits, limit);
    // A connect that succeeded stays in the write set, one that failed in the exception set.
    Set connected, failed;
    m_failures.clear();
    for (CFastSocket* socket : m_writeSet)
        if (socket->m_socket.socket().connectProgress() == os::Socket::Progress::connected)
            connected.push_back(socket);
    for (CFastSocket* socket : m_exceptionSet)
        if (socket->m_socket.socket().connectProgress() == os::Socket::Progress::failed) {
            failed.push_back(socket);
            // The error has to be read before the next socket is asked, which could overwrite it.
            m_failures.emplace_back(socket, static_cast<int32_t>(os::lastSocketError()));
        }
    // Sockets still connecting are now in neither set, so they have to be added again before
    // another wait.
    m_writeSet = std::move(connected);
    m_exceptionSet = std::move(failed);
}

// False means that the last wait settled nothing for this socket: it was still connecting or had
// not been added. `*error` is then left untouched.
bool SocketSelectContext::GetConnectResult(CFastSocket& socket, int32_t* error) const {
    if (std::ranges::find(m_writeSet, &socket) != m_writeSet.end()) {
        *error = 0;
        return true;
    }
    for (const auto& [failed, number] : m_failures)
        if (failed == &socket) {
            *error = number;
            return true;
        }
    return false;
}

bool BindSocket(os::Socket& socket, uint32_t address, uint16_t port) {
    return socket.bindTo({address, port});
}

bool BindSocketToAddressText(os::Socket& socket, const char* address, uint16_t port, SocketError* error) {
    // Null text keeps this 0 and so binds to all local addresses.
    std::optional<uint32_t> dotted = 0;
    if (address)
        dotted = os::parseDottedAddress(address);
    if (!dotted) {
        // `error` is written in this case alone; when the bind itself fails, the reason is left in
        // `os::lastSocketError`.
        if (error)
            *error = SocketError::invalidArgument;
        return false;
    }
    return BindSocket(socket, *dotted, port);
}

std::string ResolveHostAddressText(const char* name) {
    const std::optional<uint32_t> address = os::resolveHost(name);
    // Empty text tells that the name could not be resolved.
    return address ? os::addressText(*address) : std::string();
}

void CheckLingerOnClose(const os::Socket& socket) {
    // An option that cannot be read counts as not lingering. This only reports: `CloseSocket`
    // closes the socket all the same, and a lingering close could block there while the socket's
    // lock is held.
    if (socket.lingersOnClose().value_or(false))
        ReportError("FATAL: Socket which has behavior of some waits in closesocket() has been detected!");
}

}  // namespace vantorel::larkmoor::Tolva
