#include "larkmoor/netlib/base/addresses.h"

#include "larkmoor/netlib/base/winsock.h"

#include <charconv>

namespace vantorel::larkmoor::Tolva {

AddrPort::AddrPort(std::string_view dotted, uint16_t portNumber) {
    port = portNumber;
    const auto parts = split(dotted, '.');
    std::array<uint8_t, 4> octets;
    if (parts.size() != octets.size())
        return;
    for (size_t i = 0; i < octets.size(); ++i) {
        const char* end = parts[i].data() + parts[i].size();
        if (std::from_chars(parts[i].data(), end, octets[i]) != std::from_chars_result{end, std::errc()})
            return;
    }
    address = octets;
}

AddrPort AddrPort::FromNative(os::Endpoint endpoint) {
    const auto octet = [&](int shift) { return static_cast<uint8_t>(endpoint.address >> shift); };
    return wire::AddrPort{{octet(24), octet(16), octet(8), octet(0)}, endpoint.port};
}

os::Endpoint AddrPort::ToNative() const {
    uint32_t number = 0;
    for (const uint8_t octet : address)
        number = number << 8 | octet;
    return {number, port};
}

std::vector<std::string> GetLocalIPAddresses() {
    StartWinsock();
    std::vector<std::string> addresses;
    for (const uint32_t address : os::localAddresses())
        addresses.push_back(os::addressText(address));
    return addresses;
}

std::string AddrPort::ToString() const {
    return format("%s:%d", IPToString().c_str(), port);
}

std::string AddrPort::IPToString() const {
    return os::addressText(ToNative().address);
}

bool AddrPort::HasUnicastAddress() const {
    const uint32_t number = ToNative().address;
    return number != 0 && number != UINT32_MAX;
}

bool AddrPort::IsSameLan(const AddrPort& other) const {
    return ToNative().address >> 8 == other.ToNative().address >> 8;
}

std::string GuidText(const Guid& guid) {
    const auto& [first, second, third, fourth] = guid.words;
    std::string text = format("%08x-%04x-%04x-", first, second & 0xffff, second >> 16);
    const uint64_t tail = uint64_t{fourth} << 32 | third;
    for (int i = 0; i < 8; ++i)
        text += format("%s%02x", i == 2 ? "-" : "", static_cast<uint8_t>(tail >> 8 * i));
    return text;
}

}  // namespace vantorel::larkmoor::Tolva
