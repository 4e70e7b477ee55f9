/*
 * Turns command-line arguments into Options and opens the ports of the three game servers.
 * parseOptions() accepts everything or nothing, so start() never sees half-read options. start()
 * copies the account settings into the world, then opens the session, game and messenger ports in
 * that order, stopping at the first failure. A service joins the loop only once its port is open.
 */
#include "local_servers/local_servers.h"

#include <algorithm>
#include <charconv>

namespace vantorel::servers {
namespace {

struct NumberOption {
    std::string_view name;
    uint16_t Options::*value;
};

// A new numeric option needs just a row here and a member in Options. Each value must fit 16 bits.
constexpr NumberOption numberOptions[] = {
    {"--session-port", &Options::sessionPort},         {"--game-port", &Options::gamePort},
    {"--messenger-port", &Options::messengerPort},     {"--experience", &Options::experience},
    {"--character-choice", &Options::characterChoice}, {"--web-port", &Options::webPort},
};

bool parseNumber(std::string_view text, uint16_t& number) {
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // The whole text must be a number: "80x" stops early, "70000" is out of range and an empty
    // text has no digits, so all three fail.
    return error == std::errc() && stop == end;
}

}  // namespace

std::optional<Options> parseOptions(std::span<const std::string_view> arguments) {
    Options options;
    // Arguments are taken in pairs of name and value. A name left over without a value ends the
    // loop and fails the last test. When an option is repeated, the later value wins.
    for (; arguments.size() >= 2; arguments = arguments.subspan(2)) {
        const auto option = std::ranges::find(numberOptions, arguments[0], &NumberOption::name);
        if (arguments[0] == "--game-folder")
            options.gameFolder = arguments[1];
        else if (arguments[0] == "--update-key")
            options.updateKey = arguments[1];
        else if (arguments[0] == "--patch-folder")
            options.patchFolder = arguments[1];
        else if (arguments[0] == "--web-certificate")
            options.webCertificate = arguments[1];
        else if (arguments[0] == "--web-key")
            options.webKey = arguments[1];
        else if (option == std::end(numberOptions) || !parseNumber(arguments[1], options.*option->value))
            return std::nullopt;
    }
    // A certificate serves only with its key.
    if (options.webCertificate.empty() != options.webKey.empty())
        return std::nullopt;
    return arguments.empty() ? std::optional(options) : std::nullopt;
}

bool LocalServers::start(const Options& options) {
    world.startingExperience = options.experience;
    world.characterChoice = options.characterChoice != 0;
    const auto open = [this](Service& service, uint16_t port) {
        if (!service.server().listen(port)) {
            service.report(format("cannot listen on port %u", port));
            return false;
        }
        loop.add(service);
        return true;
    };
    if (!open(session, options.sessionPort))
        return false;
    // The game itself speaks only TCP; Larkmoor's library can use this.
    if (!session.server().openUdp())
        session.report("has no UDP port");
    return open(game, options.gamePort) && open(messenger, options.messengerPort);
}

void prepareMessageImage() {
    ImageBuilder image;
    describeMessages(image);
    fillImage(image);
}

}  // namespace vantorel::servers
