#include "os/http.h"
#include "support/programs.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

namespace vantorel::os {
namespace {

using httplib::Request, httplib::Response;

TEST(Http, FollowsRedirectionsAsBrowsersDo) {
    httplib::Server server;
    server.Get("/moved", [](const Request&, Response& response) { response.set_redirect("/there", 302); });
    server.Get("/there", [](const Request& request, Response& response) {
        response.set_content("GET " + request.get_header_value("User-Agent"), "text/plain");
    });
    server.Post("/form", [](const Request&, Response& response) { response.set_redirect("there", 303); });
    server.Post("/again", [](const Request&, Response& response) { response.set_redirect("/echo", 307); });
    server.Post("/echo", [](const Request& request, Response& response) {
        response.set_content("POST " + request.body, "text/plain");
    });
    server.Get("/loop", [](const Request&, Response& response) { response.set_redirect("/loop", 302); });
    server.set_keep_alive_timeout(1);
    const int port = server.bind_to_any_port("127.0.0.1");
    std::jthread serving([&] { server.listen_after_bind(); });
    ASSERT_TRUE(test::eventually([&] { return server.is_running(); }));
    const std::string site = "http://127.0.0.1:" + std::to_string(port);

    EXPECT_EQ(fetch({site + "/moved", "racer"}).body, "GET racer");
    EXPECT_EQ(fetch({site + "/form", "racer", "a=1"}).body, "GET racer");
    EXPECT_EQ(fetch({site + "/again", "racer", "a=1&b=2"}).body, "POST a=1&b=2");
    const HttpResponse endless = fetch({site + "/loop", "racer"});
    EXPECT_EQ(endless.status, 0);
    EXPECT_EQ(fetch({"ftp://127.0.0.1:" + std::to_string(port) + "/there", "racer"}).status, 0);
    server.stop();
}

}  // namespace
}  // namespace vantorel::os
