/*
 * Keeps the process's fault handlers and its last-resort filter, and has the system layer catch
 * faults whenever one is set.
 */
#include "os/faults.h"

#include "os/back_end.h"

#include <atomic>
#include <iterator>

namespace vantorel::os {
namespace {

// Read from fault handlers, so fixed in size and never freed.
FaultHandler handlers[8];
std::atomic<size_t> handlerCount;
std::atomic<void (*)(const Fault&)> unhandledFilter;

}  // namespace

bool system::offerFault(Fault& fault) {
    for (size_t i = handlerCount; i-- > 0;)
        if (handlers[i](fault))
            return true;
    return false;
}

// Null until `setUnhandledFaultFilter` has stored one.
void (*system::unhandledFaultFilter())(const Fault&) {
    return unhandledFilter.load();
}

void addFaultHandler(FaultHandler handler) {
    if (handlerCount < std::size(handlers)) {
        // Stored before the count grows, so a fault between the two steps finds no empty slot.
        handlers[handlerCount] = handler;
        ++handlerCount;
    }
    system::catchFaults();
}

void setUnhandledFaultFilter(void (*filter)(const Fault&)) {
    unhandledFilter = filter;
    system::catchUnhandledFaults();
}

}  // namespace vantorel::os
