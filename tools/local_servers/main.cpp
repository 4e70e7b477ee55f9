/*
 * Runs the local servers as one program: it reads the options, signs the patch folder if one is
 * given, starts the servers and the optional web service, prints the addresses and then loops for
 * good. Each step must succeed before the next begins, so "ready" is printed only when everything
 * asked for is running. The web service and the main loop meet in WebLogins, whose questions are
 * answered with the servers' world.
 */
#include "local_servers/local_servers.h"
#include "local_servers/patch_folder.h"
#include "local_servers/web/web_logins.h"
#include "local_servers/web/web_service.h"
#include "os/files.h"

#include <cstdio>

namespace {

using namespace vantorel;
using namespace vantorel::servers;

/// Empty, after a report, without one.
std::optional<os::SigningKey> updateKey(const Options& options) {
    // An unreadable file counts as empty text, so a missing file and a bad key end in the same
    // report.
    auto key = os::SigningKey::fromPem(os::readTextFile(options.updateKey).value_or(""));
    if (!key)
        std::fprintf(stderr, "no private P-256 key in \"%s\"\n", options.updateKey.c_str());
    return key;
}

/// Null, after a report, when it cannot start.
std::unique_ptr<WebService> startWebService(const Options& options, WebLogins& logins) {
    const auto key = updateKey(options);
    if (!key)
        return nullptr;
    auto web =
        std::make_unique<WebService>(options.gameFolder, *key, std::bind_front(&WebLogins::ask, &logins),
                                     WebService::Certificate{options.webCertificate, options.webKey});
    if (!web->serves()) {
        std::fprintf(stderr, "web: cannot use the certificate \"%s\" with the key \"%s\"\n",
                     options.webCertificate.c_str(), options.webKey.c_str());
        return nullptr;
    }
    if (!web->listen(options.webPort)) {
        std::fprintf(stderr, "web: cannot listen on port %u\n", options.webPort);
        return nullptr;
    }
    std::printf("web 127.0.0.1:%u %s\n", web->port(), web->site().c_str());
    return web;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = parseOptions(std::vector<std::string_view>(argv + 1, argv + argc));
    if (!options) {
        std::fputs(usage, stderr);
        // A status of 2 means a bad command line, and 1 means that something could not be started
        // or signed.
        return 2;
    }
    if (!options->patchFolder.empty()) {
        const auto key = updateKey(*options);
        if (!key || !signPatchFolder(options->patchFolder, *key))
            return 1;
    }
    prepareMessageImage();
    LocalServers servers;
    if (!servers.start(*options))
        return 1;
    WebLogins logins;
    std::unique_ptr<WebService> web;
    if (!options->gameFolder.empty() && !(web = startWebService(*options, logins)))
        return 1;

    for (Service* service :
         std::initializer_list<Service*>{&servers.session, &servers.game, &servers.messenger})
        std::printf("%s 127.0.0.1:%u\n", service->name(), service->server().port());
    std::puts("ready");
    // Output to a pipe is buffered, so without the flush a program waiting for "ready" might never
    // see it, as the loop below does not end.
    std::fflush(stdout);

    while (true) {
        servers.loop.turn();
        logins.answer(servers.world);
    }
}
