#pragma once

#include "os/bytes.h"
#include "os/sockets.h"

#include <list>
#include <map>
#include <random>

namespace vantorel::test {

/// Puts every UDP socket of the clients behind a router of its own, on a loopback address of its own. A
/// router lets in only what comes from an address that its socket has sent to, so peers must punch.
class NatProxy {
public:
    /// What befalls the datagrams between peers, by a seeded choice.
    struct Weather {
        double loss = 0;
        int64_t delayMilliseconds = 0;
        double reordering = 0;
        double duplicates = 0;
    };

    explicit NatProxy(os::Endpoint server);

    /// What clients must take for the server's address.
    os::Endpoint front() const { return front_.localEndpoint(); }
    void pump();

    Weather weather;
    /// Drops everything, also to and from the server.
    bool cut = false;

private:
    struct Router {
        os::Endpoint inside;
        os::Socket outside;
        os::Endpoint address = outside.localEndpoint();
        std::vector<os::Endpoint> holes;
    };

    struct Delayed {
        os::Socket* from;
        os::Endpoint to;
        Bytes bytes;
    };

    Router& routerOf(os::Endpoint inside);
    void passBetweenPeers(Router& from, Router& to, ByteSpan datagram);
    bool happens(double chance) { return std::bernoulli_distribution(chance)(random_); }

    os::Endpoint server_;
    os::Socket front_;
    std::list<Router> routers_;
    std::multimap<int64_t, Delayed> delayed_;  ///< By the time when they are due.
    std::mt19937 random_{20070204};
};

}  // namespace vantorel::test
