#include "local_servers/local_servers.h"

#include <algorithm>
#include <charconv>

namespace vantorel::servers {
namespace {

struct PortOption {
    std::string_view name;
    uint16_t Options::*port;
};

constexpr PortOption portOptions[] = {
    {"--session-port", &Options::sessionPort},
    {"--game-port", &Options::gamePort},
    {"--messenger-port", &Options::messengerPort},
};

bool parsePort(std::string_view text, uint16_t& port) {
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, port);
    return error == std::errc() && stop == end;
}

}  // namespace

std::optional<Options> parseOptions(std::span<const std::string_view> arguments) {
    Options options;
    for (; arguments.size() >= 2; arguments = arguments.subspan(2)) {
        const auto option = std::ranges::find(portOptions, arguments[0], &PortOption::name);
        if (option == std::end(portOptions) || !parsePort(arguments[1], options.*option->port))
            return std::nullopt;
    }
    return arguments.empty() ? std::optional(options) : std::nullopt;
}

bool LocalServers::start(const Options& options) {
    const auto open = [this](Service& service, uint16_t port) {
        if (!service.server().listen(port)) {
            service.report(format("cannot listen on port %u", port));
            return false;
        }
        loop.add(service);
        return true;
    };
    return open(session, options.sessionPort) && open(game, options.gamePort) &&
           open(messenger, options.messengerPort);
}

void prepareMessageImage() {
    ImageBuilder image;
    describeMessages(image);
    fillImage(image);
}

}  // namespace vantorel::servers
