#pragma once

#include "larkmoor/netlib/base/exceptions.h"
#include "larkmoor/netlib/base/heaps.h"

#include <array>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

namespace vantorel::larkmoor::Tolva {

enum class GrowPolicy : uint8_t { normal, fast, exact };

/// The version of the library that the program links; the code of its headers was written for
/// `headerLibraryVersion`.
int32_t GetLibraryVersion();
inline constexpr int32_t headerLibraryVersion = 5;
/// Tells the user and ends the process with exit code 1.
[[noreturn]] void ReportLibraryVersionMismatch();

/// Walks an array and refuses to leave it: a step past the end, or reading where no element is, throws.
template <class Array, class T>
class CheckedIterator {
public:
    using iterator_concept = std::contiguous_iterator_tag;
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::remove_const_t<T>;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T&;

    CheckedIterator() = default;
    CheckedIterator(Array* array, difference_type index) : m_array(array), m_index(index) {}
    operator CheckedIterator<const Array, const T>() const { return {m_array, m_index}; }

    T& operator*() const { return *Element(m_index); }
    /// Where the element is or would be; only reading it is checked.
    T* operator->() const { return m_array->data() + m_index; }
    T& operator[](difference_type offset) const { return *Element(m_index + offset); }

    CheckedIterator& operator++() { return *this += 1; }
    CheckedIterator operator++(int) {
        CheckedIterator before = *this;
        ++*this;
        return before;
    }
    CheckedIterator& operator--() { return *this -= 1; }
    CheckedIterator operator--(int) {
        CheckedIterator before = *this;
        --*this;
        return before;
    }
    CheckedIterator& operator+=(difference_type offset) {
        const difference_type to = m_index + offset;
        if (!m_array || to < 0 || to > m_array->GetCount())
            ThrowArrayIndexOutOfRange();
        m_index = to;
        return *this;
    }
    CheckedIterator& operator-=(difference_type offset) { return *this += -offset; }
    friend CheckedIterator operator+(CheckedIterator at, difference_type offset) { return at += offset; }
    friend CheckedIterator operator+(difference_type offset, CheckedIterator at) { return at += offset; }
    friend CheckedIterator operator-(CheckedIterator at, difference_type offset) { return at -= offset; }
    friend difference_type operator-(const CheckedIterator& a, const CheckedIterator& b) {
        return a.m_index - b.m_index;
    }
    friend bool operator==(const CheckedIterator& a, const CheckedIterator& b) {
        return a.m_index == b.m_index;
    }
    friend auto operator<=>(const CheckedIterator& a, const CheckedIterator& b) {
        return a.m_index <=> b.m_index;
    }

private:
    T* Element(difference_type index) const {
        if (!m_array || index < 0 || index >= m_array->GetCount())
            ThrowArrayIndexOutOfRange();
        return m_array->data() + index;
    }

    Array* m_array = nullptr;
    difference_type m_index = 0;
};

/// An array with checked indexes and a chosen way of growing, on a heap of the caller's or the process
/// heap. It never gives memory back. A `raw` array moves its block by reallocation; any other copies its
/// elements one by one into a new block. New elements are not initialised.
template <class T, bool raw = std::is_trivially_copyable_v<T>>
class CFastArray {
    static_assert(!raw || std::is_trivially_copyable_v<T>, "only plain values may move with their block");

public:
    using iterator = CheckedIterator<CFastArray, T>;
    using const_iterator = CheckedIterator<const CFastArray, const T>;

    CFastArray() = default;
    /// The heap is not the array's own.
    explicit CFastArray(CFastHeap* allocator) : m_allocator(allocator) {}
    /// On the fast heap behind the resource; any other resource leaves the array on the process heap.
    explicit CFastArray(std::pmr::memory_resource& heap) : m_allocator(dynamic_cast<CFastHeap*>(&heap)) {}
    CFastArray(std::span<const T> items) { AddRange(items); }
    CFastArray(const CFastArray& other) : m_allocator(other.m_allocator), m_growPolicy(other.m_growPolicy) {
        // A byte array is what headers and library hand each other first, so its copy checks that they
        // agree.
        if constexpr (std::is_same_v<T, uint8_t>)
            if (GetLibraryVersion() != headerLibraryVersion)
                ReportLibraryVersionMismatch();
        AddRange(other);
    }
    CFastArray(CFastArray&& other) noexcept { Swap(other); }
    CFastArray& operator=(const CFastArray& other) {
        if (this != &other) {
            SetCount(0);
            AddRange(other);
        }
        return *this;
    }
    CFastArray& operator=(CFastArray&& other) noexcept {
        CFastArray taken(std::move(other));
        Swap(taken);
        return *this;
    }
    virtual ~CFastArray() {
        std::destroy_n(m_data, m_count);
        FreeBlock(m_data);
    }

private:
    CFastHeap* m_allocator = nullptr;  ///< Not owned; null is the process heap.
    T* m_data = nullptr;               ///< Null while the capacity is 0.
    int32_t m_count = 0;
    int32_t m_capacity = 0;

public:
    int32_t m_minCapacity = 0;
    GrowPolicy m_growPolicy = GrowPolicy::normal;

    /// Only while the array has no block, as the block must go back to the heap it came from.
    void UseHeap(CFastHeap* allocator) {
        if (m_data)
            throw Exception(u"Collection object can use fast heap only before filled.");
        m_allocator = allocator;
    }

    int32_t GetCount() const { return m_count; }
    int32_t GetCapacity() const { return m_capacity; }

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
        if (count == m_count)
            return;
        if (count > m_capacity)
            Grow(GetRecommendedCapacity(count));
        if (count > m_count)
            std::uninitialized_default_construct(m_data + m_count, m_data + count);
        else
            std::destroy(m_data + count, m_data + m_count);
        m_count = count;
    }
    void Clear() { SetCount(0); }

    void Add(T item) {
        if (m_count == INT32_MAX)
            ThrowIntOutOfRange("Tolva::CFastArray::Add");
        if (m_count == m_capacity)
            Grow(GetRecommendedCapacity(m_count + 1));
        std::construct_at(m_data + m_count, std::move(item));
        ++m_count;
    }
    /// The items are not this array's own.
    void AddRange(std::span<const T> items) { InsertRange(GetCount(), items); }
    void InsertRange(int32_t index, std::span<const T> items) {
        if (index < 0 || index > m_count || items.size() > static_cast<size_t>(INT32_MAX - m_count))
            ThrowInvalidArgument();
        const auto n = static_cast<int32_t>(items.size());
        if (n == 0)
            return;
        const int32_t old = m_count;
        SetCount(old + n);
        std::move_backward(m_data + index, m_data + old, m_data + old + n);
        CopyIn(m_data + index, items);
    }
    /// Removes at most `count` items.
    void RemoveRange(int32_t index, int32_t count) {
        // An index past the end is refused too: the count cut to what follows it would be negative.
        if (index < 0 || index > m_count || count < 0)
            ThrowInvalidArgument();
        count = std::min(count, m_count - index);
        std::move(m_data + index + count, m_data + m_count, m_data + index);
        SetCount(m_count - count);
    }

    T& operator[](int32_t index) { return m_data[Checked(index)]; }
    const T& operator[](int32_t index) const { return m_data[Checked(index)]; }

    T* data() { return m_data; }
    const T* data() const { return m_data; }
    size_t size() const { return static_cast<size_t>(m_count); }
    bool empty() const { return m_count == 0; }
    iterator begin() { return {this, 0}; }
    iterator end() { return {this, m_count}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_count}; }

private:
    size_t Checked(int32_t index) const {
        if (index < 0 || index >= m_count)
            ThrowArrayIndexOutOfRange();
        return static_cast<size_t>(index);
    }

    void Swap(CFastArray& other) noexcept {
        std::swap(m_allocator, other.m_allocator);
        std::swap(m_data, other.m_data);
        std::swap(m_count, other.m_count);
        std::swap(m_capacity, other.m_capacity);
        std::swap(m_minCapacity, other.m_minCapacity);
        std::swap(m_growPolicy, other.m_growPolicy);
    }

    static void CopyIn(T* to, std::span<const T> items) {
        if constexpr (raw) {
            const size_t bytes = items.size_bytes();
            if (bytes <= 32) {
                auto* out = reinterpret_cast<unsigned char*>(to);
                const auto* in = reinterpret_cast<const unsigned char*>(items.data());
                for (size_t i = 0; i < bytes; ++i)
                    out[i] = in[i];
            } else {
                std::memmove(to, items.data(), bytes);
            }
        } else {
            std::ranges::copy(items, to);
        }
    }

    void* AllocBlock(size_t bytes) {
        return m_allocator ? m_allocator->Alloc(bytes) : CProcHeap::Alloc(bytes);
    }
    void FreeBlock(void* block) {
        if (!block)
            return;
        if (m_allocator)
            m_allocator->Free(block);
        else
            CProcHeap::Free(block);
    }

    void Grow(int32_t capacity) {
        const size_t bytes = static_cast<size_t>(capacity) * sizeof(T);
        if (bytes / sizeof(T) != static_cast<size_t>(capacity))
            ThrowIntOutOfRange("Tolva::CFastArray::SetCount");
        T* block = nullptr;
        if (!m_data) {
            block = static_cast<T*>(AllocBlock(bytes));
        } else if constexpr (raw) {
            block = static_cast<T*>(m_allocator ? m_allocator->Realloc(m_data, bytes)
                                                : CProcHeap::Realloc(m_data, bytes));
        } else {
            block = static_cast<T*>(AllocBlock(bytes));
            if (block) {
                std::uninitialized_move_n(m_data, m_count, block);
                std::destroy_n(m_data, m_count);
                FreeBlock(m_data);
            }
        }
        if (!block)
            throw Exception(u"Memory allocation failure!");
        m_data = block;
        m_capacity = capacity;
    }
};

/// A byte array over memory that it does not own and never grows past.
class ArrayWithExternalBuffer {
public:
    /// Null memory leaves the array uninitialised.
    void Init(std::span<uint8_t> memory) {
        if (m_data)
            throw Exception(u"ArrayWithExternalBuffer is already initialized");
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
            throw Exception(u"ArrayWithExternalBuffer is uninitialized yet");
        if (count < 0 || count > m_capacity)
            ThrowInvalidArgument();
        m_count = count;
    }
    void AddRange(std::span<const uint8_t> bytes) {
        if (bytes.empty())
            return;
        if (!m_data)
            throw Exception(u"ArrayWithExternalBuffer is uninitialized yet");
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
    const T* begin() const { return data(); }
    const T* end() const { return data() + m_count; }

private:
    std::unique_ptr<T[]> m_heap;
    int32_t m_count = 0;
    int32_t m_capacity = inside;
    std::array<T, inside> m_inside{};
};

}  // namespace vantorel::larkmoor::Tolva
