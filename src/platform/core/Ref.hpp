#pragma once

#include <memory>

namespace drovix {

class GameObject;
bool isLive(const GameObject& object);

// A reference to an object or one of its components that reads as missing once the object is destroyed.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(std::weak_ptr<GameObject> owner, T* target) : owner_(std::move(owner)), target_(target) {}

    T* get() const {
        const auto owner = owner_.lock();
        return owner && isLive(*owner) ? target_ : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    std::weak_ptr<GameObject> owner_;
    T* target_ = nullptr;
};

} // namespace drovix
