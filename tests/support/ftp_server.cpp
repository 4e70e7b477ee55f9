#include "support/ftp_server.h"

#include "os/text.h"

#include <gtest/gtest.h>

namespace vantorel::test {
namespace {

constexpr const char* script = R"(
import logging, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

class HomeHandler(FTPHandler):
    def on_login(self, username):
        self.fs.cwd = "/patches"

if len(sys.argv) > 4:
    from pyftpdlib.handlers import ThrottledDTPHandler
    ThrottledDTPHandler.write_limit = int(sys.argv[4])
    HomeHandler.dtp_handler = ThrottledDTPHandler

logging.basicConfig(level=logging.INFO, stream=sys.stdout)
accounts = DummyAuthorizer()
accounts.add_user(sys.argv[2], sys.argv[3], sys.argv[1], perm="elr")
HomeHandler.authorizer = accounts
server = FTPServer(("127.0.0.1", 0), HomeHandler)
print("serving on 127.0.0.1:%d" % server.address[1], flush=True)
server.serve_forever()
)";

std::vector<std::string> commandLine(const std::string& root, const std::string& user,
                                     const std::string& password, int bytesPerSecond) {
    std::vector<std::string> words{"/usr/bin/python3", "-c", script, root, user, password};
    if (bytesPerSecond > 0)
        words.push_back(std::to_string(bytesPerSecond));
    return words;
}

}  // namespace

FtpServer::FtpServer(const std::string& root, const std::string& user, const std::string& password,
                     int bytesPerSecond)
    : Program(commandLine(root, user, password, bytesPerSecond)) {}

int announcedPort(Program& server) {
    const std::string host = "127.0.0.1:";
    EXPECT_TRUE(eventually([&] { return server.output().find(host) != std::string::npos; }))
        << server.output();
    const std::string output = server.output();
    return leadingInt(output.substr(output.find(host) + host.size()));
}

}  // namespace vantorel::test
