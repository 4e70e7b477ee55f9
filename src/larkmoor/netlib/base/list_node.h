// An intrusive doubly linked list whose nodes know their list, so that a node erased from a list it is not
// in, or whose neighbours disagree with the list's ends, is reported instead of breaking two lists.
#pragma once

#include "larkmoor/netlib/base/exceptions.h"

namespace vantorel::larkmoor::Tolva {

/// The name under which a list of `T` reports a broken node.
template <class T>
inline constexpr const char* listEraseSite = "Tolva::CListNode::CListOwner::Erase";

/// `T` derives from `CListNode<T>`.
template <class T>
class CListNode {
public:
    class CListOwner {
    public:
        CListOwner() = default;
        CListOwner(const CListOwner&) = delete;
        CListOwner& operator=(const CListOwner&) = delete;

        T* GetFirst() const { return m_first; }
        T* GetLast() const { return m_last; }
        int32_t GetCount() const { return m_count; }

        void PushFront(T* node) {
            Link(node, nullptr, m_first);
            (m_first ? m_first->CListNode::m_previous : m_last) = node;
            m_first = node;
        }
        void PushBack(T* node) {
            Link(node, m_last, nullptr);
            (m_last ? m_last->CListNode::m_next : m_first) = node;
            m_last = node;
        }
        void Erase(T* node) {
            CListNode& links = *node;
            const bool consistent =
                links.m_owner == this &&
                (links.m_previous ? links.m_previous->CListNode::m_next == node : m_first == node) &&
                (links.m_next ? links.m_next->CListNode::m_previous == node : m_last == node);
            if (!consistent)
                throw Exception(u"CListNode reports a consistency problem at %s !", listEraseSite<T>);
            (links.m_previous ? links.m_previous->CListNode::m_next : m_first) = links.m_next;
            (links.m_next ? links.m_next->CListNode::m_previous : m_last) = links.m_previous;
            links.m_previous = links.m_next = nullptr;
            links.m_owner = nullptr;
            --m_count;
        }

    private:
        void Link(T* node, T* previous, T* next) {
            CListNode& links = *node;
            links.m_previous = previous;
            links.m_next = next;
            links.m_owner = this;
            ++m_count;
        }

        T* m_first = nullptr;
        T* m_last = nullptr;
        int32_t m_count = 0;
    };

    T* GetNext() const { return m_next; }
    CListOwner* GetListOwner() const { return m_owner; }

private:
    T* m_previous = nullptr;
    T* m_next = nullptr;
    CListOwner* m_owner = nullptr;
};

class CNetClientWorker;
template <>
inline constexpr const char* listEraseSite<CNetClientWorker> =
    "Tolva::CListNode<class Tolva::CNetClientWorker>::CListOwner::Erase";

}  // namespace vantorel::larkmoor::Tolva
