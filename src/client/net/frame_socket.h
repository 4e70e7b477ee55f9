#pragma once

#include <optional>
#include <vector>

#include "os/sockets.h"
#include "wire/frames.h"

namespace vantorel::net {

/// A TCP connection that carries whole messages and never blocks.
class FrameSocket {
public:
    FrameSocket() = default;
    explicit FrameSocket(os::Socket socket) : socket_(std::move(socket)) {}

    os::Socket& socket() { return socket_; }

    /// Adds a message to those that the next `flush` writes.
    void queue(ByteSpan message);
    /// Writes as much as the socket takes.
    void flush();
    bool hasUnsent() const { return !unsent_.empty(); }

    /// Reads what has arrived and answers whether there was anything.
    bool receive();
    /// The next message that was read; valid until the next `receive`.
    std::optional<ByteSpan> next(size_t maxLength) { return splitter_.next(maxLength); }

    /// Whether a message has begun to arrive and not yet ended.
    bool hasPartial() const { return splitter_.held() > 0; }

    /// Why the connection is over, or `ok`. Messages read before its end can still be taken.
    wire::ErrorType error() const;

private:
    os::Socket socket_;
    wire::FrameSplitter splitter_;
    Bytes unsent_;
    wire::ErrorType error_ = wire::ErrorType::ok;
};

}  // namespace vantorel::net
