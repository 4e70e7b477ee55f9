#include "os/sockets.h"

#include "os/back_end.h"

#include <atomic>
#include <thread>
#include <utility>

namespace vantorel::os {

SocketError lastSocketError() {
    const int code = system::lastSocketErrorCode();
    for (const auto& [known, error] : system::socketErrorCodes)
        if (known == code)
            return error;
    return SocketError::networkDown;
}

struct HostLookup::Outcome {
    std::optional<uint32_t> address;
    std::atomic<bool> finished = false;
};

HostLookup::HostLookup(const std::string& name) : outcome_(std::make_shared<Outcome>()) {
    outcome_->address = system::parseDotted(name);
    if (outcome_->address || name.empty()) {
        outcome_->finished = true;
        return;
    }
    std::thread([outcome = outcome_, name] {
        outcome->address = resolveHost(name);
        outcome->finished = true;
    }).detach();
}

std::optional<uint32_t> parseDottedAddress(const std::string& text) {
    return system::parseDotted(text);
}

bool HostLookup::finished() const {
    return outcome_->finished;
}

std::optional<uint32_t> HostLookup::address() const {
    return finished() ? outcome_->address : std::nullopt;
}

Socket::Socket(Socket&& other) noexcept : handle_(std::exchange(other.handle_, closedHandle)) {}

Socket& Socket::operator=(Socket&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, closedHandle);
    }
    return *this;
}

Socket::~Socket() {
    close();
}

void Socket::setNoDelay(bool on) {
    system::setSocketOption(*this, system::SocketOption::noDelay, on);
}

bool Socket::allowBroadcast() {
    return system::setSocketOption(*this, system::SocketOption::broadcast, 1);
}

bool Socket::setReceiveBuffer(int bytes) {
    return system::setSocketOption(*this, system::SocketOption::receiveBuffer, bytes);
}

bool Socket::setSendBuffer(int bytes) {
    return system::setSocketOption(*this, system::SocketOption::sendBuffer, bytes);
}

void Socket::minimiseSendBuffer() {
    system::setSocketOption(*this, system::SocketOption::sendBuffer, 0);
}

std::optional<int> Socket::ttl() const {
    return system::socketOption(*this, system::SocketOption::timeToLive);
}

std::optional<bool> Socket::lingersOnClose() const {
    return system::lingersOnClose(*this);
}

Endpoint Socket::localEndpoint() const {
    return system::endpointOf(*this, system::SocketEnd::local);
}

Endpoint Socket::remoteEndpoint() const {
    return system::endpointOf(*this, system::SocketEnd::remote);
}

}  // namespace vantorel::os
