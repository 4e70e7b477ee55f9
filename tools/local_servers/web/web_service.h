#pragma once

#include "os/signatures.h"

#include <functional>
#include <mutex>
#include <set>
#include <thread>

namespace httplib {
class Server;
}

namespace vantorel::servers {

/// What the launcher talks to: login, news, the signed update and the banners, all from one game folder.
/// It serves on threads of its own.
class WebService {
public:
    /// Answers with the body of the login reply. Several threads may call it at once.
    using LoginCheck = std::function<std::string(const std::u16string& name, const std::u16string& password)>;

    /// PEM files; with none, the service speaks plain HTTP.
    struct Certificate {
        std::string certificate;
        std::string key;
    };

    WebService(std::string gameFolder, os::SigningKey key, LoginCheck checkLogin,
               Certificate certificate = {});
    ~WebService();

    /// Publishes the folder and starts to serve. Port 0 takes any free one; false when the port is taken.
    bool listen(uint16_t port);
    /// False when the certificate or its key cannot be used.
    bool serves() const;
    uint16_t port() const { return port_; }
    /// HTTPS names the service `localhost`, the name its certificate is for.
    std::string site() const;

    /// Makes the folder, as it is now, the update on offer.
    void publish();

private:
    struct Release {
        std::string manifest;
        std::string signature;
        std::string bannerList;
        std::set<std::string> files;  ///< All that may be downloaded.
    };

    void addRoutes();
    void listFiles(const std::string& subfolder, Release& release) const;
    std::shared_ptr<const Release> release() const;

    const std::string folder_;
    const os::SigningKey key_;
    const LoginCheck checkLogin_;
    const bool secure_;
    mutable std::mutex mutex_;
    std::shared_ptr<const Release> release_;
    std::unique_ptr<httplib::Server> server_;
    std::thread listener_;
    uint16_t port_ = 0;
};

}  // namespace vantorel::servers
