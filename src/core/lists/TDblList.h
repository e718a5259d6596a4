#pragma once

#include <cstdint>

template <class T> class TDblList;
template <class T> class TDblListIterator;

// One node of a TDblList. Destroying a node destroys its element unless the
// element has been detached (item cleared) first.
template <class T> class TDblListItem
{
public:
    explicit TDblListItem(T* element) : item(element) {}
    ~TDblListItem() { delete item; }
    TDblListItem(const TDblListItem&) = delete;
    TDblListItem& operator=(const TDblListItem&) = delete;

    TDblListItem* prev = nullptr;
    TDblListItem* next = nullptr;
    T* item;
};

// A doubly linked list of pointers that owns its elements: removing an
// element or destroying the list destroys the element, unless it is detached.
// Adding and unlinking are constant time; look-ups walk the list.
template <class T> class TDblList
{
public:
    using Node = TDblListItem<T>;

    TDblList() = default;
    ~TDblList() { Clear(true); }
    TDblList(const TDblList&) = delete;
    TDblList& operator=(const TDblList&) = delete;
    TDblList(TDblList&& other) noexcept { Take(other); }
    TDblList& operator=(TDblList&& other) noexcept
    {
        if (this != &other) {
            Clear(true);
            Take(other);
        }
        return *this;
    }

    uint32_t Count() const { return count; }
    bool IsEmpty() const { return count == 0; }

    void AddHead(T* item)
    {
        orderUnknown |= count > 0;
        LinkBefore(head, new Node(item));
    }
    void AddTail(T* item)
    {
        orderUnknown |= count > 0;
        LinkAfter(tail, new Node(item));
    }

    // The element of the i-th node counted from 0, or null when i >= Count().
    T* ItemAt(uint32_t i) const
    {
        if (i >= count)
            return nullptr;
        Node* node;
        if (i < count / 2) {
            node = head;
            for (; i > 0; --i)
                node = node->next;
        } else {
            node = tail;
            for (uint32_t back = count - 1 - i; back > 0; --back)
                node = node->prev;
        }
        return node->item;
    }

    // Destroys the first node holding item (pointer identity) and the element.
    bool Remove(const T* item) { return Drop(Find(item), true); }
    // As Remove, but the element survives and belongs to the caller again.
    bool Detach(const T* item) { return Drop(Find(item), false); }

    // Removes the first node; returns its element when it is not destroyed.
    T* RemoveHead(bool destroy = true)
    {
        if (!head)
            return nullptr;
        T* item = head->item;
        Drop(head, destroy);
        return destroy ? nullptr : item;
    }

    void Clear(bool destroy = true)
    {
        while (head)
            Drop(head, destroy);
    }

    // The first element for which predicate(element, data) holds, or null.
    T* FirstThat(bool (*predicate)(const T& element, void* data), void* data) const
    {
        return FirstThat([&](const T& element) { return predicate(element, data); });
    }

    template <class Predicate> T* FirstThat(Predicate predicate) const
    {
        for (Node* node = head; node; node = node->next) {
            if (node->item && predicate(*node->item))
                return node->item;
        }
        return nullptr;
    }

    // Range-for support; the loop body may remove the element it was given.
    class RangeIterator
    {
    public:
        explicit RangeIterator(Node* first) : node(first), following(first ? first->next : nullptr)
        {
        }
        T* operator*() const { return node->item; }
        RangeIterator& operator++()
        {
            node = following;
            following = node ? node->next : nullptr;
            return *this;
        }
        bool operator!=(const RangeIterator& other) const { return node != other.node; }

    private:
        Node* node;
        Node* following;
    };
    RangeIterator begin() const { return RangeIterator(head); }
    RangeIterator end() const { return RangeIterator(nullptr); }

protected:
    Node* Head() const { return head; }
    Node* Tail() const { return tail; }

    // Set when an element joined the list other than by ordered insertion, so
    // a sorted list can no longer trust that it is in order.
    bool orderUnknown = false;

    // Inserts node before position (at the tail when position is null).
    void LinkBefore(Node* position, Node* node)
    {
        if (!position) {
            LinkAfter(tail, node);
            return;
        }
        node->next = position;
        node->prev = position->prev;
        if (position->prev)
            position->prev->next = node;
        else
            head = node;
        position->prev = node;
        ++count;
    }

    // Inserts node after position (at the head when position is null).
    void LinkAfter(Node* position, Node* node)
    {
        if (!position && head) {
            LinkBefore(head, node);
            return;
        }
        node->prev = position;
        node->next = position ? position->next : nullptr;
        if (position)
            position->next = node;
        else
            head = node;
        if (node->next)
            node->next->prev = node;
        else
            tail = node;
        ++count;
    }

private:
    friend class TDblListIterator<T>;

    Node* Find(const T* item) const
    {
        for (Node* node = head; node; node = node->next) {
            if (node->item == item)
                return node;
        }
        return nullptr;
    }

    bool Drop(Node* node, bool destroy)
    {
        if (!node)
            return false;
        (node->prev ? node->prev->next : head) = node->next;
        (node->next ? node->next->prev : tail) = node->prev;
        if (--count == 0)
            orderUnknown = false;
        if (!destroy)
            node->item = nullptr;
        delete node;
        return true;
    }

    void Take(TDblList& other)
    {
        head = other.head;
        tail = other.tail;
        count = other.count;
        orderUnknown = other.orderUnknown;
        other.head = other.tail = nullptr;
        other.count = 0;
        other.orderUnknown = false;
    }

    Node* head = nullptr;
    Node* tail = nullptr;
    uint32_t count = 0;
};

// Walks a list in either direction. Postfix steps deliver the current element
// and then move, so a loop built on them may remove the element just
// delivered; prefix steps move first and deliver the new current element.
template <class T> class TDblListIterator
{
public:
    explicit TDblListIterator(const TDblList<T>& walked, bool fromTail = false)
        : list(walked), current(fromTail ? walked.tail : walked.head)
    {
    }

    explicit operator bool() const { return current != nullptr; }
    T* Current() const { return current ? current->item : nullptr; }

    T* operator++() { return Step(current ? current->next : nullptr); }
    T* operator++(int) { return Deliver(current ? current->next : nullptr); }
    T* operator--() { return Step(current ? current->prev : nullptr); }
    T* operator--(int) { return Deliver(current ? current->prev : nullptr); }

    void Restart() { current = list.head; }
    void RestartAtTail() { current = list.tail; }
    // Positions on the node holding item, or at the end when it is absent.
    void Restart(const T* item) { current = list.Find(item); }

private:
    using Node = TDblListItem<T>;

    T* Step(Node* to)
    {
        current = to;
        return Current();
    }

    T* Deliver(Node* to)
    {
        T* item = Current();
        current = to;
        return item;
    }

    const TDblList<T>& list;
    Node* current;
};
