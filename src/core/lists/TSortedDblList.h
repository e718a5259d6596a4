#pragma once

#include "core/lists/TDblList.h"

// A TDblList kept in ascending order of T's "<" by Add. An element goes after
// every element it is not less than, so equal elements stay in the order they
// were added.
template <class T> class TSortedDblList : public TDblList<T>
{
    using Node = typename TDblList<T>::Node;

public:
    void Add(T* item)
    {
        Node* node = new Node(item);
        Node* head = this->Head();
        if (!head || *item < *head->item) {
            this->LinkBefore(head, node);
            return;
        }
        // Elements usually arrive in order; appending is then what the walk
        // from the head would do, without the walk.
        if (IsInOrder() && !(*item < *this->Tail()->item)) {
            this->LinkAfter(this->Tail(), node);
            return;
        }
        Node* position = head;
        while (position->next && !(*item < *position->next->item))
            position = position->next;
        this->LinkAfter(position, node);
    }

private:
    bool IsInOrder()
    {
        if (this->orderUnknown) {
            for (Node* node = this->Head(); node->next; node = node->next) {
                if (*node->next->item < *node->item)
                    return false;
            }
            this->orderUnknown = false;
        }
        return true;
    }
};
