#pragma once

#include "larkmoor/netlib/base/exceptions.h"

#include <array>
#include <memory>
#include <memory_resource>
#include <vector>

namespace vantorel::larkmoor::Tolva {

enum class GrowPolicy : uint8_t { normal, fast, exact };

/// The version of the library that the program links; the code of its headers was written for
/// `headerLibraryVersion`.
int32_t GetLibraryVersion();
inline constexpr int32_t headerLibraryVersion = 5;
/// Tells the user and ends the process with exit code 1.
[[noreturn]] void ReportLibraryVersionMismatch();

/// An array with checked indexes and a chosen way of growing. It never gives memory back.
template <class T>
class CFastArray {
public:
    CFastArray() = default;
    explicit CFastArray(std::pmr::memory_resource& heap) : m_items(&heap) {}
    CFastArray(std::span<const T> items) { AddRange(items); }
    CFastArray(const CFastArray& other)
        : m_growPolicy(other.m_growPolicy), m_minCapacity(other.m_minCapacity), m_items(other.m_items) {
        // A byte array is what headers and library hand each other first, so its copy checks that they
        // agree.
        if constexpr (std::is_same_v<T, uint8_t>)
            if (GetLibraryVersion() != headerLibraryVersion)
                ReportLibraryVersionMismatch();
    }
    CFastArray(CFastArray&&) noexcept = default;
    CFastArray& operator=(const CFastArray&) = default;
    CFastArray& operator=(CFastArray&&) noexcept = default;

    GrowPolicy m_growPolicy = GrowPolicy::normal;
    int32_t m_minCapacity = 0;

    int32_t GetCount() const { return static_cast<int32_t>(m_items.size()); }
    int32_t GetCapacity() const { return static_cast<int32_t>(m_items.capacity()); }

    int32_t GetRecommendedCapacity(int32_t count) const {
        const int32_t eighth = GetCount() / 8;
        int64_t spare = 0;
        if (m_growPolicy == GrowPolicy::normal)
            spare = std::clamp(eighth, 4, 1024);
        else if (m_growPolicy == GrowPolicy::fast)
            spare = std::max({eighth, 16, static_cast<int32_t>(64 / sizeof(T))});
        else if (m_growPolicy != GrowPolicy::exact)
            ThrowInvalidArgument();
        return static_cast<int32_t>(std::clamp<int64_t>(count + spare, m_minCapacity, INT32_MAX));
    }

    void SetCount(int32_t count) {
        if (count < 0)
            ThrowInvalidArgument();
        MakeRoom(static_cast<size_t>(count));
        m_items.resize(static_cast<size_t>(count));
    }
    void Clear() { m_items.clear(); }

    void Add(T item) {
        MakeRoom(m_items.size() + 1);
        m_items.push_back(std::move(item));
    }
    /// The items are not this array's own.
    void AddRange(std::span<const T> items) { InsertRange(GetCount(), items); }
    void InsertRange(int32_t index, std::span<const T> items) {
        if (index < 0 || index > GetCount())
            ThrowInvalidArgument();
        MakeRoom(m_items.size() + items.size());
        m_items.insert(m_items.begin() + index, items.begin(), items.end());
    }
    /// Removes at most `count` items.
    void RemoveRange(int32_t index, int32_t count) {
        // An index past the end is refused too: the count cut to what follows it would be negative.
        if (index < 0 || index > GetCount() || count < 0)
            ThrowInvalidArgument();
        const auto first = m_items.begin() + index;
        m_items.erase(first, first + std::min(count, GetCount() - index));
    }

    T& operator[](int32_t index) { return m_items[Checked(index)]; }
    const T& operator[](int32_t index) const { return m_items[Checked(index)]; }

    T* data() { return m_items.data(); }
    const T* data() const { return m_items.data(); }
    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    T* begin() { return data(); }
    T* end() { return data() + size(); }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size(); }

private:
    size_t Checked(int32_t index) const {
        if (index < 0 || index >= GetCount())
            ThrowArrayIndexOutOfRange();
        return static_cast<size_t>(index);
    }

    void MakeRoom(size_t count) {
        if (count <= m_items.capacity())
            return;
        if (count > INT32_MAX)
            ThrowIntOutOfRange("Tolva::CFastArray::SetCount");
        try {
            m_items.reserve(static_cast<size_t>(GetRecommendedCapacity(static_cast<int32_t>(count))));
        } catch (const std::bad_alloc&) {
            throw Exception("Memory allocation failure!");
        }
    }

    std::pmr::vector<T> m_items;
};

/// A byte array over memory that it does not own and never grows past.
class ArrayWithExternalBuffer {
public:
    /// Null memory leaves the array uninitialised.
    void Init(std::span<uint8_t> memory) {
        if (m_data)
            throw Exception("ArrayWithExternalBuffer is already initialized");
        // Empty memory at a real address is taken as an empty array: a field of no bytes that a peer
        // sends is then parsed as empty, where refusing it would raise out of the receive path.
        if (!memory.data())
            return;
        if (memory.size() > static_cast<size_t>(INT32_MAX))
            ThrowInvalidArgument();
        m_data = memory.data();
        m_count = 0;
        m_capacity = static_cast<int32_t>(memory.size());
    }
    bool IsInitialized() const { return m_data != nullptr; }

    int32_t GetCount() const { return m_count; }
    int32_t GetCapacity() const { return m_capacity; }
    std::span<uint8_t> GetData() const { return {m_data, static_cast<size_t>(m_count)}; }

    void SetCount(int32_t count) {
        if (!m_data)
            throw Exception("ArrayWithExternalBuffer is uninitialized yet");
        if (count < 0 || count > m_capacity)
            ThrowInvalidArgument();
        m_count = count;
    }
    void AddRange(std::span<const uint8_t> bytes) {
        if (bytes.empty())
            return;
        if (!m_data)
            throw Exception("ArrayWithExternalBuffer is uninitialized yet");
        if (bytes.size() > static_cast<size_t>(m_capacity - m_count))
            ThrowInvalidArgument();
        const int32_t start = m_count;
        SetCount(m_count + static_cast<int32_t>(bytes.size()));
        std::ranges::copy(bytes, m_data + start);
    }
    void Clear() {
        if (m_data)
            m_count = 0;
    }

private:
    uint8_t* m_data = nullptr;  ///< Null while uninitialised.
    int32_t m_count = 0;
    int32_t m_capacity = 0;
};

/// A working list that lives inside its owner while it holds at most `inside` entries, and on the heap
/// beyond. Entries are plain values; new ones are zero.
template <class T, int32_t inside = 100>
class StackArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    /// 0: grow by an eighth of the count, within 4 to 1024.
    int32_t m_growBy = 0;

    int32_t GetCount() const { return m_count; }
    int32_t GetCapacity() const { return m_capacity; }

    void SetCount(int32_t count) {
        if (count < 0)
            ThrowInvalidArgument();
        if (count == 0) {
            m_heap.reset();
            m_capacity = inside;
        } else if (count > m_capacity) {
            const int32_t spare = m_growBy > 0 ? m_growBy : std::clamp(m_count / 8, 4, 1024);
            const int32_t capacity = std::max(m_capacity + spare, count);
            auto heap = std::make_unique<T[]>(static_cast<size_t>(capacity));
            std::copy_n(data(), m_count, heap.get());
            m_heap = std::move(heap);
            m_capacity = capacity;
        }
        std::fill(data() + std::min(m_count, count), data() + count, T{});
        m_count = count;
    }
    void Add(T item) {
        SetCount(m_count + 1);
        data()[m_count - 1] = item;
    }

    T& operator[](int32_t index) {
        if (index < 0 || index >= m_count)
            ThrowInvalidArgument();
        return data()[index];
    }

    T* data() { return m_heap ? m_heap.get() : m_inside.data(); }
    const T* data() const { return m_heap ? m_heap.get() : m_inside.data(); }
    T* begin() { return data(); }
    T* end() { return data() + m_count; }

private:
    std::unique_ptr<T[]> m_heap;
    int32_t m_count = 0;
    int32_t m_capacity = inside;
    std::array<T, inside> m_inside{};
};

}  // namespace vantorel::larkmoor::Tolva
