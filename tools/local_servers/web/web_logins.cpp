/*
 * Passes a login from a web thread to the world's thread and its result back through a future.
 * ask() queues a task and blocks; answer(), called by the world's owner, runs what is queued and
 * so wakes the askers.
 */
#include "local_servers/web/web_logins.h"

namespace vantorel::servers {
namespace {

enum WebResult { accepted = 0, wrongCredentials = 1, duplicate = 2, serverOffline = 98 };

constexpr std::chrono::seconds patience(10);

WebResult check(World& world, const cstring& name, const cstring& password) {
    if (world.authenticate(name, password) != result::ok)
        return wrongCredentials;
    // The account surely exists once authenticate says ok; a gameHost means it is already in the
    // game.
    return world.findAccount(name)->gameHost == noHost ? accepted : duplicate;
}

}  // namespace

std::string WebLogins::ask(const std::u16string& name, const std::u16string& password) {
    std::future<int> answered;
    {
        const std::scoped_lock lock(mutex_);
        // Copies name and password, because the task stays queued when ask() gives up after ten
        // seconds and replies 98.
        answered =
            waiting_.emplace_back([=](World& world) { return check(world, name, password); }).get_future();
    }
    const bool inTime = answered.wait_for(patience) == std::future_status::ready;
    return format("result=%d\n", inTime ? answered.get() : serverOffline);
}

void WebLogins::answer(World& world) {
    const std::scoped_lock lock(mutex_);
    for (auto& login : waiting_)
        login(world);
    waiting_.clear();
}

}  // namespace vantorel::servers
