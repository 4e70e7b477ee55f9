#pragma once

#include "local_servers/world.h"

#include <future>

namespace vantorel::servers {

/// Carries logins from the web service's threads to the one that owns the world.
class WebLogins {
public:
    /// Waits for `answer`, and gives the body of the login reply.
    std::string ask(const std::u16string& name, const std::u16string& password);
    void answer(World& world);

private:
    std::mutex mutex_;
    std::vector<std::packaged_task<int(World&)>> waiting_;
};

}  // namespace vantorel::servers
