/*
 * Tests the launcher's web requests against real servers on the local machine, and its hashing,
 * signature check and hexadecimal text against known values. A request that fails in any of the
 * ways tried here comes back with status 0 and an empty body, so a caller need not tell a broken
 * transfer from an unreachable server.
 */
#include "launcher/system_backend.h"
#include "os/files.h"
#include "os/hex.h"
#include "os/http.h"
#include "os/signatures.h"
#include "support/folders.h"
#include "support/programs.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace vantorel::launcher {
namespace {

using httplib::Request, httplib::Response;

/// Runs a server on a free port for as long as it lives.
struct Serving {
    // Members are initialised in the order of their declaration: binding first fixes the port for
    // the address, and only then does the thread start to listen. The constructor waits for the
    // server to run, so that requests do not come too early.
    explicit Serving(httplib::Server& served)
        : server(served), address("127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"))),
          thread([this] { server.listen_after_bind(); }) {
        // A kept connection that idles is closed after a second, which keeps the shutdown short.
        server.set_keep_alive_timeout(1);
        test::eventually([this] { return server.is_running(); });
    }
    // Stopping makes the listening call return. The thread is joined right afterwards as the last
    // member, and without the stop that join would not end.
    ~Serving() { server.stop(); }

    // Only borrowed, so the server must be declared before this object and outlive it.
    httplib::Server& server;
    std::string address;
    std::jthread thread;
};

TEST(Backend, OnlyAWholeResponseHasAStatus) {
    httplib::Server server;
    // An error status with a complete body still counts as a response, and the body hands back the
    // agent name the client sent.
    server.Get("/agent", [](const Request& request, Response& response) {
        response.status = 404;
        response.set_content(request.get_header_value("User-Agent"), "text/plain");
    });
    server.Get("/cut", [](const Request&, Response& response) {
        // Promises 100 bytes and breaks off after 8, which read like a complete answer and must
        // not be taken for one.
        response.set_content_provider(100, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
            sink.write("result=0", 8);
            return false;
        });
    });
    server.Get("/endless", [](const Request&, Response& response) {
        // This body has no end, so only a limit on the client's side can finish the request.
        response.set_chunked_content_provider(
            "text/plain", [](size_t, httplib::DataSink& sink) { return sink.write("and so on ", 10); });
    });
    server.Get("/local",
               [](const Request&, Response& response) { response.set_redirect("file:///dev/null"); });
    const Serving serving(server);

    const http_response refusal = http_get("http://" + serving.address + "/agent", 1000);
    EXPECT_EQ(refusal.status, 404);
    EXPECT_EQ(refusal.body, "VantorelKesraLauncher/1.0");
    for (const char* path : {"/cut", "/endless", "/local"}) {
        const http_response response = http_get("http://" + serving.address + path, 1000);
        EXPECT_EQ(response.status, 0) << path;
        EXPECT_EQ(response.body, "") << path;
    }
}

TEST(Backend, ATransferDrippedForTooLongFailsAsAnUnreachableServerDoes) {
    httplib::Server server;
    // Counted on the server's thread and read by the test, hence atomic. Declared before the
    // serving object, so that it outlives that thread.
    std::atomic<int> dripped = 0;
    server.Get("/drip", [&](const Request&, Response& response) {
        response.set_chunked_content_provider("text/plain", [&](size_t, httplib::DataSink& sink) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            // One byte every 100 milliseconds would last about a minute. The client should give up
            // after some 2 seconds, near 20 bytes, so the limit of 100 leaves ample room for a
            // slow machine.
            return ++dripped < 600 && sink.write("x", 1);
        });
    });
    const Serving serving(server);

    const os::HttpResponse response =
        os::fetch({.url = "http://" + serving.address + "/drip", .agent = user_agent, .slowSeconds = 2});
    EXPECT_EQ(response.status, 0);
    EXPECT_EQ(response.body, "");
    EXPECT_LT(dripped, 100);
}

TEST(Backend, RefusesACertificateThatNobodyVouchesFor) {
    const test::TemporaryFolder folder;
    const std::string certificate = folder / "certificate.pem", key = folder / "key.pem";
    // Makes a self-signed certificate with the openssl program, which must be installed where the
    // test runs.
    test::Program maker({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256",
                         "-nodes", "-subj", "/CN=127.0.0.1", "-keyout", key, "-out", certificate});
    ASSERT_TRUE(test::eventually([&] { return maker.exitCode() == 0; })) << maker.output();
    httplib::SSLServer server(certificate.c_str(), key.c_str());
    server.Get("/", [](const Request&, Response& response) { response.set_content("x", "text/plain"); });
    const Serving serving(server);

    // A client that skips the certificate check gets its page, so the server works and the failure
    // below comes from the check.
    httplib::Client trusting("https://" + serving.address);
    trusting.enable_server_certificate_verification(false);
    ASSERT_TRUE(trusting.Get("/"));
    EXPECT_EQ(http_get("https://" + serving.address + "/", 1000).status, 0);
}

TEST(Backend, HashesOnlyWhatItCanReadToTheEnd) {
    const test::TemporaryFolder folder;
    const Bytes content(200'000, 7);
    os::writeFile(folder / "file", content);
    EXPECT_EQ(os::sha256File(folder / "file"), os::sha256(content));
    EXPECT_FALSE(os::sha256File(folder / "missing"));
    // On POSIX systems a folder can be opened but not read, so success in opening is not enough
    // for a hash.
    EXPECT_FALSE(os::sha256File(folder.path()));
}

// The key is 64 bytes long, two coordinates of 32, and so is the signature. One changed letter in
// the message or one missing byte in the signature must make it fail.
TEST(Backend, VerifiesThePublishedSignatureOfRfc6979) {
    const Bytes key = fromHex("60FED4BA255A9D31C961EB74C6356D68C049B8923B61FA6CE669622E60F29FB6"
                              "7903FE1008B8BC99A41AE9E95628BC64F2F1B20C2D7E9F5177A3C294D4462299")
                          .value();
    const Bytes signature = fromHex("EFD48B2AACB6A8FD1140DD9CD45E81D69D2C877B56AAF991C34D0EA84EAF3716"
                                    "F7CB1C942D657C41D436C7A1B6E29F65F3E900DBB9AFF4064DC4AB2F843ACDA8")
                                .value();
    EXPECT_TRUE(os::verifySignature(key, asBytes("sample"), signature));
    EXPECT_FALSE(os::verifySignature(key, asBytes("simple"), signature));
    EXPECT_FALSE(os::verifySignature(key, asBytes("sample"), ByteSpan(signature).first(63)));
    EXPECT_FALSE(os::verifySignature(Bytes(64), asBytes("sample"), Bytes(64)));
}

// Two digits make one byte, so "abc" is refused for its odd length and "g0" for its letter. Empty
// text is valid and gives no bytes, which differs from no value. Either case is read, while
// writing gives small letters.
TEST(Backend, ReadsHexadecimalTextInPairs) {
    EXPECT_EQ(to_hex(std::vector<uint8_t>{0x00, 0xff}), "00ff");
    const struct {
        std::string_view text;
        std::optional<Bytes> bytes;
    } cases[] = {{"abc", std::nullopt},
                 {"", Bytes{}},
                 {"0A", Bytes{0x0a}},
                 {"fF10", Bytes{0xff, 0x10}},
                 {"g0", std::nullopt}};
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(from_hex(text), bytes) << text;
}

}  // namespace
}  // namespace vantorel::launcher
