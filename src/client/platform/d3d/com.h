#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "client/host/ptr32.h"
#include "client/host/win_types.h"

namespace vantorel {

/// The root of every Direct3D and D3DX interface. An object lives until its last Release.
class IUnknown {
public:
    virtual HRESULT QueryInterface(const void* interfaceId, void*& object) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    ~IUnknown() = default;
};

/// Owns one reference to an object.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    /// Takes a reference of its own; see adopt() for a newly made object.
    ComPtr(T* object) : object_(object) {
        if (object_)
            object_->AddRef();
    }
    ComPtr(const ComPtr& other) : ComPtr(other.object_) {}
    ComPtr(ComPtr&& other) noexcept : object_(other.detach()) {}
    ~ComPtr() {
        if (object_)
            object_->Release();
    }

    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    /// Takes over the caller's reference.
    static ComPtr adopt(T* object) {
        ComPtr result;
        result.object_ = object;
        return result;
    }

    /// Hands the reference to the caller.
    T* detach() { return std::exchange(object_, nullptr); }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    operator T*() const { return object_; }

private:
    T* object_ = nullptr;
};

/// Where a call stores the object it returns: a pointer, a field of a client record or a ComPtr.
/// The receiver owns one reference.
template <class T>
class Out {
public:
    Out(T*& slot) : slot_(&slot), store_([](void* to, T* object) { *static_cast<T**>(to) = object; }) {}
    Out(Ptr32<T>& slot)
        : slot_(&slot), store_([](void* to, T* object) { *static_cast<Ptr32<T>*>(to) = object; }) {}
    Out(ComPtr<T>& slot)
        : slot_(&slot),
          store_([](void* to, T* object) { *static_cast<ComPtr<T>*>(to) = ComPtr<T>::adopt(object); }) {}
    /// No slot: nothing may be stored.
    Out(std::nullptr_t) {}

    explicit operator bool() const { return slot_ != nullptr; }

    /// Passes on the caller's reference.
    void adopt(T* object) const { store_(slot_, object); }

    /// Passes on a new reference.
    void share(T* object) const {
        if (object)
            object->AddRef();
        adopt(object);
    }

private:
    void* slot_ = nullptr;
    void (*store_)(void*, T*) = nullptr;
};

/// Releases the object in a pointer or Ptr32, if there is one, and empties the slot.
template <class Slot>
void safeRelease(Slot& slot) {
    if (slot)
        slot->Release();
    slot = nullptr;
}

namespace d3d {

/// Reference counting for an implementation of `Interface`.
template <class Interface>
class Com : public Interface {
public:
    Com() = default;
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;

    HRESULT QueryInterface(const void*, void*& object) override {
        object = nullptr;
        return E_NOINTERFACE;
    }

    uint32_t AddRef() override { return ++refCount; }

    uint32_t Release() override {
        const uint32_t left = --refCount;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    virtual ~Com() = default;

private:
    std::atomic<uint32_t> refCount{1};
};

}  // namespace d3d
}  // namespace vantorel
