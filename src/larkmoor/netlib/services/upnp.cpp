#include "larkmoor/netlib/services/upnp.h"

#include "larkmoor/netlib/base/settings.h"

#include <charconv>
#include <chrono>
#include <thread>
#include <utility>

namespace vantorel::larkmoor::Tolva {
namespace {

using os::SocketError;

/// Sent with its terminator, 98 bytes in all.
constexpr char searchRequest[] = "M-SEARCH * HTTP/1.1\r\nHost:239.255.255.250:1900\r\nST:upnp:rootdevice\r\n"
                                 "Man:\"ssdp:discover\"\r\nMX:3\r\n\r\n";
constexpr int32_t searchRepeats = 3;
constexpr int32_t answerLength = 8191;
/// After the third search.
constexpr double answerWindow = 3.0;
constexpr double discoveryLife = 600.0;
constexpr int32_t mostDevices = 20;
constexpr int32_t longestDescription = 32768;
constexpr size_t longestHost = 256;
constexpr size_t longestPath = 2048;
constexpr auto idlePollInterval = std::chrono::milliseconds(10);
/// What an operation of a socket closed under it ends with.
constexpr uint32_t operationAborted = 995;
constexpr size_t npos = std::string_view::npos;

/// What lies between the first `opening` and the first `closing`.
std::string_view Between(std::string_view text, std::string_view opening, std::string_view closing) {
    const size_t start = text.find(opening);
    const size_t end = text.find(closing);
    if (start == npos || end == npos || end < start + opening.size())
        return {};
    return text.substr(start + opening.size(), end - start - opening.size());
}

std::string_view UpToZero(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

}  // namespace

AddrPort SsdpSearchTarget() {
    return {"239.255.255.250", 1900};
}

std::optional<DescriptionUrl> FindDescriptionUrl(std::string_view answer) {
    const size_t start = answer.find("http");
    const size_t end = answer.find(".xml");
    if (start == npos || end == npos || end < start)
        return std::nullopt;
    std::string_view url = answer.substr(start, end + std::strlen(".xml") - start);
    // The URL goes into a request, which a blank or a line end would change.
    if (std::ranges::any_of(url, [](uint8_t letter) { return letter <= ' '; }))
        return std::nullopt;

    DescriptionUrl found;
    const size_t schemeEnd = url.find("://");
    found.scheme = url.substr(0, schemeEnd);
    if (found.scheme != "http")
        return std::nullopt;
    url.remove_prefix(schemeEnd + std::strlen("://"));
    const size_t pathStart = std::min(url.find_first_of("/?#"), url.size());
    std::string_view authority = url.substr(0, pathStart);
    url.remove_prefix(pathStart);

    if (const size_t at = authority.rfind('@'); at != npos) {
        const std::string_view login = authority.substr(0, at);
        found.user = login.substr(0, login.find(':'));
        if (const size_t colon = login.find(':'); colon != npos)
            found.password = login.substr(colon + 1);
        authority.remove_prefix(at + 1);
    }
    const size_t colon = authority.find(':');
    found.host = authority.substr(0, colon);
    if (colon != npos) {
        const std::string_view digits = authority.substr(colon + 1);
        const char* digitsEnd = digits.data() + digits.size();
        if (std::from_chars(digits.data(), digitsEnd, found.port) !=
                std::from_chars_result{digitsEnd, std::errc()} ||
            found.port == 0)
            return std::nullopt;
    }
    const size_t extraStart = std::min(url.find_first_of("?#"), url.size());
    found.path = url.substr(0, extraStart);
    found.extra = url.substr(extraStart);
    if (found.path.empty())
        found.path = "/";
    if (found.host.empty() || found.host.size() > longestHost || found.path.size() > longestPath)
        return std::nullopt;
    return found;
}

std::string RouterNameOf(std::string_view description) {
    const CodePage page = ansiCodePage();
    const std::string upper = toCodePage(page, upperCase(fromCodePage(page, description)));
    return std::string(Between(upper, "<FRIENDLYNAME>", "</FRIENDLYNAME>")) + "##" +
           std::string(Between(upper, "<MODELDESCRIPTION>", "</MODELDESCRIPTION>"));
}

CFastSocket& CUpnpSocketUser::MakeSocket(SocketKind kind) {
    m_socket.reset();
    m_socket = std::make_unique<CFastSocket>(kind, static_cast<IFastSocketDelegate&>(*this));
    m_socket->SetCompletionContext(*this);
    m_sendPending = m_recvPending = false;
    m_sendDone.reset();
    m_recvDone.reset();
    return *m_socket;
}

void CUpnpSocketUser::CloseSocket() {
    if (m_socket)
        m_socket->CloseSocket();
}

std::optional<CompletionRecord> CUpnpSocketUser::PollCompletion(CompletionKind kind) {
    const bool sending = kind == CompletionKind::send;
    bool& pending = sending ? m_sendPending : m_recvPending;
    std::optional<CompletionRecord>& done = sending ? m_sendDone : m_recvDone;
    if (!pending)
        return std::nullopt;
    // The port never delivers what a closed socket had issued.
    if (!done && (!m_socket || m_socket->IsClosed()))
        done = CompletionRecord{.error = operationAborted, .kind = kind};
    if (done)
        pending = false;
    return std::exchange(done, std::nullopt);
}

// The owner's lock is held across the issue, so no completion is looked at before the flag is set.
bool CUpnpSocketUser::Issued(CompletionKind kind, SocketError started) {
    bool& pending = kind == CompletionKind::send ? m_sendPending : m_recvPending;
    pending = started == SocketError::none;
    return pending;
}

void CUpnpSocketUser::OnCompletion(const CompletionRecord& record) {
    const CriticalSectionLock lock(m_owner.m_lock);
    if (record.kind == CompletionKind::send)
        m_sendDone = record;
    else if (record.kind == CompletionKind::receive)
        m_recvDone = record;
}

void CDiscoveringNatDevice::SetState(State state) {
    if (state <= m_state)
        return;
    m_state = state;
    m_frameCount = 0;
}

void CDiscoveringNatDevice::FrameMove() {
    const State before = m_state;
    switch (m_state) {
    case State::connecting: Connecting(); break;
    case State::sending: Sending(); break;
    case State::receiving: Receiving(); break;
    case State::reading: Reading(); break;
    case State::closing: Closing(); break;
    case State::done: break;
    }
    if (m_state == before)
        ++m_frameCount;
}

void CDiscoveringNatDevice::Connecting() {
    // The name is looked up aside, so that the worker never waits for it.
    if (m_frameCount == 0)
        m_lookup.emplace(m_url.host);
    if (!m_connectStarted) {
        if (!m_lookup->finished())
            return;
        if (!m_lookup->address())
            return SetState(State::reading);
        m_connectStarted = true;
        CFastSocket& socket = MakeSocket(SocketKind::stream);
        if (!socket.Bind())
            return SetState(State::reading);
        socket.SetBlockingMode(false);
        const SocketError started = socket.Connect(String(os::addressText(*m_lookup->address())), m_url.port);
        if (started != SocketError::none && started != SocketError::wouldBlock)
            return SetState(State::reading);
    }
    // A connection that fails is not tried again: failures are told at once here, and trying again would
    // knock at whatever host an answer names, every upkeep for the discovery's whole life.
    SocketSelectContext select;
    select.AddWriteSocket(*m_socket);
    select.AddExceptionSocket(*m_socket);
    select.Wait(0);
    int32_t error = 0;
    if (!select.GetConnectResult(*m_socket, &error))
        return;
    SetState(error == 0 && m_socket->Associate(m_owner.m_port) ? State::sending : State::reading);
}

void CDiscoveringNatDevice::Sending() {
    if (m_frameCount == 0) {
        m_socket->SetBlockingMode(true);
        m_requestText = format("GET %s HTTP/1.1\r\nHost: %s:%d\r\nConnection: Keep-Alive\r\n\r\n",
                               m_url.path.c_str(), m_url.host.c_str(), m_url.port);
        IssueSend();
        if (m_state != State::sending)
            return;
    }
    const auto done = PollCompletion(CompletionKind::send);
    if (!done)
        return;
    if (done->bytes <= 0)
        return SetState(State::reading);
    m_bytesSent += done->bytes;
    if (m_bytesSent >= static_cast<int32_t>(m_requestText.size()) + 1)
        return SetState(State::receiving);
    IssueSend();
}

void CDiscoveringNatDevice::IssueSend() {
    // The terminator goes too.
    const ByteSpan request{reinterpret_cast<const uint8_t*>(m_requestText.c_str()), m_requestText.size() + 1};
    if (!Issued(CompletionKind::send, m_socket->IssueSend(request.subspan(static_cast<size_t>(m_bytesSent)))))
        SetState(State::reading);
}

void CDiscoveringNatDevice::Receiving() {
    if (m_frameCount == 0) {
        IssueRecv();
        if (m_state != State::receiving)
            return;
    }
    const auto done = PollCompletion(CompletionKind::receive);
    if (!done)
        return;
    if (done->bytes > 0) {
        const ByteSpan received = m_socket->GetRecvBufferData(done->bytes);
        m_responseBytes.InsertRange(m_responseBytes.GetCount(), received);
        m_bytesReceived += done->bytes;
        if (m_bytesReceived < longestDescription)
            return IssueRecv();
    }
    SetState(State::reading);
}

void CDiscoveringNatDevice::IssueRecv() {
    if (!Issued(CompletionKind::receive, m_socket->IssueRecv(longestDescription - m_bytesReceived)))
        SetState(State::closing);
}

void CDiscoveringNatDevice::Reading() {
    if (!m_responseBytes.empty()) {
        const std::string name = RouterNameOf(UpToZero(asText(m_responseBytes)));
        if (name.size() >= 3)
            m_owner.AddName(String(name));
    }
    SetState(State::closing);
}

void CDiscoveringNatDevice::Closing() {
    if (m_frameCount == 0)
        CloseSocket();
    PollCompletion(CompletionKind::receive);
    PollCompletion(CompletionKind::send);
    if (!m_sendPending && !m_recvPending)
        SetState(State::done);
}

void CSsdpContext::FrameMove(double now) {
    switch (m_state) {
    case State::created: return OpenAndSearch();
    case State::searching: return ContinueSearching(now);
    case State::listening: return Listen(now);
    case State::finished: return;
    }
}

void CSsdpContext::PollCompletions() {
    PollCompletion(CompletionKind::send);
    PollCompletion(CompletionKind::receive);
}

void CSsdpContext::Fail() {
    DropSocket();
    m_state = State::finished;
}

void CSsdpContext::OpenAndSearch() {
    CFastSocket& socket = MakeSocket(SocketKind::datagram);
    const AddrPort local =
        m_localAddress.empty() ? AddrPort::FromNative({0, 0}) : AddrPort(m_localAddress, 0);
    if (!socket.EnableBroadcastOption() || !socket.Bind(local))
        return Fail();
    socket.SetBlockingMode(false);
    if (!socket.Associate(m_owner.m_port))
        return Fail();
    SendSearch();
}

void CSsdpContext::SendSearch() {
    const ByteSpan search = asBytes({searchRequest, sizeof searchRequest});
    if (!Issued(CompletionKind::send, m_socket->IssueSendTo(search, m_owner.m_searchTarget)))
        return Fail();
    m_state = State::searching;
}

void CSsdpContext::ContinueSearching(double now) {
    while (const auto done = PollCompletion(CompletionKind::send)) {
        if (done->error != 0 || done->bytes <= 0)
            return Fail();
        if (m_searchesSent++ == searchRepeats - 1) {
            if (m_thirdSearchTime == 0)
                m_thirdSearchTime = now;
            return StartListening();
        }
        SendSearch();
        if (m_state != State::searching)
            return;
    }
}

void CSsdpContext::StartListening() {
    if (!Issued(CompletionKind::receive, m_socket->IssueRecvFrom(answerLength)))
        return Fail();
    m_state = State::listening;
}

void CSsdpContext::Listen(double now) {
    while (const auto done = PollCompletion(CompletionKind::receive)) {
        if (done->error != 0 || done->bytes <= 0)
            return Fail();
        m_owner.OnAnswer(UpToZero(asText(m_socket->GetRecvBufferData(done->bytes))));
        // An answer that comes late still counts; only then is the window closed.
        if (now - m_thirdSearchTime > answerWindow)
            return Fail();
        StartListening();
        if (m_state != State::listening)
            return;
    }
}

CUpnp::CUpnp(CompletionPort& port, double now, const AddrPort& searchTarget)
    : m_port(port), m_searchTarget(searchTarget), m_creationTime(now) {}

CUpnp::~CUpnp() {
    const CriticalSectionLock lock(m_lock);
    m_devices.RemoveAll();
    m_names.RemoveAll();
    m_contexts.Clear();
}

void CUpnp::FrameMove(double now) {
    const CriticalSectionLock lock(m_lock);
    if (m_upkeepCount == 0)
        StartDiscovery();
    // It only has to tell the first upkeep from the others; counting on would overflow after 24 days and
    // start the search again.
    if (m_upkeepCount < INT32_MAX)
        ++m_upkeepCount;

    for (const auto& context : m_contexts)
        context->FrameMove(now);
    m_devices.RemoveIf([](const auto& device) {
        device->FrameMove();
        return device->GetState() == CDiscoveringNatDevice::State::done;
    });
    if (now - m_creationTime > discoveryLife)
        StopAll();
}

void CUpnp::StartDiscovery() {
    std::vector<std::string> addresses = GetLocalIPAddresses();
    if (addresses.empty())
        addresses.emplace_back();
    for (std::string& address : addresses)
        m_contexts.Add(std::make_unique<CSsdpContext>(*this, std::move(address)));
}

void CUpnp::IssueStop() {
    const CriticalSectionLock lock(m_lock);
    StopAll();
}

void CUpnp::StopAll() {
    for (const auto& context : m_contexts)
        context->CloseSocket();
    for (const auto& [host, device] : m_devices) {
        if (device->GetState() < CDiscoveringNatDevice::State::closing)
            device->SetState(CDiscoveringNatDevice::State::closing);
    }
}

bool CUpnp::IsIdle() const {
    const auto busy = [](const auto& user) { return user->IsBusy(); };
    return std::ranges::none_of(m_contexts, busy) &&
           std::ranges::none_of(m_devices, [&](const auto& entry) { return busy(entry.second); });
}

void CUpnp::WaitUntilIdle() {
    while (!ProcessStopFlag().load()) {
        {
            const CriticalSectionLock lock(m_lock);
            for (const auto& context : m_contexts)
                context->PollCompletions();
            if (IsIdle())
                return;
        }
        std::this_thread::sleep_for(idlePollInterval);
    }
}

bool CUpnp::NeedsUpkeep() {
    const CriticalSectionLock lock(m_lock);
    return m_upkeepCount == 0 || !m_devices.IsEmpty() || !IsIdle();
}

String CUpnp::GetNatDeviceName() {
    const CriticalSectionLock lock(m_lock);
    return m_names.IsEmpty() ? String() : m_names.begin()->first;
}

const CDiscoveringNatDevice* CUpnp::FindDevice(const std::string& host) {
    const CriticalSectionLock lock(m_lock);
    const auto* found = m_devices.Lookup(StringA(host));
    return found ? found->get() : nullptr;
}

void CUpnp::OnAnswer(std::string_view answer) {
    std::optional<DescriptionUrl> url = FindDescriptionUrl(answer);
    if (!url || m_devices.GetCount() >= mostDevices)
        return;
    const StringA host(url->host);
    if (!m_devices.Lookup(host))
        m_devices.Add(host, std::make_unique<CDiscoveringNatDevice>(*this, std::move(*url)));
}

}  // namespace vantorel::larkmoor::Tolva
