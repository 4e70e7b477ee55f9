// The input is what a server sends to a client that has joined it and knows one peer.

#include "client/net/tolva_client.h"
#include "support/network.h"

using namespace vantorel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static net::TolvaClient client;
    static test::ScriptedServer server([] { client.frameMove(); });

    if (client.localHost() == noHost) {
        client.connect("127.0.0.1", server.port(), {}, {});
        server.greet();
        server.welcome();
        test::repeatUntil([] { return client.frameMove(), client.localHost() != noHost; });
    }
    server.introduce(20, 5);

    // As one message, and then as a stream of its own: a broken stream would end the connection.
    server.sendMessage({data, size});
    wire::FrameSplitter splitter;
    for (ByteReader input({data, size}); input.remaining() > 0;) {
        splitter.feed(input.take(std::min<size_t>(input.remaining(), 5)));
        while (const auto message = splitter.next(1024))
            server.sendMessage(*message);
    }

    client.frameMove();
    for (net::Work work; client.popWork(work);) {
    }
    server.discardReceived();
    return 0;
}
