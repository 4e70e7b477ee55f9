#pragma once

#include "os/sockets.h"
#include "wire/messages.h"

#include <functional>

namespace vantorel::test {

/// Repeats `step` until it answers true; throws when that takes unreasonably long.
void repeatUntil(const std::function<bool()>& step);

/// A server whose every byte the test writes and reads itself. Its waits run `pumpClient`.
class ScriptedServer {
public:
    /// The host id that `welcome` gives out.
    static constexpr HostId clientHost = 7;

    explicit ScriptedServer(std::function<void()> pumpClient);

    uint16_t port() const { return listening_.localEndpoint().port; }
    void accept();
    /// Accepts, then plays the handshake up to the client's connect request, which it answers.
    Bytes greet();
    void welcome();

    void sendRaw(ByteSpan bytes);
    void sendMessage(ByteSpan message);
    /// Makes `member` known to the client as one of the group.
    void introduce(HostId group, HostId member);
    void close() { socket_.close(); }
    os::Socket& socket() { return socket_; }

    /// The next frame, marker and length included, that is no ping and no answer to `introduce`.
    Bytes nextFrame();
    Bytes nextMessage();
    void discardReceived();

    /// What `greet` announces.
    wire::ServerSettings settings;
    /// Sends every byte by itself, and lets the client run in between.
    bool trickle = false;
    /// Makes `nextFrame` skip nothing.
    bool keepRoutine = false;

private:
    std::function<void()> pumpClient_;
    os::Socket listening_;
    os::Socket socket_;
};

}  // namespace vantorel::test
