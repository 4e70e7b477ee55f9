#pragma once

#include <span>

namespace vantorel::os {

/// A function that the program serves under the name of a library of the players' system.
struct Export {
    const char* name;
    void* function;
};

template <class Signature>
constexpr Export exported(const char* name, Signature* function) {
    return {name, reinterpret_cast<void*>(function)};
}

/// The version, locale, code page, environment and text functions of KERNEL32.dll that the game calls.
std::span<const Export> kernelExports();

}  // namespace vantorel::os
