#include "local_servers/local_servers.h"

#include <cstdio>

int main(int argc, char** argv) {
    using namespace vantorel::servers;

    const auto options = parseOptions(std::vector<std::string_view>(argv + 1, argv + argc));
    if (!options) {
        std::fputs(usage, stderr);
        return 2;
    }
    prepareMessageImage();
    LocalServers servers;
    if (!servers.start(*options))
        return 1;

    for (Service* service : std::initializer_list<Service*>{&servers.session, &servers.game, &servers.messenger})
        std::printf("%s 127.0.0.1:%u\n", service->name(), service->server().port());
    std::puts("ready");
    std::fflush(stdout);

    while (true)
        servers.loop.turn();
}
