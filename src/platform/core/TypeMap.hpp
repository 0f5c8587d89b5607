#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace drovix {

// One default-constructed value per type, made on first use. Holds the per-run state block of the
// game's class-level flags and the per-scene extensions of the runtime's systems.
class TypeMap {
public:
    template <class T> T& get() {
        auto& slot = values_[std::type_index(typeid(T))];
        if (!slot) slot = std::shared_ptr<void>(std::make_shared<T>());
        return *static_cast<T*>(slot.get());
    }
    template <class T> T* find() const {
        const auto it = values_.find(std::type_index(typeid(T)));
        return it == values_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    void clear() { values_.clear(); }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> values_;
};

} // namespace drovix
