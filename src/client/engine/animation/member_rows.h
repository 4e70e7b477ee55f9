#pragma once

// The small members that the animation, mesh and model records all register.

#include "client/runtime/memory.h"

namespace vantorel {

inline constexpr const char* memberPrologue = "55 8b ec 51 89 4d fc";

/// Fields without an initial value keep their bytes.
template <class Record>
Record& constructInPlace(Record& record) {
    return *new (&record) Record;
}

template <class Record, auto Field>
const char* copyTextTo(Record& record, const char* text) {
    return (record.*Field = text).c_str();
}

/// Frees the array that a field points to through the client's operator delete[], and clears the field.
template <class Record, auto Field>
void freeMemberWith(Record& record) {
    auto& field = record.*Field;
    using Item = std::remove_cvref_t<decltype(*field)>;
    static_assert(std::is_trivially_destructible_v<Item>, "the client's delete runs no destructors");
    if (field) {
        clientDeleteArray(field.get());
        field = nullptr;
    }
}

}  // namespace vantorel
