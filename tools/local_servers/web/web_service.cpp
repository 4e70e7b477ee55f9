/*
 * Serves one game folder and the login over HTTP or HTTPS on the local machine. listen() binds the
 * port, publishes the folder and starts a listener thread, whose pool runs the route handlers.
 * publish() builds a complete Release, with a signed manifest and the set of names that may be
 * fetched, and swaps it in under the mutex; handlers take a shared pointer to it and read on
 * without the lock. News files and the login bypass the Release.
 */
#include "local_servers/web/web_service.h"

#include "local_servers/web/site.h"
#include "os/files.h"
#include "os/hex.h"
#include "os/launch_key.h"
#include "os/text.h"

#include <httplib.h>

namespace vantorel::servers {
namespace {

using httplib::Request, httplib::Response;

constexpr const char* host = "127.0.0.1";
constexpr const char* plainType = "text/plain; charset=utf-8";
constexpr const char* pageType = "text/html; charset=utf-8";
constexpr const char* binaryType = "application/octet-stream";
constexpr int found = 200, notFound = 404;
/// Each open connection holds one, and a launcher opens nine.
constexpr size_t threadCount = 32;
// Bounds the body of the login form, the one POST route.
constexpr size_t longestRequestBody = 4096;
constexpr std::string_view bannerFolder = "Banners/";

constexpr const char* signUpPage =
    "<!doctype html><title>Sign up</title><h1>Sign up</h1>"
    "<p>On the local servers your first login makes your account: just choose a name and a password.</p>";
constexpr const char* lostCredentialsPage =
    "<!doctype html><title>Lost username or password</title><h1>Lost username or password</h1>"
    "<p>The local servers forget every account when they stop. Start them again and choose anew.</p>";

/// What a player's own play leaves in a game folder, and what a manifest or an address cannot name.
bool isPublished(const std::string& path) {
    // These names are compared with the whole path, so they count only at the top of the game
    // folder: "leap" is held back, "data/leap" is not. The endings count at any depth. A folder
    // held back takes its whole content with it, because listFiles does not enter it.
    constexpr std::string_view privateNames[] = {"launcher.ini", "option.ini", "leap", "screenshots", "web"};
    constexpr std::string_view privateEndings[] = {".log", ".lock", ".old", ".new", ".download", ".tmp"};
    const std::string name = lowerCase(path);
    return !name.starts_with('.') && name.find_first_of(" \t\r\n:\\?#%+") == name.npos &&
           std::ranges::count(privateNames, name) == 0 &&
           std::ranges::none_of(privateEndings,
                                [&](std::string_view ending) { return name.ends_with(ending); });
}

void sendFile(Response& response, const std::string& path, const char* type) {
    // Read anew at each request, so a file deleted since the last publish() gives 404. After a
    // change to a file, publish() must run again for the manifest's digest to match what is sent.
    const std::optional<Bytes> bytes = os::readFile(path);
    response.status = bytes ? found : notFound;
    if (bytes)
        response.set_content(asText(*bytes).data(), bytes->size(), type);
}

/// The news as the patcher's view shows them.
std::string newsPage(std::string_view news) {
    std::string page = "<!doctype html>";
    for (std::string_view line : split(news, '\n')) {
        const bool heading = line.starts_with("## ");
        // The page ends with "html>" only until the first line that is not blank has been written,
        // so that line becomes the h1. The lines "Hello", "", "## New" and "Text" come out as an
        // h1, nothing, an h2 without its marker, and a p.
        const std::string tag = page.ends_with("html>") ? "h1>" : heading ? "h2>" : "p>";
        if (trim(line).empty())
            continue;
        page += '<' + tag;
        for (const char character : line.substr(heading ? 3 : 0))
            page += character == '<' ? "&lt;" : character == '&' ? "&amp;" : std::string(1, character);
        page += "</" + tag;
    }
    return page;
}

}  // namespace

// The choice of server reads secure_, which works because secure_ is declared before server_ and
// members are initialised in order of declaration.
WebService::WebService(std::string gameFolder, os::SigningKey key, LoginCheck checkLogin,
                       Certificate certificate)
    : folder_(std::move(gameFolder) + '/'), key_(std::move(key)), checkLogin_(std::move(checkLogin)),
      secure_(!certificate.certificate.empty()),
      server_(secure_ ? std::make_unique<httplib::SSLServer>(certificate.certificate.c_str(),
                                                             certificate.key.c_str())
                      : std::make_unique<httplib::Server>()) {
    // The library takes ownership of the pool.
    server_->new_task_queue = [] { return new httplib::ThreadPool(threadCount); };
    server_->set_tcp_nodelay(true);
    server_->set_keep_alive_max_count(SIZE_MAX);
    // An open connection keeps its pool thread even when idle, so the wait for a next request is
    // short, while the number of requests per connection is practically unlimited.
    server_->set_keep_alive_timeout(1);
    server_->set_payload_max_length(longestRequestBody);
    // Left to itself, the library would share a port with a service that is already there.
    server_->set_socket_options([](socket_t socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&on), sizeof on);
    });
    addRoutes();
}

WebService::~WebService() {
    // The listener thread returns only after stop(), so the join must follow it. When listen() was
    // never called or failed there is no thread to join.
    server_->stop();
    if (listener_.joinable())
        listener_.join();
}

bool WebService::serves() const {
    return server_->is_valid();
}

bool WebService::listen(uint16_t port) {
    // Binding happens here and not on the listener thread, so that a taken port can be reported to
    // the caller. Port 0 yields whatever port the system picks, and port() gives that one
    // afterwards.
    const int bound = port == 0                           ? server_->bind_to_any_port(host)
                      : server_->bind_to_port(host, port) ? port
                                                          : -1;
    if (bound < 0)
        return false;
    port_ = uint16_t(bound);
    // Must precede the thread: release_ is null until the first publish(), and the handlers
    // dereference it.
    publish();
    listener_ = std::thread([this] { server_->listen_after_bind(); });
    // Waits for the library to report that it runs, so that the caller can connect at once and an
    // early stop() finds a running server.
    while (!server_->is_running())
        std::this_thread::yield();
    return true;
}

std::string WebService::site() const {
    return secure_ ? format("https://localhost:%u", port_) : format("http://%s:%u", host, port_);
}

void WebService::publish() {
    // The signature covers the exact bytes of the manifest, so it is made once the listing is
    // complete. All the hashing happens before the lock is taken, and requests go on being served
    // from the previous release meanwhile.
    Release next{.manifest = "vantorel-manifest 1\n"};
    listFiles("", next);
    next.signature = asText(key_.sign(asBytes(next.manifest)));
    const std::scoped_lock lock(mutex_);
    release_ = std::make_shared<const Release>(std::move(next));
}

void WebService::listFiles(const std::string& subfolder, Release& release) const {
    for (const os::FolderEntry& entry : os::listFolder(folder_ + subfolder)) {
        const std::string path = subfolder + entry.name;
        if (!isPublished(path))
            continue;
        // Recursion passes the path with a closing slash, so names stay relative to the game
        // folder. A file that cannot be hashed is left out of the lists and cannot be downloaded.
        if (entry.isFolder) {
            listFiles(path + '/', release);
        } else if (const auto digest = os::sha256File(folder_ + path)) {
            release.files.insert(path);
            // Files directly in the banner folder go to the banner list and not into the manifest;
            // one in a folder below it has another subfolder and lands in the manifest. A manifest
            // line holds digest, size and path, such as "12 data/a.bin" after the digest.
            if (subfolder == bannerFolder)
                release.bannerList += toHex(*digest) + ' ' + entry.name + '\n';
            else
                release.manifest += toHex(*digest) + ' ' + std::to_string(entry.size) + ' ' + path +
                                    (path == settingsFileName ? " once\n" : "\n");
        }
    }
}

std::shared_ptr<const WebService::Release> WebService::release() const {
    const std::scoped_lock lock(mutex_);
    return release_;
}

void WebService::addRoutes() {
    const auto document = [this](const char* route, std::string Release::*text, const char* type) {
        server_->Get(route, [=, this](const Request&, Response& response) {
            // The temporary shared pointer lives until set_content has copied the text, even if
            // publish() swaps the release meanwhile.
            response.set_content(*release().*text, type);
        });
    };
    const auto downloads = [this](const char* route, std::string subfolder) {
        server_->Get(route, [=, this](const Request& request, Response& response) {
            response.status = notFound;
            // Only a name that stands in the current release, letter for letter, is opened;
            // anything else keeps the 404 set above.
            if (const std::string path = subfolder + request.matches.str(1); release()->files.contains(path))
                sendFile(response, folder_ + path, binaryType);
        });
    };
    const auto file = [this](const char* route, const char* path, const char* type) {
        server_->Get(route, [=, this](const Request&, Response& response) {
            sendFile(response, folder_ + path, type);
        });
    };
    const auto page = [this](const char* route, const char* text) {
        server_->Get(route,
                     [=](const Request&, Response& response) { response.set_content(text, pageType); });
    };

    downloads("/launcher/files/(.+)", "");
    document("/launcher/manifest", &Release::manifest, plainType);
    document(R"(/launcher/manifest\.sig)", &Release::signature, binaryType);
    // Registered before the pattern for banner files, because the library takes the first route
    // that matches and would otherwise look for a banner called "list".
    document("/banners/list", &Release::bannerList, plainType);
    downloads("/banners/(.+)", std::string(bannerFolder));
    file("/launcher/news", newsTextFile, plainType);
    file(R"(/launcher/news\.png)", newsPictureFile, "image/png");
    page(R"(/register(_landing\.php)?)", signUpPage);
    page("/lost-credentials|/site_en/Lost.*", lostCredentialsPage);
    server_->Get(R"(.*/splashnews\.php)", [this](const Request&, Response& response) {
        response.set_content(newsPage(os::readTextFile(folder_ + newsTextFile).value_or("")), pageType);
    });
    server_->Post("/launcher/login", [this](const Request& request, Response& response) {
        const auto field = [&](const char* name) {
            // The form's values are read as bytes of the western code page and become the UTF-16
            // that LoginCheck takes.
            return fromCodePage(CodePage::western, request.get_param_value(name));
        };
        response.set_content(checkLogin_(field("username"), field("password")), plainType);
    });
}

}  // namespace vantorel::servers
