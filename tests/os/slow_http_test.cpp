#include "os/clock.h"
#include "os/http.h"
#include "os/sockets.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace vantorel::os {
namespace {

/// Answers one request with a body of `length` bytes, `pause` between its bytes.
class DrippingServer {
public:
    DrippingServer(size_t length, std::chrono::milliseconds pause)
        : listening_(Socket::listenTcp({loopbackAddress, 0})),
          serving_([this, length, pause](std::stop_token stop) { serve(stop, length, pause); }) {}

    std::string url() const {
        return "http://127.0.0.1:" + std::to_string(listening_.localEndpoint().port) + "/";
    }
    size_t sent() const { return sent_; }

private:
    void serve(const std::stop_token& stop, size_t length, std::chrono::milliseconds pause) {
        Socket peer;
        const SocketWait waitForPeer[] = {{&listening_}};
        while (!stop.stop_requested() && !peer.isOpen())
            if (waitForSockets(waitForPeer, 50))
                peer = listening_.accept();
        std::string asked;
        uint8_t bytes[1024];
        const SocketWait waitForRequest[] = {{&peer}};
        while (!stop.stop_requested() && asked.find("\r\n\r\n") == std::string::npos) {
            if (!waitForSockets(waitForRequest, 50))
                continue;
            const Transfer got = peer.receive(bytes);
            if (got.closed)
                return;
            asked.append(reinterpret_cast<const char*>(bytes), got.bytes);
        }
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
        peer.send({reinterpret_cast<const uint8_t*>(head.data()), head.size()});
        const uint8_t one[] = {'x'};
        while (!stop.stop_requested() && sent_ < length) {
            const Transfer put = peer.send(one);
            if (put.closed)
                return;
            sent_ += put.bytes;
            std::this_thread::sleep_for(pause);
        }
        while (!stop.stop_requested())  // Until the client has read it all.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    Socket listening_;
    std::atomic<size_t> sent_ = 0;
    std::jthread serving_;
};

TEST(SlowHttp, ADrippedAnswerFailsOnceItHasBeenTooSlowForTooLong) {
    const DrippingServer server(600, std::chrono::milliseconds(100));
    const HttpResponse response = fetch({.url = server.url(), .agent = "racer", .slowSeconds = 1});
    EXPECT_EQ(response.status, 0);
    EXPECT_EQ(response.body, "");
    EXPECT_LT(server.sent(), 60u);
}

TEST(SlowHttp, ADripAboveTheSpeedFloorStillEndsAtTheDeadline) {
    const DrippingServer server(1'000'000, std::chrono::milliseconds(1));
    const int64_t start = steadyMilliseconds();
    const HttpResponse response = fetch({.url = server.url(),
                                         .agent = "racer",
                                         .slowestBytesPerSecond = 50,
                                         .slowSeconds = 1,
                                         .longestSeconds = 2});
    EXPECT_EQ(response.status, 0);
    EXPECT_EQ(response.body, "");
    EXPECT_GT(server.sent(), 200u);  // It kept above the floor until then.
    EXPECT_LT(steadyMilliseconds() - start, 6'000);
}

TEST(SlowHttp, AnAnswerThatKeepsUpArrivesWhole) {
    const DrippingServer server(400, std::chrono::milliseconds(1));
    const HttpResponse response =
        fetch({.url = server.url(), .agent = "racer", .slowestBytesPerSecond = 50, .slowSeconds = 1});
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, std::string(400, 'x'));
}

}  // namespace
}  // namespace vantorel::os
