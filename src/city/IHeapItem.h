#pragma once
// IHeapItem<T>: what Heap<T> needs of its items: the slot the item holds in the heap, and an
// order in which CompareTo(other) is positive when this item should leave the heap first.
template <class T>
class IHeapItem {
public:
    virtual ~IHeapItem() = default;
    virtual int HeapIndex() const = 0;
    virtual void set_HeapIndex(int value) = 0;
    virtual int CompareTo(const T& other) const = 0;
};
