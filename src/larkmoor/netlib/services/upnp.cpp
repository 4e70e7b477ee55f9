#include "larkmoor/netlib/services/upnp.h"

#include "larkmoor/netlib/base/settings.h"

#include <utility>

namespace vantorel::larkmoor::Tolva {
namespace {

/// Sent with its terminator.
constexpr char searchRequest[] = "M-SEARCH * HTTP/1.1\r\nHost:239.255.255.250:1900\r\nST:upnp:rootdevice\r\n"
                                 "Man:\"ssdp:discover\"\r\nMX:3\r\n\r\n";
constexpr int searchRepeats = 3;
constexpr int32_t answerLength = 8191;
/// After the third search.
constexpr double answerWindow = 3.0;
constexpr double discoveryLife = 600.0;
constexpr int32_t mostDevices = 20;
constexpr size_t longestDescription = 32768;
constexpr size_t longestHost = 256;
constexpr size_t longestPath = 2048;
constexpr size_t npos = std::string_view::npos;

/// What lies between the first `opening` and the first `closing`.
std::string_view Between(std::string_view text, std::string_view opening, std::string_view closing) {
    const size_t start = text.find(opening);
    const size_t end = text.find(closing);
    if (start == npos || end == npos || end < start + opening.size())
        return {};
    return text.substr(start + opening.size(), end - start - opening.size());
}

}  // namespace

std::optional<DescriptionUrl> FindDescriptionUrl(std::string_view answer) {
    std::string_view url = Between(answer.substr(0, answer.find('\0')), "http", ".xml");
    // The URL goes into a request, which a blank or a line end would change.
    if (!url.starts_with("://") || std::ranges::any_of(url, [](uint8_t letter) { return letter <= ' '; }))
        return std::nullopt;
    url.remove_prefix(std::strlen("://"));
    const size_t slash = url.find('/');
    if (slash == npos)
        return std::nullopt;

    std::string_view authority = url.substr(0, slash);
    authority.remove_prefix(authority.rfind('@') + 1);
    const size_t colon = authority.find(':');
    const int32_t port = colon == npos ? 80 : leadingInt(authority.substr(colon + 1));
    DescriptionUrl found{std::string(authority.substr(0, colon)), static_cast<uint16_t>(port),
                         std::string(url.substr(slash)) + ".xml"};
    if (found.host.empty() || found.host.size() > longestHost || found.path.size() > longestPath ||
        port <= 0 || port > UINT16_MAX)
        return std::nullopt;
    return found;
}

std::string RouterNameOf(std::string description) {
    for (char& letter : description) {
        if (letter >= 'a' && letter <= 'z')
            letter += 'A' - 'a';
    }
    const std::string friendly(Between(description, "<FRIENDLYNAME>", "</FRIENDLYNAME>"));
    const std::string model(Between(description, "<MODELDESCRIPTION>", "</MODELDESCRIPTION>"));
    return friendly.empty() && model.empty() ? "" : friendly + "##" + model;
}

CDiscoveringNatDevice::CDiscoveringNatDevice(const DescriptionUrl& url, CompletionPort& port)
    : m_lookup(url.host), m_port(url.port), m_completionPort(port), m_socket(*this),
      m_request(format("GET %s HTTP/1.1\r\nHost: %s:%d\r\nConnection: Keep-Alive\r\n\r\n", url.path.c_str(),
                       url.host.c_str(), url.port) +
                '\0') {
    m_socket.SetCompletionContext(*this);
}

bool CDiscoveringNatDevice::FrameMove() {
    if (!m_finished && !m_connected)
        Connect();
    return m_finished;
}

void CDiscoveringNatDevice::Connect() {
    if (!m_lookup.finished())
        return;
    if (!m_lookup.address())
        return Finish();
    if (!std::exchange(m_connectStarted, true) &&
        m_socket.Connect(AddrPort::FromNative({*m_lookup.address(), m_port})) != os::SocketError::none)
        return Finish();
    const os::SocketError result = m_socket.GetConnectResult();
    if (result == os::SocketError::wouldBlock)
        return;
    if (result != os::SocketError::none || !m_socket.Associate(m_completionPort))
        return Finish();
    m_connected = true;
    IssueSend();
}

void CDiscoveringNatDevice::IssueSend() {
    if (m_socket.IssueSend(asBytes(m_request).subspan(m_sent)) != os::SocketError::none)
        Finish();
}

void CDiscoveringNatDevice::IssueRecv() {
    if (m_socket.IssueRecv(static_cast<int32_t>(longestDescription - m_response.size())) !=
        os::SocketError::none)
        Finish();
}

void CDiscoveringNatDevice::Finish() {
    m_finished = true;
    m_socket.CloseSocket();
}

void CDiscoveringNatDevice::OnCompletion(const CompletionRecord& record) {
    if (record.bytes <= 0)
        return Finish();
    if (record.kind == CompletionKind::send) {
        m_sent += static_cast<size_t>(record.bytes);
        return m_sent < m_request.size() ? IssueSend() : IssueRecv();
    }
    m_response += asText(m_socket.GetRecvBufferData(record.bytes));
    if (m_response.size() < longestDescription)
        return IssueRecv();
    Finish();
}

CSsdpContext::CSsdpContext(CUpnp& owner, CompletionPort& port, uint32_t localAddress, const AddrPort& target)
    : m_owner(owner), m_target(target), m_socket(*this) {
    m_socket.SetCompletionContext(*this);
    if (m_socket.Bind(AddrPort::FromNative({localAddress, 0})) && m_socket.EnableBroadcastOption() &&
        m_socket.Associate(port))
        SendSearch();
    else
        Finish();
}

void CSsdpContext::Close() {
    Finish();
}

void CSsdpContext::SendSearch() {
    if (m_socket.IssueSendTo(asBytes({searchRequest, sizeof searchRequest}), m_target) !=
        os::SocketError::none)
        Finish();
}

void CSsdpContext::StartListening() {
    if (m_state == State::searching)
        m_thirdSearchTime = Now();
    m_state = State::listening;
    if (m_socket.IssueRecvFrom(answerLength) != os::SocketError::none)
        Finish();
}

void CSsdpContext::Finish() {
    m_state = State::finished;
    m_socket.CloseSocket();
}

void CSsdpContext::OnCompletion(const CompletionRecord& record) {
    if (record.error != 0 || record.bytes <= 0)
        return Finish();
    if (record.kind == CompletionKind::send)
        return ++m_searchesSent < searchRepeats ? SendSearch() : StartListening();
    // An answer that comes late still counts; only then is the window closed.
    const std::string_view answer = asText(m_socket.GetRecvBufferData(record.bytes));
    m_owner.OnAnswer(answer.substr(0, answer.find('\0')));
    if (Now() - m_thirdSearchTime > answerWindow)
        return Finish();
    StartListening();
}

CUpnp::CUpnp(CompletionPort& port, double now) : m_port(port), m_creationTime(now) {
    const LibrarySettings& settings = GetLibrarySettings();
    const AddrPort target(settings.routerDiscoveryAddress, settings.routerDiscoveryPort);
    if (!target.IsUnicastEndpoint())
        return;
    std::vector<uint32_t> addresses = os::localAddresses();
    if (addresses.empty() || target.ToNative().address == os::loopbackAddress)
        addresses = {0};
    for (const uint32_t address : addresses)
        m_contexts.push_back(std::make_unique<CSsdpContext>(*this, port, address, target));
}

void CUpnp::FrameMove(double now) {
    if (now - m_creationTime > discoveryLife)
        IssueStop();
    std::erase_if(m_contexts,
                  [](const auto& context) { return context->GetState() == CSsdpContext::State::finished; });

    m_devices.RemoveIf([&](CDiscoveringNatDevice& device) {
        const bool finished = device.FrameMove();
        if (const std::string name = finished ? RouterNameOf(device.GetResponse()) : ""; !name.empty())
            m_names.Add(String(name), 0);
        return finished;
    });
}

void CUpnp::IssueStop() {
    for (const auto& context : m_contexts)
        context->Close();
    m_devices.RemoveAll();
}

void CUpnp::OnAnswer(std::string_view answer) {
    if (const auto url = FindDescriptionUrl(answer); url && m_devices.GetCount() < mostDevices)
        m_devices.Add(url->host, *url, m_port);
}

}  // namespace vantorel::larkmoor::Tolva
