#include "client/host/locks.h"

#include <mutex>
#include <unordered_map>

namespace vantorel {
namespace {

std::mutex tableMutex;

/// Never destroyed: exit functions still lock.
auto& locks() {
    static auto& table = *new std::unordered_map<const CRITICAL_SECTION*, std::recursive_mutex>;
    return table;
}

std::recursive_mutex& lockFor(const CRITICAL_SECTION* section) {
    const std::lock_guard guard(tableMutex);
    return locks()[section];
}

}  // namespace

void gameLockInit(const CRITICAL_SECTION* section) {
    lockFor(section);
}

void gameLockEnter(const CRITICAL_SECTION* section) {
    lockFor(section).lock();
}

void gameLockLeave(const CRITICAL_SECTION* section) {
    lockFor(section).unlock();
}

void gameLockDelete(const CRITICAL_SECTION* section) {
    const std::lock_guard guard(tableMutex);
    locks().erase(section);
}

}  // namespace vantorel
