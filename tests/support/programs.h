#pragma once

// The real programs, run by end-to-end tests.

#include "client/host/record.h"
#include "os/bytes.h"
#include "support/folders.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vantorel::test {

/// Whether the condition comes true in time.
bool eventually(const std::function<bool()>& condition, int seconds = 40);

/// A child process. It is killed with the object, unless it has ended.
class Program {
public:
    /// `environment` holds NAME=VALUE entries that are added to this process's.
    explicit Program(std::vector<std::string> commandLine, std::vector<std::string> environment = {});
    ~Program() { kill(); }

    int id() const { return id_; }
    /// Both of its output streams, so far.
    std::string output() const { return textOf(scratch_ / "output"); }
    /// Empty while it runs. An end by a signal counts as 128 and its number.
    std::optional<int> exitCode();
    void kill();

private:
    TemporaryFolder scratch_;
    int id_ = 0;
    std::optional<int> exitCode_;
};

struct ServerPorts {
    int session = 0;
    int game = 0;
    int messenger = 0;
};

/// build/local_servers, ready for clients.
class RunningServers : public Program {
public:
    /// On free ports, unless they are given. New accounts start with `experience`. `more` are further
    /// options, such as those of the web service.
    explicit RunningServers(ServerPorts wanted = {}, int experience = 0, std::vector<std::string> more = {});

    ServerPorts ports;
    std::string site;  ///< The web service's address, when it runs.
};

struct GameSetUp {
    std::string account = "tester";
    std::string password = "secret";
    std::optional<ServerPorts> servers;  ///< Offline without them.
    std::string script;                  ///< Input steps; see docs/formats/input_scripts.md.
    std::string settings;                ///< More of vantorel_kesra.ini.
    std::vector<std::string> environment;
    /// When set, the launcher starts the game after a login at this web service, and the environment must
    /// give it a screen.
    std::string launcherSite;
    /// When set, Larkmoor patches the game and starts it after a login at the session server; the settings
    /// give it its patch server. The environment must give it a screen.
    bool throughLarkmoor = false;
    /// The Windows build's programs under Wine, which the environment must give a screen and a prefix.
    bool underWine = false;
};

/// The game without a screen, in a game folder of its own.
class RunningGame {
public:
    explicit RunningGame(const GameSetUp& setUp);
    ~RunningGame();

    /// A copy of one of its objects as it is now: `game.look(theLobby)->mainMenu`. Pointers in it lead
    /// nowhere. All zeros before the object exists and after the game has ended.
    template <class T>
    std::shared_ptr<const T> look(Global<Ptr32<T>> object) {
        const auto bytes = std::make_shared<Bytes>(readObject(object.address, sizeof(T)));
        return {bytes, reinterpret_cast<const T*>(bytes->data())};
    }

    /// Adds steps to its input script.
    void send(const std::string& steps);
    /// The same, and waits until they have been played.
    bool play(const std::string& steps);

    /// The game, or the launcher or Larkmoor that starts it.
    Program& program() { return *program_; }
    /// Whether the game has ended; when another program starts it, once that has ended and no game runs.
    bool ended();
    const TemporaryFolder& folder() const { return folder_; }
    std::string log() const { return textOf(folder_ / "vantorel_kesra.log"); }
    /// The message boxes that it has shown, and a trap or fault that ended it; empty when all is well.
    std::string trouble();

private:
    Bytes readObject(Address global, size_t size);
    /// The game's process; 0 until the launcher or Wine has started it.
    int gameId();
    bool gameRuns();
    /// Whether the game runs in a process other than `program_`'s.
    bool startedApart() const;
    /// Whether the process, as its folder in /proc, is the game.
    bool isGame(const std::string& process) const;

    TemporaryFolder folder_;
    std::optional<Program> program_;
    bool launched_ = false;
    bool underWine_ = false;
    int gameId_ = 0;
    uint64_t arenaBase_ = 0;
    int plays_ = 0;
};

}  // namespace vantorel::test
