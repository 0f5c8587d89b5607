#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace drovix {

class Component;

// A component whose scene references a level builder checks once the level is built, so that a
// missing one is a clear error then instead of a crash mid-race.
class RequiresReferences {
  public:
    // Throws std::logic_error naming the object and every missing field.
    virtual void requireReferences() const = 0;

  protected:
    ~RequiresReferences() = default;
};

// Collects the names of unset fields; `check` throws when there is one.
class References {
  public:
    References& need(const char* field, const void* reference);
    template <class T, std::size_t N>
    References& need(const char* field, const std::array<T*, N>& references) {
        for (std::size_t i = 0; i < N; ++i)
            if (!references[i]) missing_.push_back(std::string(field) + "[" + std::to_string(i) + "]");
        return *this;
    }
    void check(const Component& component, const std::string& type) const;

  private:
    std::vector<std::string> missing_;
};

} // namespace drovix
