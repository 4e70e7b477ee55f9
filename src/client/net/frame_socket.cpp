#include "client/net/frame_socket.h"

namespace vantorel::net {
namespace {

using wire::ErrorType;

/// A remote that leaves this much unread has stopped reading.
constexpr size_t maxUnsentBytes = 4 << 20;

constexpr size_t readSize = 16 << 10;
/// Keeps a remote that never stops sending from holding up the caller.
constexpr int maxReadsPerCall = 64;

}  // namespace

void FrameSocket::queue(ByteSpan message) {
    if (unsent_.size() > maxUnsentBytes)
        error_ = ErrorType::sendQueueTooLong;
    if (error_ == ErrorType::ok)
        wire::appendFrame(unsent_, message);
}

void FrameSocket::flush() {
    if (unsent_.empty())
        return;
    const os::Transfer sent = socket_.send(unsent_);
    // A closed connection is reported by `receive`, after the remote's last words were read.
    const size_t done = sent.closed ? unsent_.size() : sent.bytes;
    unsent_.erase(unsent_.begin(), unsent_.begin() + static_cast<ptrdiff_t>(done));
}

bool FrameSocket::receive() {
    std::array<uint8_t, readSize> buffer;
    bool heard = false;
    for (int reads = 0; reads < maxReadsPerCall; ++reads) {
        const os::Transfer got = socket_.receive(buffer);
        if (got.closed)
            error_ = ErrorType::remoteDisconnected;
        if (got.bytes == 0)
            break;
        heard = true;
        splitter_.feed({buffer.data(), got.bytes});
        if (got.bytes < buffer.size())
            break;
    }
    return heard;
}

ErrorType FrameSocket::error() const {
    return splitter_.error() != ErrorType::ok ? splitter_.error() : error_;
}

}  // namespace vantorel::net
