#pragma once
// Heap<T>: a binary heap in an array sized once, over items that know their own slot, so that
// updating an item and testing membership take no search.
#include <vector>

#include "city/IHeapItem.h"

template <class T>
class Heap {
public:
    explicit Heap(int maxHeapSize) : items(static_cast<size_t>(maxHeapSize), nullptr) {}

    void Add(T* item) {
        item->set_HeapIndex(currentItemCount);
        items[static_cast<size_t>(currentItemCount)] = item;
        SortUp(item);
        ++currentItemCount;
    }

    T* RemoveFirst() {
        T* first = items[0];
        --currentItemCount;
        items[0] = items[static_cast<size_t>(currentItemCount)];
        items[0]->set_HeapIndex(0);
        SortDown(items[0]);
        return first;
    }

    // The item's order improved.
    void UpdateItem(T* item) { SortUp(item); }

    int Count() const { return currentItemCount; }

    // Only the slots below the count hold items of this heap: a slot past it may still name an
    // item taken out earlier.
    bool Contains(const T* item) const {
        const int index = item->HeapIndex();
        return index >= 0 && index < currentItemCount && items[static_cast<size_t>(index)] == item;
    }

    // Empties the heap for a new search.
    void Clear() { currentItemCount = 0; }

private:
    void SortDown(T* item) {
        while (true) {
            const int left = item->HeapIndex() * 2 + 1;
            const int right = item->HeapIndex() * 2 + 2;
            if (left >= currentItemCount) return;
            int swapIndex = left;
            if (right < currentItemCount &&
                items[static_cast<size_t>(left)]->CompareTo(*items[static_cast<size_t>(right)]) < 0)
                swapIndex = right;
            if (item->CompareTo(*items[static_cast<size_t>(swapIndex)]) >= 0) return;
            Swap(item, items[static_cast<size_t>(swapIndex)]);
        }
    }

    void SortUp(T* item) {
        while (true) {
            T* parent = items[static_cast<size_t>((item->HeapIndex() - 1) / 2)];
            if (item->CompareTo(*parent) <= 0) return;
            Swap(item, parent);
        }
    }

    void Swap(T* a, T* b) {
        items[static_cast<size_t>(a->HeapIndex())] = b;
        items[static_cast<size_t>(b->HeapIndex())] = a;
        const int index = a->HeapIndex();
        a->set_HeapIndex(b->HeapIndex());
        b->set_HeapIndex(index);
    }

    std::vector<T*> items;
    int currentItemCount = 0;
};
