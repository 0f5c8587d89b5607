#pragma once

#include "platform/core/Math.hpp"

#include <map>
#include <memory>
#include <string>

namespace drovix {

// A colour and named float properties ("_Rotation" of a sky), shared by every renderer that uses it:
// recolouring a car's body material repaints all of the body at once.
class Material {
  public:
    explicit Material(std::string materialName = {}, Vec4 materialColor = Vec4(1.0f))
        : name(std::move(materialName)), color(materialColor) {}

    std::string name;
    Vec4 color;

    float getFloat(const std::string& property) const {
        const auto it = floats_.find(property);
        return it == floats_.end() ? 0.0f : it->second;
    }
    void setFloat(const std::string& property, float value) { floats_[property] = value; }

  private:
    std::map<std::string, float, std::less<>> floats_;
};

using MaterialHandle = std::shared_ptr<Material>;

} // namespace drovix
