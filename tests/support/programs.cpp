/*
 * Starts the servers and the game as separate processes and lets a test talk to them. A Program
 * forks, runs its command and collects its output in a scratch file, which the other classes
 * search for ports, marks and faults. RunningGame fills a folder with the programs, settings and
 * input file before it starts anything, then feeds the game by appending to the input file and
 * reads its state straight from its memory. A game started by a launcher or by Wine is not the
 * process that the test started, so it has to be found in /proc first.
 */
#include "support/programs.h"

#include "client/host/settings.h"
#include "larkmoor/patcher/settings.h"
#include "os/clock.h"
#include "os/files.h"
#include "os/ini.h"
#include "os/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/prctl.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vantorel::test {
namespace {

// Ends with the null that exec expects. The pointers lead into the strings themselves, so these
// must neither change nor go away while the list is in use.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

/// The number that follows `label` in the text; 0 when there is none.
uint64_t numberAfter(const std::string& text, std::string_view label, int base = 0) {
    // Base 0 reads "0x1F" as 31 and "31" as 31. The first occurrence of the label counts, and a
    // label without digits after it gives 0 too.
    const size_t at = text.find(label);
    return at == std::string::npos ? 0 : std::strtoull(text.c_str() + at + label.size(), nullptr, base);
}

// The connection is set after the caller's own settings have been read, so the mode follows from
// whether servers are given.
std::string settingsFor(const GameSetUp& setUp) {
    os::IniFile ini(setUp.settings);
    ini.set("Option", "NetMode", setUp.servers ? "1" : "0");
    if (setUp.servers) {
        ini.set("Connection", "session_port", std::to_string(setUp.servers->session));
        ini.set("Connection", "messenger_port", std::to_string(setUp.servers->messenger));
    }
    return ini.text();
}

}  // namespace

// The deadline is checked between tries only: a condition that itself waits can overrun it, and
// its success still counts. With zero seconds the condition is not tried at all.
bool eventually(const std::function<bool()>& condition, int seconds) {
    const int64_t deadline = os::steadyMilliseconds() + seconds * 1000;
    for (; os::steadyMilliseconds() < deadline; os::sleepMilliseconds(25))
        if (condition())
            return true;
    return false;
}

Program::Program(std::vector<std::string> commandLine, std::vector<std::string> environment) {
    for (char** entry = environ; *entry; ++entry) {
        // The name is kept with its "=", so that a given "PATH=x" replaces the inherited PATH but
        // leaves PATHEXT alone. What the caller sets wins over what is inherited.
        const std::string_view name(*entry, std::strcspn(*entry, "=") + 1);
        if (std::ranges::none_of(environment, [&](const std::string& set) { return set.starts_with(name); }))
            environment.emplace_back(*entry);
    }
    // The program dies with the test, so that a test that crashes leaves nothing running to slow the
    // next ones down. The pipe closes on exec, and carries the error of an exec that failed.
    const std::string output = scratch_ / "output";
    // Made before the fork, because a child forked from a process with several threads must not
    // allocate: another thread may have held the allocator's lock. Neither vector of strings may
    // change from here on.
    const std::vector<char*> arguments = pointersTo(commandLine), variables = pointersTo(environment);
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot start " + commandLine[0]);
    // Taken before the fork for the check in the child: if the test died before prctl took effect,
    // no signal would come, and the child sees by its changed parent that it must leave. The
    // signal is tied to the thread that forks, so that thread has to live as long as the program
    // should.
    const pid_t parent = getpid();
    id_ = fork();
    if (id_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        if (const int file = open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600); file >= 0) {
            dup2(file, STDOUT_FILENO);
            dup2(file, STDERR_FILENO);
            // A file that was itself opened as descriptor 1 or 2 must stay open, since it is the
            // output.
            if (file > STDERR_FILENO)
                close(file);
        }
        execvpe(arguments[0], arguments.data(), variables.data());
        // Reached only when exec failed. The error is saved before another call can overwrite it.
        const int error = errno;
        [[maybe_unused]] const ssize_t written = write(report[1], &error, sizeof error);
        _exit(127);
    }
    // While the parent held its own writing end, the read below would never see the end of the
    // pipe.
    close(report[1]);
    int error = 0;
    // A successful exec closes the pipe and the read returns 0. A missing program sends its error
    // number instead, so more than 0 bytes means failure.
    const bool failed = id_ < 0 || read(report[0], &error, sizeof error) > 0;
    close(report[0]);
    if (failed) {
        // Reaps the child that could not exec. After a failed fork the id is -1, which waitpid
        // would take as any child.
        if (id_ > 0)
            waitpid(id_, nullptr, 0);
        throw std::runtime_error("cannot start " + commandLine[0]);
    }
}

// The result is kept, because a child can be waited for only once. A signal is told as shells do:
// abort, signal 6, gives 128 + 6 = 134.
std::optional<int> Program::exitCode() {
    if (int status = 0; !exitCode_ && waitpid(id_, &status, WNOHANG) == id_)
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return exitCode_;
}

void Program::kill() {
    // A child that has been reaped may have passed its id on to another process, so it must not be
    // signalled.
    if (exitCode())
        return;
    ::kill(id_, SIGKILL);
    waitpid(id_, nullptr, 0);
    exitCode_ = 128 + SIGKILL;
}

namespace {

std::vector<std::string> serversCommand(ServerPorts wanted, int experience, std::vector<std::string> more) {
    std::vector<std::string> command{buildFolder() + "/local_servers", "--session-port",
                                     std::to_string(wanted.session),   "--game-port",
                                     std::to_string(wanted.game),      "--messenger-port",
                                     std::to_string(wanted.messenger), "--experience",
                                     std::to_string(experience)};
    command.insert(command.end(), more.begin(), more.end());
    return command;
}

}  // namespace

RunningServers::RunningServers(ServerPorts wanted, int experience, std::vector<std::string> more)
    : Program(serversCommand(wanted, experience, std::move(more))) {
    // The ports are read from the output and not from `wanted`, and only once the servers say they
    // are ready.
    if (!eventually([&] { return output().find("ready") != std::string::npos; }))
        throw std::runtime_error("the servers did not start: " + output());
    const auto portOf = [&](const char* name) {
        return int(numberAfter(output(), format("%s 127.0.0.1:", name)));
    };
    ports = {portOf("session"), portOf("game"), portOf("messenger")};
    // After its port, the web service prints the address that its clients use.
    if (const int web = portOf("web")) {
        const std::string port = format("web 127.0.0.1:%d ", web);
        const size_t at = output().find(port) + port.size();
        site = output().substr(at, output().find('\n', at) - at);
    }
}

RunningGame::RunningGame(const GameSetUp& setUp)
    : launched_(!setUp.launcherSite.empty() || setUp.throughLarkmoor), underWine_(setUp.underWine) {
    // The Windows build's programs are named as that system names programs.
    const std::string programs = setUp.underWine ? windowsGameFolder() : buildFolder() + "/game";
    const std::string ending = setUp.underWine ? ".exe" : "";
    const auto install = [&](const std::string& program) {
        std::filesystem::copy_file(programs + "/" + program + ending, folder_ / (program + ending));
    };
    linkSampleData(folder_.path());
    // The copy's name and folder are what isGame recognises the game by, so the two must change
    // together.
    std::filesystem::copy_file(drivenGame(setUp.underWine), folder_ / ("VantorelKesra" + ending));
    writeOwnFile(folder_ / settingsFileName, settingsFor(setUp));
    writeOwnFile(folder_ / "input.txt", setUp.script);

    std::vector<std::string> environment = setUp.environment;
    environment.insert(
        environment.end(),
        {"SDL_AUDIO_DRIVER=dummy",
         "VANTOREL_INPUT=" + (setUp.underWine ? winePath(folder_ / "input.txt") : folder_ / "input.txt")});
    // A game that another program starts draws on the screen that the environment gives.
    const bool driverChosen = std::ranges::any_of(
        setUp.environment, [](const std::string& entry) { return entry.starts_with("SDL_VIDEO_DRIVER="); });
    // The screen is taken away only from a native game that is started directly and whose caller
    // has not chosen a driver.
    if (!setUp.underWine && !launched_ && !driverChosen)
        environment.emplace_back("SDL_VIDEO_DRIVER=offscreen");
    std::vector<std::string> command;
    // A launcher site takes precedence when both ways of starting are asked for.
    if (!setUp.launcherSite.empty()) {
        // The game inherits the launcher's output and environment. The launcher wears Larkmoor's skin.
        install("VantorelLauncher");
        install("Larkmoor");
        writeOwnFile(folder_ / "launcher.ini", "[Launcher]\nSite=" + setUp.launcherSite + "/\n");
        command = {folder_ / ("VantorelLauncher" + ending)};
    } else if (setUp.throughLarkmoor) {
        install("Larkmoor");
        os::createFolders(folder_ / "Temp");
        writeOwnFile(folder_ / "PatchServer.ini", "[PatchServer]\nAddress=127.0.0.1");
        command = {folder_ / ("Larkmoor" + ending), larkmoor::defaultStartKey};
    } else {
        command = {folder_ / ("VantorelKesra" + ending), setUp.account, setUp.password, defaultLaunchKey};
    }
    if (setUp.underWine) {
        // By its Windows name, so that Wine runs it in the process that it starts, in its own folder as a
        // player's shortcut starts it.
        command[0] = winePath(command[0]);
        command.insert(command.begin(), {"/usr/bin/env", "-C", folder_.path(), "wine"});
    }
    // Comes last, since the program may read its files as soon as it runs.
    program_.emplace(command, environment);
}

RunningGame::~RunningGame() {
    // The death signal set in Program covers the process that it forked, not a game which that
    // process started, so this one is killed by its id. gameRuns comes first because it finds the
    // id and makes sure that it still belongs to the game.
    if (startedApart() && gameRuns())
        ::kill(gameId_, SIGKILL);
    // The network object serves every slot that the game calls; the others only say that they were called.
    const std::string played = log();
    const size_t unserved = played.find("(not implemented, 0 returned)");
    if (unserved != std::string::npos) {
        const size_t line = played.rfind('\n', unserved) + 1;  // 0 when it is the first line
        ADD_FAILURE() << "the game called a slot of its network object that has no work: "
                      << played.substr(line, played.find('\n', unserved) - line);
    }
}

bool RunningGame::startedApart() const {
    return launched_ || underWine_;
}

bool RunningGame::isGame(const std::string& process) const {
    // Processes may vanish while they are looked at; with the error code that is a mismatch and no
    // exception.
    std::error_code gone;
    if (!underWine_)
        return std::filesystem::read_symlink(process + "/exe", gone) == folder_ / "VantorelKesra";
    // Wine names the program by its Windows name, which is relative when Larkmoor starts it in its folder.
    const std::string command = textOf(process + "/cmdline");
    // The arguments in cmdline are separated by null characters, so the name ends at the first
    // one. The view leads into `command`, which has to stay alive.
    std::string_view name = std::string_view(command).substr(0, command.find('\0'));
    if (name == winePath(folder_ / "VantorelKesra.exe"))
        return true;
    // ".\VantorelKesra.exe" becomes "VantorelKesra.exe". That name is the same for games of other
    // tests, so the working folder decides whose game it is.
    if (name.starts_with("./") || name.starts_with(".\\"))
        name.remove_prefix(2);
    return name == "VantorelKesra.exe" &&
           std::filesystem::read_symlink(process + "/cwd", gone) == folder_.path();
}

int RunningGame::gameId() {
    if (!startedApart())
        return program_->id();
    // Stays 0 until the game turns up, so that later calls search again; once found, the id is
    // kept.
    if (gameId_ == 0) {
        std::error_code unreadable;
        for (const auto& entry : std::filesystem::directory_iterator("/proc", unreadable))
            if (isGame(entry.path().string())) {
                gameId_ = std::atoi(entry.path().filename().c_str());
                break;
            }
    }
    return gameId_;
}

bool RunningGame::ended() {
    // A launcher may exit while its game runs on, so both must be gone. When it exits and no game
    // is found, that counts as ended too.
    return program_->exitCode() && (!startedApart() || !gameRuns());
}

bool RunningGame::gameRuns() {
    if (!startedApart())
        return !program_->exitCode();
    // An ended game is no longer that program, even before it has been reaped.
    return gameId() != 0 && isGame(format("/proc/%d", gameId_));
}

void RunningGame::send(const std::string& steps) {
    os::appendFile(folder_ / "input.txt", asBytes(steps + "\n"));
}

bool RunningGame::play(const std::string& steps) {
    // The number makes each mark unique, and the full stop keeps "played 1." from being found in
    // "played 10."
    const std::string mark = format("played %d.", ++plays_);
    send(steps + "\nlog " + mark);
    const auto played = [&] { return program_->output().find(mark) != std::string::npos; };
    // The wait also stops when the game ends, so the mark is looked for once more to tell steps
    // that were played from a game that ended before them.
    return eventually([&] { return ended() || played(); }) && played();
}

std::string RunningGame::trouble() {
    std::string found;
    // Kept in a variable because the lines are views into it. Lines that start with "[" count as
    // trouble; an empty result means there is none.
    const std::string output = program_->output();
    for (std::string_view line : split(output, '\n'))
        if (line.starts_with('['))
            found += std::string(line) + '\n';
    if (const int code = program_->exitCode().value_or(0); code != 0)
        found += format("ended with %d\n", code) + log();
    return found;
}

Bytes RunningGame::readObject(Address global, size_t size) {
    // Looked up until the log has it, then kept. Base 16 takes the address with or without its
    // prefix.
    if (arenaBase_ == 0)
        // An address, with or without 0x as the C runtime prints it.
        arenaBase_ = numberAfter(log(), " MB at ", 16);
    const auto read = [&](uint32_t address, void* into, size_t length) {
        // The game's addresses are 32-bit offsets from the arena's base: address 0x1000 is read at
        // base + 0x1000 in the game's process.
        const iovec local{into, length}, remote{reinterpret_cast<void*>(arenaBase_ + address), length};
        process_vm_readv(gameId(), &local, 1, &remote, 1, 0);
    };
    // The global holds the object's address, so two reads are needed. A game that is not running,
    // an object not yet made or a failed read leaves the bytes zero, so callers see zeros and no
    // error.
    uint32_t object = 0;
    Bytes bytes(size);
    if (gameRuns())
        read(global, &object, sizeof object);
    if (object != 0)
        read(object, bytes.data(), size);
    return bytes;
}

}  // namespace vantorel::test
