#include "client/runtime/cstringa.h"

#include "client/host/heap.h"
#include "client/runtime/atl.h"
#include "client/runtime/exceptions.h"

#include <algorithm>
#include <atomic>

namespace vantorel {
namespace {

/// Blocks double up to this many characters, then grow by as many at a time.
constexpr int32_t doublingLimit = 1024;

char* textOrThrow(StringData* data) {
    if (!data)
        throwOutOfMemoryError();
    return data->text();
}

}  // namespace

cstringa::cstringa(const cstringa& other) {
    if (other.text_ && other.data().references > 0) {
        ++std::atomic_ref(other.data().references);
        text_ = other.text_;
    } else {
        assign(other.view());
    }
}

StringData& cstringa::data() const {
    return reinterpret_cast<StringData*>(text_.get())[-1];
}

uint32_t cstringa::size() const {
    return text_ ? static_cast<uint32_t>(data().length) : 0;
}

int32_t cstringa::capacity() const {
    return text_ ? data().allocated : 0;
}

void cstringa::assign(std::string_view text) {
    if (text.empty())
        return clear();
    if (text.size() > INT32_MAX)
        atlThrow(E_INVALIDARG);
    const uintptr_t offset = reinterpret_cast<uintptr_t>(text.data()) - reinterpret_cast<uintptr_t>(c_str());
    const bool inside = offset < size();
    char* characters = prepare(static_cast<int32_t>(text.size()));
    std::memmove(characters, inside ? characters + offset : text.data(), text.size());
    setLength(static_cast<int32_t>(text.size()));
}

void cstringa::clear() {
    if (text_ && empty())
        return;
    if (text_ && data().references < 0) {
        // A locked buffer keeps its block.
        if (data().allocated < 0)
            atlThrow(E_INVALIDARG);
        return setLength(0);
    }
    StringManager& manager = text_ ? *data().manager : *theStringManager;
    release();
    text_ = StringManager::nilString(manager)->text();
}

char* cstringa::prepare(int32_t length) {
    length = std::max(length, static_cast<int32_t>(size()));
    if (!text_ || data().references > 1)
        fork(length);
    else if (capacity() < length)
        reallocate(std::max(length, capacity() + std::min(capacity(), doublingLimit)));
    return text_;
}

void cstringa::fork(int32_t length) {
    StringManager& manager = StringManager::clone(text_ ? *data().manager : *theStringManager);
    char* characters = textOrThrow(StringManager::allocate(manager, length, sizeof(char)));
    const size_t kept = view().copy(characters, static_cast<size_t>(length));
    release();
    text_ = characters;
    // The length is what was copied, the old length whenever the new block holds it: a block asked for
    // fewer characters than the text has would otherwise claim more than it holds, and its terminator
    // would be written past its end.
    setLength(static_cast<int32_t>(kept));
}

void cstringa::reallocate(int32_t length) {
    text_ = textOrThrow(StringManager::reallocate(*data().manager, &data(), length, sizeof(char)));
}

int32_t cstringa::release() {
    if (!text_)
        return 0;
    const int32_t holders = --std::atomic_ref(data().references);
    if (holders <= 0)
        StringManager::free(*data().manager, &data());
    text_ = nullptr;
    return std::max(holders, 0);
}

void cstringa::setLength(int32_t length) {
    data().length = length;
    text_.get()[length] = 0;
}

}  // namespace vantorel
