#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// The linked sequence behind the process-wide lists: it keeps its own copies
// in the order of appending, and offers append, remove all and a cursor walk.
// Elements live in blocks of a fixed number, made as the sequence grows and
// never moved, so that the memory per element stays close to the element
// itself and appending allocates once per block rather than once per element.
template <class Element>
class ISequence {
    // The length must be a power of two, because shift and mask stand in for division and
    // remainder. With 64 elements per block, index 130 is slot 2 of block 2.
    static constexpr std::size_t blockShift = 6;
    static constexpr std::size_t blockLength = std::size_t{1} << blockShift;

    // Raw bytes, aligned for Element: making a block constructs no element, and freeing it
    // destroys none, so the sequence has to do both itself.
    struct Block {
        alignas(Element) unsigned char bytes[blockLength * sizeof(Element)];
        // The elements are created by placement new inside a byte array; std::launder makes the
        // converted pointer usable to reach them.
        Element* slot(std::size_t index) { return std::launder(reinterpret_cast<Element*>(bytes)) + index; }
    };

public:
    // Stays usable while elements are appended, but an end iterator taken earlier keeps the old
    // size and does not take in new elements. A default-constructed iterator has no sequence and
    // must not be dereferenced.
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = Element;
        using difference_type = std::ptrdiff_t;
        using pointer = const Element*;
        using reference = const Element&;

        const_iterator() = default;

        reference operator*() const { return sequence_->at(index_); }
        pointer operator->() const { return &sequence_->at(index_); }
        reference operator[](difference_type offset) const
        {
            // Computed in signed numbers so that a negative offset reaches back.
            return sequence_->at(static_cast<std::size_t>(static_cast<difference_type>(index_) + offset));
        }

        const_iterator& operator++()
        {
            ++index_;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++index_;
            return before;
        }
        const_iterator& operator--()
        {
            --index_;
            return *this;
        }
        const_iterator operator--(int)
        {
            const_iterator before = *this;
            --index_;
            return before;
        }
        const_iterator& operator+=(difference_type offset)
        {
            index_ = static_cast<std::size_t>(static_cast<difference_type>(index_) + offset);
            return *this;
        }
        const_iterator& operator-=(difference_type offset) { return *this += -offset; }
        friend const_iterator operator+(const_iterator at, difference_type offset) { return at += offset; }
        friend const_iterator operator+(difference_type offset, const_iterator at) { return at += offset; }
        friend const_iterator operator-(const_iterator at, difference_type offset) { return at -= offset; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b)
        {
            return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
        }
        // Comparisons look at the index alone, so they make sense just between iterators of the
        // same sequence.
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.index_ == b.index_; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.index_ <=> b.index_; }

    private:
        friend class ISequence;
        const_iterator(const ISequence* sequence, std::size_t index) : sequence_(sequence), index_(index) {}

        const ISequence* sequence_ = nullptr;
        std::size_t index_ = 0;
    };

    // Starts at the first element. isValid asks for the current size, so a walk also reaches
    // elements appended on the way; element does no check itself and needs isValid to be true.
    class Cursor {
    public:
        explicit Cursor(const ISequence& sequence) : sequence_(&sequence) {}
        void setToFirst() { index_ = 0; }
        void setToNext() { ++index_; }
        bool isValid() const { return index_ < sequence_->size_; }
        const Element& element() const { return sequence_->at(index_); }

    private:
        const ISequence* sequence_;
        std::size_t index_ = 0;
    };

    // The expected size is ignored: blocks are allocated when an append needs them.
    explicit ISequence(std::size_t expectedSize = 100) { (void)expectedSize; }
    ~ISequence() { removeAll(); }
    // With copying declared and no move operations, moving from a sequence copies its elements as
    // well.
    ISequence(const ISequence& other)
    {
        for (const Element& element : other)
            emplaceLast(element);
    }
    ISequence& operator=(const ISequence& other)
    {
        // Without this test, assigning a sequence to itself would empty the source before copying
        // it.
        if (this != &other) {
            removeAll();
            for (const Element& element : other)
                emplaceLast(element);
        }
        return *this;
    }

    // Counts every change of the sequence: what is worked out from its
    // elements and kept holds while the count stays the same.
    std::uint64_t generation() const { return generation_; }

    void addAsLast(const Element& element) { emplaceLast(element); }
    // A temporary element is moved in rather than copied.
    void addAsLast(Element&& element) { emplaceLast(std::move(element)); }
    // Builds the element in its place at the end.
    template <class... Arguments>
    void emplaceLast(Arguments&&... arguments)
    {
        const std::size_t block = size_ >> blockShift;
        if (block == blocks_.size())
            blocks_.push_back(std::unique_ptr<Block>(new Block));  // left uninitialised
        ::new (static_cast<void*>(blocks_[block]->slot(size_ & (blockLength - 1))))
            Element(std::forward<Arguments>(arguments)...);
        ++size_;
        ++generation_;
    }
    void removeAll()
    {
        for (std::size_t i = 0; i < size_; ++i)
            slot(i)->~Element();
        size_ = 0;
        blocks_.clear();
        ++generation_;
    }
    std::size_t numberOfElements() const { return size_; }
    bool isEmpty() const { return size_ == 0; }
    const Element& elementAt(const Cursor& cursor) const { return cursor.element(); }

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size_); }

private:
    // Does no range check: the index must be below size_, or at least that of the element being
    // built. It returns a mutable pointer even from a const sequence, which removeAll needs; at
    // hands it out as const.
    Element* slot(std::size_t index) const { return blocks_[index >> blockShift]->slot(index & (blockLength - 1)); }
    const Element& at(std::size_t index) const { return *slot(index); }

    std::vector<std::unique_ptr<Block>> blocks_;
    std::size_t size_ = 0;
    std::uint64_t generation_ = 0;
};
