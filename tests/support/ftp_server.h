#pragma once

#include "support/programs.h"

namespace vantorel::test {

/// An FTP server whose root is the folder and whose accounts log in to its "patches" folder, as an ordinary
/// account of a system's server does in its home folder.
class FtpServer : public Program {
public:
    /// Above 0, `bytesPerSecond` is the most that it sends. On port 0 it takes a free port.
    FtpServer(const std::string& root, const std::string& user, const std::string& password,
              int bytesPerSecond = 0, int port = 0);
};

/// Of a server that prints its address as 127.0.0.1:PORT.
int announcedPort(Program& server);

/// An FTP server where the patcher looks for one. The tests that run one are kept from running at once.
class PatchFtpServer : public FtpServer {
public:
    /// Listening once it is made.
    PatchFtpServer(const std::string& root, const std::string& user, const std::string& password,
                   int bytesPerSecond = 0);
};

}  // namespace vantorel::test
