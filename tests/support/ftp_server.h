#pragma once

#include "support/programs.h"

namespace vantorel::test {

/// An FTP server whose root is the folder and whose accounts log in to its "patches" folder, as an ordinary
/// account of a system's server does in its home folder.
class FtpServer : public Program {
public:
    /// Above 0, `bytesPerSecond` is the most that it sends.
    FtpServer(const std::string& root, const std::string& user, const std::string& password,
              int bytesPerSecond = 0);
};

/// Of a server that prints its address as 127.0.0.1:PORT.
int announcedPort(Program& server);

}  // namespace vantorel::test
