#pragma once

#include "client/host/image.h"

namespace vantorel {

/// The image keeps one pointer to a name for each RMI of an interface, in the order of their ids.
struct RmiNames {
    Address firstPointer;
    Address firstText;  ///< The texts follow one another from here.

    Ptr32<const char16_t> operator[](uint32_t index) const {
        return Ptr32<const char16_t>::fromValue(*pointer(index));
    }

    /// `rmis` have an `index` and a `name`.
    void describe(ImageBuilder& image, const auto& rmis) const {
        Address next = firstText;
        for (const auto& rmi : rmis) {
            const std::u16string name = toUtf16(rmi.name);
            image.text(ImageWideText{next, name});
            image.set(pointer(rmi.index), next);
            next += static_cast<Address>((name.size() + 1) * sizeof(char16_t));
        }
    }

    Global<Address> pointer(uint32_t index) const {
        return {firstPointer + index * uint32_t{sizeof(Address)}};
    }
};

}  // namespace vantorel
