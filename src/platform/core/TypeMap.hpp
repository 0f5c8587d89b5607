#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace drovix {

// One default-constructed value per type, made on first use. Holds the per-run state block of the
// game's class-level flags and the per-scene extensions of the runtime's systems. Components read them
// many times a frame: a type's value is found by its number, not by hashing its name.
class TypeMap {
public:
    template <class T> T& get() {
        const std::size_t i = number<T>();
        if (i >= values_.size()) values_.resize(i + 1);
        auto& slot = values_[i];
        if (!slot) slot = std::shared_ptr<void>(std::make_shared<T>());
        return *static_cast<T*>(slot.get());
    }
    template <class T> T* find() const {
        const std::size_t i = number<T>();
        return i < values_.size() ? static_cast<T*>(values_[i].get()) : nullptr;
    }
    void clear() { values_.clear(); }

private:
    // Types are numbered in the order they are first asked for, the same in every map.
    template <class T> static std::size_t number() {
        static const std::size_t n = counter()++;
        return n;
    }
    static std::atomic<std::size_t>& counter() {
        static std::atomic<std::size_t> count{0};
        return count;
    }

    std::vector<std::shared_ptr<void>> values_;
};

} // namespace drovix
