/*
 * Runs a small pyftpdlib server as a child process and finds out which port it listens on. The
 * command line carries the Python text and its settings; the script prints its address once its
 * socket is bound, and announcedPort waits for that line. The patcher's variant asks for the
 * patcher's own port and looks for the announcement before its construction ends.
 */
#include "support/ftp_server.h"

#include "larkmoor/patcher/settings.h"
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

if int(sys.argv[5]) > 0:
    from pyftpdlib.handlers import ThrottledDTPHandler
    ThrottledDTPHandler.write_limit = int(sys.argv[5])
    HomeHandler.dtp_handler = ThrottledDTPHandler

logging.basicConfig(level=logging.INFO, stream=sys.stdout)
accounts = DummyAuthorizer()
accounts.add_user(sys.argv[2], sys.argv[3], sys.argv[1], perm="elr")
HomeHandler.authorizer = accounts
server = FTPServer(("127.0.0.1", int(sys.argv[4])), HomeHandler)
print("serving on 127.0.0.1:%d" % server.address[1], flush=True)
server.serve_forever()
)";

std::vector<std::string> commandLine(const std::string& root, const std::string& user,
                                     const std::string& password, int bytesPerSecond, int port) {
    // After -c, Python counts the arguments from sys.argv[1], so the order here must match the
    // script: root 1, user 2, password 3, port 4, rate 5.
    return {"/usr/bin/python3",
            "-c",
            script,
            root,
            user,
            password,
            std::to_string(port),
            std::to_string(bytesPerSecond)};
}

}  // namespace

FtpServer::FtpServer(const std::string& root, const std::string& user, const std::string& password,
                     int bytesPerSecond, int port)
    : Program(commandLine(root, user, password, bytesPerSecond, port)) {}

int announcedPort(Program& server) {
    const std::string host = "127.0.0.1:";
    EXPECT_TRUE(eventually([&] { return server.output().find(host) != std::string::npos; }))
        << server.output();
    const std::string output = server.output();
    return leadingInt(output.substr(output.find(host) + host.size()));
}

PatchFtpServer::PatchFtpServer(const std::string& root, const std::string& user, const std::string& password,
                               int bytesPerSecond)
    : FtpServer(root, user, password, bytesPerSecond, larkmoor::patchServerPort) {
    EXPECT_EQ(announcedPort(*this), larkmoor::patchServerPort) << output();
}

}  // namespace vantorel::test
