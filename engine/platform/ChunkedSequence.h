#pragma once
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

// An ordered sequence, read by index as a vector is, kept in chunks of at most `ChunkSize`
// elements. Erasing anywhere moves only the rest of one chunk, so taking one element out of tens
// of thousands costs about as much as out of a few hundred. Appends fill the last chunk and open a
// new one when it is full; a chunk that runs empty goes, and two neighbours that together hold no
// more than half a chunk become one, so the chunks stay few (at most four per ChunkSize elements,
// plus one). Reading by index finds the chunk by halving; walking with an iterator steps along
// without searching. An erase invalidates every iterator, and an append those into the last chunk.
template <class T, std::size_t ChunkSize = 512>
class ChunkedSequence {
    static_assert(ChunkSize >= 2, "a chunk holds at least two elements");

    struct Chunk {
        std::size_t start;     // index of its first element in the whole sequence
        std::vector<T> items;  // reserved to ChunkSize, so its elements never move on an append
    };

    template <bool Const>
    class Iterator {
        using Owner = std::conditional_t<Const, const ChunkedSequence, ChunkedSequence>;

    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const T*, T*>;
        using reference = std::conditional_t<Const, const T&, T&>;

        Iterator() = default;
        operator Iterator<true>() const  // a vector's iterator converts the same way
            requires(!Const) {
            return {owner_, chunk_, at_, chunkEnd_};
        }

        reference operator*() const { return *at_; }
        pointer operator->() const { return at_; }
        reference operator[](difference_type n) const { return *(*this + n); }

        Iterator& operator++() {
            if (++at_ == chunkEnd_) {
                ++chunk_;
                Point(0);
            }
            return *this;
        }
        Iterator& operator--() {
            if (!at_ || at_ == owner_->chunks_[chunk_].items.data()) {
                --chunk_;
                Point(owner_->chunks_[chunk_].items.size() - 1);
            } else {
                --at_;
            }
            return *this;
        }
        Iterator operator++(int) {
            Iterator was = *this;
            ++*this;
            return was;
        }
        Iterator operator--(int) {
            Iterator was = *this;
            --*this;
            return was;
        }
        Iterator& operator+=(difference_type n) { return *this = ChunkedSequence::At(owner_, Index() + n); }
        Iterator& operator-=(difference_type n) { return *this += -n; }
        friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
        friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
        friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b) { return a.Index() - b.Index(); }

        // Every place holds its own element, and the end none.
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.at_ == b.at_; }
        friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.Index() <=> b.Index(); }

    private:
        friend class ChunkedSequence;
        friend class Iterator<!Const>;
        Iterator(Owner* owner, std::size_t chunk, std::size_t offset) : owner_(owner), chunk_(chunk) { Point(offset); }
        Iterator(Owner* owner, std::size_t chunk, pointer at, pointer chunkEnd)
            : owner_(owner), chunk_(chunk), at_(at), chunkEnd_(chunkEnd) {}
        // Points at the element `offset` of chunk_, or at nothing past the last chunk.
        void Point(std::size_t offset) {
            if (chunk_ < owner_->chunks_.size()) {
                auto& items = owner_->chunks_[chunk_].items;
                at_ = items.data() + offset;
                chunkEnd_ = items.data() + items.size();
            } else {
                at_ = chunkEnd_ = nullptr;
            }
        }
        std::size_t Offset() const { return static_cast<std::size_t>(at_ - owner_->chunks_[chunk_].items.data()); }
        // The position in the whole sequence; the end is past the last chunk.
        difference_type Index() const {
            const std::size_t at =
                chunk_ < owner_->chunks_.size() ? owner_->chunks_[chunk_].start + Offset() : owner_->size_;
            return static_cast<difference_type>(at);
        }

        // The element and the end of its chunk are kept at hand, so stepping and reading touch
        // nothing else until the walk moves on to the next chunk.
        Owner* owner_ = nullptr;
        std::size_t chunk_ = 0;
        pointer at_ = nullptr;
        pointer chunkEnd_ = nullptr;
    };

public:
    using value_type = T;
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    iterator begin() { return {this, 0, 0}; }
    iterator end() { return {this, chunks_.size(), 0}; }
    const_iterator begin() const { return {this, 0, 0}; }
    const_iterator end() const { return {this, chunks_.size(), 0}; }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    T& operator[](std::size_t i) { return *At(this, static_cast<std::ptrdiff_t>(i)); }
    const T& operator[](std::size_t i) const { return *At(this, static_cast<std::ptrdiff_t>(i)); }
    T& front() { return chunks_.front().items.front(); }
    const T& front() const { return chunks_.front().items.front(); }
    T& back() { return chunks_.back().items.back(); }
    const T& back() const { return chunks_.back().items.back(); }

    template <class... Args>
    T& emplace_back(Args&&... args) {
        if (chunks_.empty() || chunks_.back().items.size() == ChunkSize) {
            chunks_.push_back({size_, {}});
            chunks_.back().items.reserve(ChunkSize);
        }
        ++size_;
        return chunks_.back().items.emplace_back(std::forward<Args>(args)...);
    }
    void pop_back() {
        chunks_.back().items.pop_back();
        --size_;
        if (chunks_.back().items.empty()) chunks_.pop_back();
    }
    void clear() {
        chunks_.clear();
        size_ = 0;
    }

    // Erases the element at `at`; returns where the element that followed it now is.
    iterator erase(const_iterator at) {
        std::size_t c = at.chunk_;
        std::size_t offset = at.Offset();
        std::vector<T>& items = chunks_[c].items;
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(offset));
        --size_;
        for (std::size_t later = c + 1; later < chunks_.size(); ++later) --chunks_[later].start;
        if (c + 1 < chunks_.size() && FitTogether(c, c + 1)) Merge(c);
        if (c > 0 && FitTogether(c - 1, c)) {
            offset += chunks_[c - 1].items.size();
            Merge(--c);
        }
        if (chunks_[c].items.empty())
            chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(c));
        else if (offset == chunks_[c].items.size())
            ++c, offset = 0;
        return {this, c, offset};
    }

private:
    bool FitTogether(std::size_t a, std::size_t b) const {
        return chunks_[a].items.size() + chunks_[b].items.size() <= ChunkSize / 2;
    }
    // Moves chunk c + 1's elements onto the end of chunk c, within its reserve, and drops it.
    void Merge(std::size_t c) {
        std::vector<T>& into = chunks_[c].items;
        std::vector<T>& from = chunks_[c + 1].items;
        into.insert(into.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
        chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(c + 1));
    }

    // The iterator at index i (0 to size); the chunk is found by halving over the chunks' starts.
    template <class Self>
    static Iterator<std::is_const_v<Self>> At(Self* self, std::ptrdiff_t i) {
        const std::size_t index = static_cast<std::size_t>(i);
        const auto& chunks = self->chunks_;
        if (index >= self->size_) return {self, chunks.size(), 0};
        const auto after = std::upper_bound(chunks.begin(), chunks.end(), index,
                                            [](std::size_t at, const Chunk& chunk) { return at < chunk.start; });
        const std::size_t c = static_cast<std::size_t>(after - chunks.begin()) - 1;
        return {self, c, index - chunks[c].start};
    }

    std::vector<Chunk> chunks_;
    std::size_t size_ = 0;
};

}  // namespace eng
