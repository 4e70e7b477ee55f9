#pragma once

#include <span>

#include "client/containers/client_deque.h"
#include "client/runtime/memory.h"

namespace vantorel {

/// A fixed stock of records: a view of two fields of their owner, the array and the list of the
/// free records. The owner keeps the records in use in maps of its own, and empties those before
/// `reset`, `release` or a second `init`.
///
///     objectPool<itemInfo> itemPool() { return {itemArray, freeItems}; }
template <class Record>
class objectPool {
public:
    objectPool(Ptr32<Record>& array, ClientDeque<Ptr32<Record>>& freeList)
        : array_(array), freeList_(freeList) {}

    /// Makes `count` free records, in place of any the pool had.
    void init(uint32_t count = Record::poolSize) {
        release();
        make(count);
    }

    /// Makes `count` free records in a pool that holds none yet: its array field is not read.
    void make(uint32_t count = Record::poolSize) {
        array_ = gameNewArray<Record>(count);
        reset();
    }

    /// The record that has been free the longest, or null when all are in use.
    Record* take() {
        if (freeList_.empty())
            return nullptr;
        Record* record = freeList_.front().get();
        freeList_.pop_front();
        return record;
    }

    /// Resets a record and makes it free again.
    void giveBack(Record& record) {
        record.reset();
        freeList_.push_back(&record);
    }

    /// Gives every record back, in array order.
    void reset() {
        freeList_.clear();
        for (Record& record : records())
            giveBack(record);
    }

    /// Destroys the records and frees their array.
    void release() {
        freeList_.clear();
        gameDeleteArray(array_);
    }

    /// All records, free or not.
    std::span<Record> records() const {
        return {array_.get(), array_ ? reinterpret_cast<const uint32_t*>(array_.get())[-1] : 0};
    }

    uint32_t freeCount() const { return freeList_.size(); }

private:
    Ptr32<Record>& array_;
    ClientDeque<Ptr32<Record>>& freeList_;
};

}  // namespace vantorel
