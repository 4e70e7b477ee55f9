// Turns the arguments of a declared RMI into a message and back.
#pragma once

#include "client/net/message_values.h"
#include "client/net/rmi.h"

#include <optional>
#include <tuple>

namespace vantorel {

/// Appends the arguments, in the order of the declaration.
template <class Interface, uint16_t Id, class... Args>
void writeParams(Tolva::CMessage& message, const Rmi<Interface, Id, void(Args...)>&, RmiParam<Args>... args) {
    (writeValue(message, args), ...);
}

/// Appends the id and the arguments.
template <class Interface, uint16_t Id, class... Args>
void writeRmi(Tolva::CMessage& message, const Rmi<Interface, Id, void(Args...)>& rmi,
              RmiParam<Args>... args) {
    writeValue(message, Id);
    writeParams(message, rmi, args...);
}

/// Reads the arguments that follow the id. A message that is cut short before its last field, or that
/// has an array with an impossible count, makes the whole result empty: its handler would take the
/// missing values for the server's answer.
template <class Interface, uint16_t Id, class... Args>
std::optional<std::tuple<Args...>> readArguments([[maybe_unused]] Tolva::CMessage& message,
                                                 const Rmi<Interface, Id, void(Args...)>&) {
    std::optional<std::tuple<Args...>> arguments(std::in_place);
    if (!std::apply([&](Args&... values) { return (readValue(message, values) && ...); }, *arguments))
        arguments.reset();
    return arguments;
}

}  // namespace vantorel
