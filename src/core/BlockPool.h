#ifndef MARTEN_BLOCKPOOL_H
#define MARTEN_BLOCKPOOL_H

#include <cstddef>
#include <vector>

// A pool that only grows, a block at a time: each append adds one contiguous
// block that is never resized, so items keep their addresses when later
// blocks come, and a walk over the pool is a plain loop over each block's
// array (what the particle systems step every frame).
template <typename T>
class BlockPool {
public:
    // Adds `count` default-made items as one new block and returns its first
    // item (null for count 0: nothing is added then).
    T* append(size_t count) {
        if (count == 0) return nullptr;
        blocks.emplace_back(count);
        total += count;
        return blocks.back().data();
    }
    // The item at `index` in append order; null outside the pool.
    T* at(size_t index) {
        for (std::vector<T>& block : blocks) {
            if (index < block.size()) return &block[index];
            index -= block.size();
        }
        return nullptr;
    }
    // Calls f(item) for every item, in append order.
    //@{
    template <typename F>
    void forEach(F&& f) {
        for (std::vector<T>& block : blocks)
            for (T& item : block) f(item);
    }
    template <typename F>
    void forEach(F&& f) const {
        for (const std::vector<T>& block : blocks)
            for (const T& item : block) f(item);
    }
    //@}
    // The number of items, all blocks together.
    size_t size() const { return total; }
    // No items yet.
    bool empty() const { return total == 0; }

private:
    std::vector<std::vector<T>> blocks;
    size_t total = 0;
};

#endif
