#pragma once

#include "platform/core/Math.hpp"
#include "platform/render/Material.hpp"

namespace drovix {

// Per-scene look (a scene extension): sky, ambient light and fog.
// The sky material's colour is the horizon, `zenith` the top; its "_Rotation" (degrees) turns it.
struct RenderSettings {
    MaterialHandle skybox = std::make_shared<Material>("Sky", Vec4(0.78f, 0.87f, 0.96f, 1.0f));
    Vec3 zenith{0.25f, 0.48f, 0.85f};
    Vec3 ambient{0.42f, 0.45f, 0.50f};
    bool fog = true;
    Vec3 fogColor{0.74f, 0.82f, 0.90f};
    float fogStart = 150.0f;
    float fogEnd = 700.0f;
};

} // namespace drovix
