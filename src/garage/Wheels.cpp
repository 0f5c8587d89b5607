/*
 * Defines the ten wheel sets, builds their meshes, draws the chosen one on a car and sells the
 * others. A set is free, won by a video or bought with coins, and its store key depends on which.
 * The shop works through the store: WheelLock() previews a set and notes the offer,
 * Buy_Wheel_Button() reads the note and either charges coins or starts a video, and the video's
 * answer reaches AdCallbackhanler(). TyreDisplay only draws; saving the set a car wears is left to
 * Wheel().
 */
#include "garage/Wheels.hpp"

#include "ads/AdCall.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/services/Services.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Widgets.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace drovix {

namespace {

// What makes the sets look apart: the tyre's width, the rim's size, its spokes and colour.
struct WheelSet {
    float width;  // metres
    float rim;    // of the tyre's radius
    int spokes;   // 0: a solid dish
    float spoke;  // half-width of a spoke, of the radius
    Vec4 colour;
};
// Set k is entry k - 1. The order fixes what saved set numbers mean, so moving an entry would
// change the wheels on cars already fitted.
const std::array<WheelSet, kWheelSets> kSets = {{
    {0.26f, 0.62f, 0, 0.0f, {0.72f, 0.73f, 0.76f, 1}},  // steel dish
    {0.28f, 0.70f, 5, 0.09f, {0.80f, 0.82f, 0.86f, 1}}, // five-spoke silver
    {0.30f, 0.72f, 6, 0.05f, {0.10f, 0.10f, 0.11f, 1}}, // six thin black spokes
    {0.30f, 0.74f, 10, 0.04f, {0.95f, 0.78f, 0.20f, 1}}, // ten gold spokes
    {0.34f, 0.70f, 3, 0.12f, {0.85f, 0.15f, 0.12f, 1}}, // three wide red blades
    {0.26f, 0.66f, 8, 0.05f, {0.25f, 0.55f, 0.95f, 1}}, // eight blue spokes
    {0.36f, 0.78f, 4, 0.10f, {0.95f, 0.95f, 0.97f, 1}}, // four-spoke white, wide tyre
    {0.32f, 0.76f, 12, 0.03f, {0.55f, 0.40f, 0.20f, 1}}, // twelve bronze wires
    {0.38f, 0.80f, 5, 0.05f, {0.20f, 0.85f, 0.45f, 1}},  // five thin green spokes, widest tyre
    {0.34f, 0.82f, 7, 0.07f, {0.98f, 0.45f, 0.05f, 1}},  // seven orange spokes, big rim
}};
constexpr Vec4 kTyre{0.09f, 0.09f, 0.10f, 1};
constexpr Vec4 kWhite{1, 1, 1, 1};
constexpr Vec4 kDeep{0.05f, 0.05f, 0.06f, 1};

// Numbers outside the range are clamped, so 0 draws set 1 and 14 draws set 10.
const WheelSet& setOf(int set) { return kSets[static_cast<std::size_t>(std::clamp(set, 1, kWheelSets) - 1)]; }

} // namespace

// A price of 0 means the set is not sold for coins: set 1 is free, and sets 2 and 3 are won by
// video.
int wheelSetPrice(int set) {
    if (set < 4 || set > kWheelSets) return 0;
    return set <= 6 ? 1000 : 1500;
}

bool wheelSetByVideo(int set) { return set == 2 || set == 3; }

// The two ways of getting a set use different key shapes: set 2 of car 3 is "C3_Wheel_2Lock", set
// 7 is "Car3_W7". Moving a set from one way to the other would lose sight of sets already owned.
std::string wheelUnlockKey(int car, int set) {
    const std::string n = std::to_string(car), k = std::to_string(set);
    return wheelSetByVideo(set) ? "C" + n + "_Wheel_" + k + "Lock" : "Car" + n + "_W" + k;
}

bool wheelSetOwned(const Store& store, int car, int set) {
    if (set == 1) return true;
    if (set < 1 || set > kWheelSets) return false;
    // A set won by a video stays won however many more are watched.
    return store.getInt(wheelUnlockKey(car, set)) >= 1;
}

// Falls back to set 1, which every car owns. Ownership of the saved set is not looked at here.
int savedWheelSet(const Store& store, int car) {
    const int set = store.getInt("Car" + std::to_string(car) + "_Tyre");
    return set >= 1 && set <= kWheelSets ? set : 1;
}

MeshHandle wheelSetMesh(int set) {
    // Each mesh is built on first use and then shared by every wheel wearing that set, so it must
    // not be altered for a single car.
    static std::array<MeshHandle, kWheelSets> made{};
    MeshHandle& mesh = made[static_cast<std::size_t>(std::clamp(set, 1, kWheelSets) - 1)];
    if (mesh) return mesh;
    const WheelSet& s = setOf(set);
    MeshBuilder b;
    b.cylinder({0, 0, 0}, 1.0f, s.width, 16, kTyre);
    // The axle runs along x and the tyre has radius 1. The layers step outwards from this face so
    // that none lies in the plane of another: for width 0.28 the face is at 0.14, the rim at
    // 0.145, the dark dish at 0.15, the spokes at 0.155 and the hub at 0.16.
    const float face = s.width * 0.5f;
    b.disc({face + 0.005f, 0, 0}, s.rim, 16, 1, kWhite);
    if (s.spokes > 0) {
        // The dish sunk between the spokes, the spokes over it, and the hub.
        b.disc({face + 0.010f, 0, 0}, s.rim * 0.86f, 16, 1, kDeep);
        const float x = face + 0.015f;
        for (int i = 0; i < s.spokes; ++i) {
            // Spreads the spokes evenly over a full turn, so five of them stand 72 degrees apart.
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(s.spokes);
            const Vec3 along{0, std::cos(a), std::sin(a)}, across{0, -std::sin(a), std::cos(a)};
            // A spoke starts at 0.12, under the hub of radius 0.16, and ends at 0.88 of the rim,
            // just past the dark dish at 0.86, so no gap shows at either end.
            const Vec3 inner = Vec3{x, 0, 0} + along * 0.12f, outer = Vec3{x, 0, 0} + along * (s.rim * 0.88f);
            b.quad(inner - across * s.spoke, outer - across * s.spoke, outer + across * s.spoke,
                   inner + across * s.spoke, kWhite);
        }
    }
    b.disc({face + 0.02f, 0, 0}, 0.16f, 8, 1, kDeep);
    mesh = b.share();
    return mesh;
}

Vec4 wheelSetRimColour(int set) { return setOf(set).colour; }

// The car model needs a "Tyre" under each of the four wheels, with a mesh renderer on it, because
// show() draws on those.
TyreDisplay& addTyreDisplay(GameObject& car, int carNumber) {
    auto& display = car.add<TyreDisplay>();
    display.car = carNumber;
    const char* wheels[] = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};
    for (std::size_t i = 0; i < display.Tyres.size(); ++i) display.Tyres[i] = car.child(std::string(wheels[i]) + "/Tyre");
    return display;
}

void TyreDisplay::start() { show(savedWheelSet(store(), car)); }

// Changes the look only, which lets it serve for previews as well as for the saved set. The near
// and far meshes change together, so the wheels keep their set at a distance.
void TyreDisplay::show(int set) {
    shown_ = set;
    for (GameObject* tyre : Tyres) {
        auto* drawn = tyre->get<MeshRenderer>();
        drawn->mesh = drawn->farMesh = wheelSetMesh(set);
        // The rim's colour is not part of the mesh, where rim and spokes are white; it is given to
        // the material.
        drawn->material->color = wheelSetRimColour(set);
    }
}

void TyreDisplay::probe(nlohmann::json& out) const { out["wheels"] = shown_; }

void Garage_Car_Wheels::start() {
    guardedAdCall(runtime(), "Garage_Car_Wheels.start",
                  [this] { runtime().services().videoAds->initialize(videoID, false); });
}

// Locks are hidden once a set is owned and never shown again here. Set 1 has no lock, so set 2 is
// entry 0.
void Garage_Car_Wheels::update() {
    for (int car = 1; car <= 5; ++car)
        for (int set = 2; set <= kWheelSets; ++set)
            if (wheelSetOwned(store(), car, set))
                locks[static_cast<std::size_t>(car - 1)][static_cast<std::size_t>(set - 2)]->setActive(false);
}

// Does not ask who owns the set, so callers settle that first: GarageCode::Rim() checks it and
// Buy_Wheel_Button() takes the coins.
void Garage_Car_Wheels::Wheel(int car, int set) {
    store().setInt("Car" + std::to_string(car) + "_Tyre", set);
    displays[static_cast<std::size_t>(car - 1)]->show(set);
    Buy_Wheel->setActive(false);
}

void Garage_Car_Wheels::WheelLock(int car, int set) {
    displays[static_cast<std::size_t>(car - 1)]->show(set); // a preview; the saved set stays
    const bool video = wheelSetByVideo(set);
    Text_To_Purchase->setActive(!video);
    Watch_RewardedAd->setActive(video);
    if (!video) Cash_Prices->text = std::to_string(wheelSetPrice(set));
    Buy_Wheel->setActive(true);
    // Packs car and set into 1..45, nine sets to a car. Car 3 with set 7 gives 2 * 9 + 6 = 24.
    store().setInt("CarWheels", (car - 1) * 9 + (set - 1));
}

void Garage_Car_Wheels::Buy_Wheel_Button() {
    const int c = store().getInt("CarWheels");
    // The packed number stays in the store after the offer closes, so it counts only while the
    // panel is up. A second press after a coin purchase finds it closed and pays nothing.
    if (c < 1 || c > 45 || !Buy_Wheel->activeSelf()) return;
    // Undoes the packing in WheelLock(): 24 gives 23 / 9 + 1 = car 3 and 23 % 9 + 2 = set 7.
    const int car = (c - 1) / 9 + 1, set = (c - 1) % 9 + 2;
    if (wheelSetByVideo(set)) {
        // The answer carries only a result, so the key to unlock is remembered here until it
        // arrives.
        WheelName = wheelUnlockKey(car, set);
        guardedAdCall(runtime(), "Garage_Car_Wheels.ShowAD", [this] {
            // The answer may come after the garage is gone.
            runtime().services().videoAds->show("rewardedVideo", [self = ref<Garage_Car_Wheels>()](ShowResult r) {
                if (auto* shop = self.get()) shop->AdCallbackhanler(r);
            });
        });
        return;
    }
    const int price = wheelSetPrice(set);
    if (store().getInt("Coins") < price) {
        // The wheel offer stays open behind, and the press can be repeated once there are enough
        // coins.
        FreeCash->setActive(true);
        return;
    }
    store().addInt("Coins", -price);
    store().setInt(wheelUnlockKey(car, set), 1);
    // Puts the bought set on, saves it as the car's choice and closes the offer.
    Wheel(car, set);
}

void Garage_Car_Wheels::Buy_Wheel_No() { Buy_Wheel->setActive(false); }

// A failed video shows the error and leaves the offer open for another try. A finished one marks
// the set as owned but does not save it as the one worn; that takes a press that reaches Wheel().
void Garage_Car_Wheels::AdCallbackhanler(ShowResult result) {
    if (result == ShowResult::Failed) ErrorMessagePannel->setActive(true);
    if (result != ShowResult::Finished || WheelName.empty()) return;
    Text_To_Purchase->setActive(true);
    Watch_RewardedAd->setActive(false);
    Buy_Wheel->setActive(false);
    // A second video for a set already won changes nothing.
    if (store().getInt(WheelName) < 1) store().setInt(WheelName, 1);
}

} // namespace drovix
