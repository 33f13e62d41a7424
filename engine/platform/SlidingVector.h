#pragma once
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace eng {

// A contiguous sequence, as a vector is, whose erase closes the gap from whichever side is
// shorter: the elements before the erased one slide back by one when they are fewer than those
// after it. Taking one out of tens of thousands, anywhere, so moves at most half of them. The
// slots left free at the front are given back once they outnumber the elements.
template <class T>
class SlidingVector {
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    std::size_t size() const { return storage_.size() - head_; }
    bool empty() const { return size() == 0; }

    iterator begin() { return storage_.data() + head_; }
    iterator end() { return storage_.data() + storage_.size(); }
    const_iterator begin() const { return storage_.data() + head_; }
    const_iterator end() const { return storage_.data() + storage_.size(); }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    T& operator[](std::size_t i) { return storage_[head_ + i]; }
    const T& operator[](std::size_t i) const { return storage_[head_ + i]; }
    T& front() { return storage_[head_]; }
    const T& front() const { return storage_[head_]; }
    T& back() { return storage_.back(); }
    const T& back() const { return storage_.back(); }

    template <class... Args>
    T& emplace_back(Args&&... args) {
        return storage_.emplace_back(std::forward<Args>(args)...);
    }
    void pop_back() {
        storage_.pop_back();
        if (empty()) clear();
    }
    void clear() {
        storage_.clear();
        head_ = 0;
    }

    // Erases the element at `at`; returns where the element that followed it now is.
    iterator erase(const_iterator at) {
        const std::size_t index = static_cast<std::size_t>(at - begin());
        if (index < size() / 2) {
            iterator first = begin();
            std::move_backward(first, first + index, first + index + 1);
            *first = T();  // the freed front slot holds nothing
            ++head_;
            if (head_ > size()) Compact();
            return begin() + index;
        }
        iterator gap = begin() + index;
        std::move(gap + 1, end(), gap);
        pop_back();
        return begin() + index;
    }

private:
    // Gives back the free front slots, keeping the order.
    void Compact() {
        storage_.erase(storage_.begin(), storage_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
    }

    std::vector<T> storage_;
    std::size_t head_ = 0;  // free slots before the first element
};

}  // namespace eng
