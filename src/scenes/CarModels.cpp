#include "scenes/CarModels.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"

#include <algorithm>
#include <vector>

namespace drovix {

namespace {

constexpr Vec4 kPaint{1, 1, 1, 1};
constexpr Vec4 kGlass{0.10f, 0.14f, 0.20f, 1};
constexpr Vec4 kDark{0.07f, 0.07f, 0.08f, 1};
constexpr Vec4 kHeadlight{1.0f, 0.97f, 0.82f, 1};
constexpr Vec4 kTaillight{0.85f, 0.05f, 0.04f, 1};
constexpr Vec4 kTyre{0.09f, 0.09f, 0.10f, 1};
constexpr float kWheelWidth = 0.26f;

// One car's shape: side profiles (z along the car, front negative, from the centre of mass; y up)
// extruded across its width, around the shared wheels.
struct CarShape {
    const char* name;
    float width;
    std::vector<Vec2> hull;  // the painted lower body
    std::vector<Vec2> cabin; // the glasshouse
    float cabinWidth;
    float roof;        // thickness of the painted roof on the cabin
    float spoiler;     // height of a rear wing above the hull's tail; 0 for none
    float bedFrom;     // a pickup's open bed from this z to the tail; 0 for none
    float lightHeight; // of the head and tail lights
};

const std::array<CarShape, kCarModelCount> kShapes{{
    {"Hatch",
     1.7f,
     {{-2.0f, 0.28f}, {-2.0f, 0.72f}, {-1.3f, 0.92f}, {1.8f, 0.95f}, {1.9f, 0.75f}, {1.9f, 0.28f}},
     {{-0.75f, 0.925f}, {-0.1f, 1.45f}, {1.3f, 1.45f}, {1.8f, 0.95f}},
     1.55f,
     0.06f,
     0,
     0,
     0.68f},
    {"Coupe",
     1.74f,
     {{-2.2f, 0.25f}, {-2.2f, 0.55f}, {-0.6f, 0.85f}, {1.85f, 0.9f}, {2.15f, 0.8f}, {2.15f, 0.25f}},
     {{-0.5f, 0.85f}, {0.2f, 1.22f}, {0.9f, 1.22f}, {1.95f, 0.88f}},
     1.46f,
     0.05f,
     0.14f,
     0,
     0.55f},
    {"Pickup",
     1.76f,
     {{-2.3f, 0.42f}, {-2.3f, 0.98f}, {-1.85f, 1.12f}, {2.25f, 1.12f}, {2.25f, 0.42f}},
     {{-1.15f, 1.12f}, {-0.7f, 1.78f}, {0.3f, 1.78f}, {0.3f, 1.12f}},
     1.64f,
     0.07f,
     0,
     0.45f,
     0.92f},
    {"Van",
     1.76f,
     {{-2.15f, 0.38f}, {-2.15f, 0.98f}, {-1.6f, 1.15f}, {2.15f, 1.15f}, {2.15f, 0.38f}},
     {{-1.45f, 1.15f}, {-0.85f, 1.84f}, {2.05f, 1.84f}, {2.15f, 1.15f}},
     1.68f,
     0.08f,
     0,
     0,
     0.92f},
    {"Racer",
     1.76f,
     {{-2.25f, 0.22f}, {-2.25f, 0.45f}, {-1.0f, 0.72f}, {1.6f, 0.82f}, {2.2f, 0.7f}, {2.2f, 0.22f}},
     {{-0.6f, 0.75f}, {0.1f, 1.1f}, {0.8f, 1.1f}, {1.6f, 0.82f}},
     1.25f,
     0.04f,
     0.5f,
     0,
     0.5f},
}};

// The roof: the cabin's flat top, raised by its thickness.
std::vector<Vec2> roofOf(const std::vector<Vec2>& cabin, float thickness) {
    float top = 0;
    for (const Vec2& p : cabin)
        top = std::max(top, p.y);
    std::vector<Vec2> flat;
    for (const Vec2& p : cabin)
        if (p.y >= top - 1e-4f) flat.push_back(p);
    if (flat.size() < 2) return {};
    return {{flat.front().x, top},
            {flat.back().x, top},
            {flat.back().x, top + thickness},
            {flat.front().x, top + thickness}};
}

// The rim and its hub are on the tyre's outer face; nothing of them would show inside the tyre. From
// afar, where a wheel is a few pixels across, it has fewer sides and no hub.
MeshHandle wheelMesh(bool far) {
    MeshBuilder b;
    b.cylinder({0, 0, 0}, 1.0f, kWheelWidth, far ? 8 : 12, kTyre);
    b.disc({kWheelWidth * 0.5f + 0.01f, 0, 0}, 0.62f, far ? 6 : 8, 1, kPaint);
    if (!far) b.disc({kWheelWidth * 0.5f + 0.02f, 0, 0}, 0.16f, 6, 1, kDark);
    return b.share();
}

CarModel build(const CarShape& s) {
    CarModel model;
    model.name = s.name;
    const auto [nose, tail] = std::minmax_element(s.hull.begin(), s.hull.end(),
                                                  [](const Vec2& a, const Vec2& b) { return a.x < b.x; });
    const float front = nose->x, back = tail->x, length = back - front, halfW = s.width * 0.5f;
    const float bottom = s.hull.front().y;

    MeshBuilder body;
    if (s.bedFrom > 0) {
        // A pickup: the hull up to the cab's back, then a low bed floor with side walls and a tailgate.
        std::vector<Vec2> cab;
        for (const Vec2& p : s.hull)
            cab.push_back({std::min(p.x, s.bedFrom), p.y});
        body.prism(cab, s.width, 0, kPaint);
        const float bedFloor = bottom + 0.25f, wallTop = s.hull[3].y + 0.15f;
        body.box({0, (bottom + bedFloor) * 0.5f, (s.bedFrom + back) * 0.5f},
                 {s.width, bedFloor - bottom, back - s.bedFrom}, kPaint);
        for (const float side : {-1.0f, 1.0f})
            body.box({side * (halfW - 0.06f), (bedFloor + wallTop) * 0.5f, (s.bedFrom + back) * 0.5f},
                     {0.12f, wallTop - bedFloor, back - s.bedFrom}, kPaint);
        body.box({0, (bedFloor + wallTop) * 0.5f, back - 0.06f}, {s.width, wallTop - bedFloor, 0.12f},
                 kPaint);
    } else {
        body.prism(s.hull, s.width, 0, kPaint);
    }
    body.prism(roofOf(s.cabin, s.roof), s.cabinWidth + 0.04f, 0, kPaint);
    if (s.spoiler > 0) {
        const float deck = s.hull[s.hull.size() - 2].y, top = deck + s.spoiler, z = back - 0.3f;
        for (const float side : {-1.0f, 1.0f})
            body.box({side * halfW * 0.6f, (deck + top) * 0.5f, z}, {0.08f, top - deck, 0.12f}, kPaint);
        body.box({0, top, z}, {s.width * 0.95f, 0.05f, 0.4f}, kPaint);
    }
    model.body = body.share();

    MeshBuilder trim;
    trim.prism(s.cabin, s.cabinWidth, 0, kGlass);
    trim.box({0, bottom + 0.1f, front - 0.04f}, {s.width * 0.98f, 0.2f, 0.1f}, kDark);
    trim.box({0, bottom + 0.1f, back + 0.04f}, {s.width * 0.98f, 0.2f, 0.1f}, kDark);
    trim.box({0, bottom * 0.5f + 0.12f, (front + back) * 0.5f},
             {s.width * 0.8f, bottom * 0.5f, length * 0.9f}, kDark);
    // The lamps: a lit face just off the nose and the tail, facing out.
    const auto lamp = [&](float x, float z, Vec2 size, const Vec4& color) {
        const float w = size.x * 0.5f * (z < 0 ? 1.0f : -1.0f), y0 = s.lightHeight - size.y * 0.5f,
                    y1 = s.lightHeight + size.y * 0.5f;
        trim.quad({x + w, y0, z}, {x - w, y0, z}, {x - w, y1, z}, {x + w, y1, z}, color);
    };
    for (const float side : {-1.0f, 1.0f}) {
        lamp(side * (halfW - 0.3f), front - 0.01f, {0.36f, 0.12f}, kHeadlight);
        lamp(side * (halfW - 0.25f), back + 0.01f, {0.3f, 0.1f}, kTaillight);
    }
    model.trim = trim.share();

    model.wheel = wheelMesh(false);
    model.farWheel = wheelMesh(true);
    model.wheelRadius = kCarWheelRadius;
    const float x = kCarHalfTrack, y = kCarWheelRadius;
    model.wheelPositions = {Vec3(-x, y, kCarFrontAxle), Vec3(x, y, kCarFrontAxle), Vec3(-x, y, kCarRearAxle),
                            Vec3(x, y, kCarRearAxle)};
    float height = 0;
    for (const Vec2& p : s.cabin)
        height = std::max(height, p.y + s.roof);
    model.size = {s.width, height, length};
    return model;
}

} // namespace

const CarModel& carModel(int index) {
    static const std::array<CarModel, kCarModelCount> models = [] {
        std::array<CarModel, kCarModelCount> out;
        for (int i = 0; i < kCarModelCount; ++i)
            out[static_cast<std::size_t>(i)] = build(kShapes[static_cast<std::size_t>(i)]);
        return out;
    }();
    return models.at(static_cast<std::size_t>(index));
}

MaterialHandle vertexColourMaterial() {
    static const MaterialHandle white = std::make_shared<Material>("VertexColour");
    return white;
}

CarLooks addCarLooks(Scene& scene, GameObject& car, int index, MaterialHandle paint, MaterialHandle wheels) {
    const CarModel& model = carModel(index);
    CarLooks looks{};
    looks.body = &scene.create("Body", &car);
    looks.body->add<MeshRenderer>(model.body, std::move(paint));
    looks.trim = &scene.create("Trim", &car);
    looks.trim->add<MeshRenderer>(model.trim, vertexColourMaterial());
    const char* names[] = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};
    for (std::size_t i = 0; i < 4; ++i) {
        GameObject& w = scene.create(names[i], &car);
        w.transform().setLocalPosition(model.wheelPositions[i]);
        GameObject& tyre = scene.create("Tyre", &w);
        tyre.transform().setLocalScale(Vec3(1.0f, model.wheelRadius, model.wheelRadius));
        // Left wheels face outwards too.
        if (i % 2 == 0) tyre.transform().setLocalEulerAngles({0, 180, 0});
        auto& drawn = tyre.add<MeshRenderer>(model.wheel, wheels);
        drawn.farMesh = model.farWheel;
        drawn.farFrom = kFarWheelsFrom;
        looks.wheels[i] = &w;
    }
    return looks;
}

} // namespace drovix
