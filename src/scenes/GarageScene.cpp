/*
 * Builds the whole garage screen, from the 3D showroom to the last overlay, and wires every part
 * to the components that run it. buildGarageScene first calls buildShowroom for the cars, paint
 * materials and cameras, then puts a GarageCode on the canvas and fills its pointers as the
 * builders above it make the screen. The cars must be in GarageCode before the tuning and wheel
 * shops are built, since both read them there. Objects made later lie over earlier ones, so the
 * order of calls is also the stacking order: screen, offers, shops, dialogs, notices, cover,
 * loading. Dialogs are made after the shops and offers that share them, so those pointers are
 * filled in at the end.
 */
#include "scenes/Scenes.hpp"
#include "scenes/UiKit.hpp"

#include "ads/CreditStaticAd.hpp"
#include "ads/CreditVideoAdd.hpp"
#include "ads/RewardedAdsCounter.hpp"
#include "garage/CameraRotate.hpp"
#include "garage/CarSpeed.hpp"
#include "garage/GarageCode.hpp"
#include "garage/Paint.hpp"
#include "garage/Tuning.hpp"
#include "garage/Wheels.hpp"
#include "scenes/CarModels.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/ui/DefaultButtons.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/core/Animation.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/services/Services.hpp"

namespace drovix {

namespace {

using GarageHandler = void (GarageCode::*)();
// A button's click on the garage's handler.
std::function<void()> on(GarageCode& garage, GarageHandler handler) {
    // The garage is held by reference and the handler by value, so the GarageCode must outlive
    // every button wired this way. The handler may be a local of the caller.
    return [&garage, handler] { (garage.*handler)(); };
}

constexpr Vec4 kShowroomRims{0.72f, 0.73f, 0.76f, 1};
// A lock shows the colour it covers, dimmed.
constexpr Vec4 kLockShade{0.02f, 0.03f, 0.06f, 0.55f};
constexpr Vec4 kLockRed{1.0f, 0.23f, 0.31f, 1};
constexpr Vec4 kLockPanel{0.10f, 0.12f, 0.18f, 1}; // nothing of the set's button shows through

// The parts both free-coins offers show: the button with its shine, the "Free" / countdown text and the
// countdown's clock.
struct OfferFace {
    // Plain pointers into the scene: the face owns nothing and serves to carry the three parts
    // back to the offer's component.
    GameObject* spin;
    GameObject* timer;
    Text* rTime;
};

// The two offer components share no type here, so the face is returned for the caller to copy into
// whichever component it has.
OfferFace offerFace(UiKit& ui, GameObject& offer, const std::string& buttonName, const std::string& caption,
                    std::function<void()> onClick) {
    Button& button = ui.button(offer, buttonName, {20, 20, 300, 90}, caption, std::move(onClick));
    GameObject& spin = ui.panel(button.gameObject(), "spin", {10, 8, 280, 10}, {1, 1, 1, 0.45f});
    // The shine lies on the button, and without this it would take the clicks that land on it.
    spin.get<Image>()->raycastTarget = false;
    Text& rTime = ui.label(offer, "RTime", {20, 122, 200, 48}, "Free", 34, palette::kGold, TextAlign::Left);
    GameObject& timer = ui.panel(offer, "Timer", {250, 126, 40, 40}, palette::kGold, false);
    timer.get<Image>()->cornerRadius = 20;
    return {&spin, &timer, &rTime};
}

// The free-coins offers, a dialog: a rewarded video for 250 coins, an interstitial for 100.
GameObject& buildFreeCash(Scene& scene, UiKit& ui, GameObject& parent) {
    GameObject& scrim = ui.panel(parent, "FreeCash_Pannel", {}, palette::kScrim, false);
    // buildGarageScene finds this box again by its name to hang the close button on it, so the
    // name must stay the same in both places.
    GameObject& panel = ui.panel(scrim, "FreeCash_Pannel_Box", {450, 130, 380, 540}, palette::kPanel);
    panel.get<Image>()->cornerRadius = 22;
    ui.label(panel, "FreeCash_Title", {20, 20, 340, 56}, "FREE COINS", 36, palette::kGold).bold = true;

    GameObject& videoOffer = ui.panel(panel, "CreditVideoAdd", {20, 96, 340, 200}, palette::kButtonQuiet);
    // The component is added before its face is built because the button's click captures it by
    // reference. The same order holds for the interstitial below.
    auto& video = videoOffer.add<CreditVideoAdd>();
    video.videoID = scene.runtime().services().ads.gameId;
    video.Click = &videoOffer.add<AudioSource>();
    video.Click->clip = "click";
    const OfferFace videoFace =
        offerFace(ui, videoOffer, "FiveStarButton", "VIDEO +250", [&video] { video.FiveStarButton(); });
    video.spin = videoFace.spin;
    video.Timer = videoFace.timer;
    video.RTime = videoFace.rTime;
    // Made after the button and the countdown, so that it covers them when shown.
    video.AdnotAvailable = &ui.panel(videoOffer, "AdnotAvailable", {}, palette::kScrim, false);
    ui.label(*video.AdnotAvailable, "AdnotAvailable_Text", {}, "No video right now", 30);

    GameObject& staticOffer = ui.panel(panel, "CreditStaticAd", {20, 316, 340, 200}, palette::kButtonQuiet);
    auto& interstitial = staticOffer.add<CreditStaticAd>();
    const OfferFace staticFace = offerFace(ui, staticOffer, "StaticAd_Button", "AD +100",
                                           [&interstitial] { interstitial.StaticAd_Button(); });
    interstitial.spin = staticFace.spin;
    interstitial.Timer = staticFace.timer;
    interstitial.RTime = staticFace.rTime;
    // The scrim is returned, not the box: switching it on or off takes the box and both offers
    // with it.
    return scrim;
}

// A score out of ten of a car's race number against the fastest car's, never quite empty.
float barFill(float value, float best) { return 0.25f + 0.75f * value / best; }

// What a player compares, from the numbers the car races with: its top speed, the engine torque that
// pulls its equal mass, and the grip of the chassis every car shares.
GameObject& buildStatSheet(UiKit& ui, GameObject& parent, int car) {
    // A car without a speed counts as 0 and shows the quarter bar that barFill leaves at the
    // bottom of its range.
    const float speed = chosenCarSpeed(car).value_or(0.0f);
    // The last car is taken as the fastest. If a car before it is made faster, that car's bar runs
    // past its track, so the measure has to change with the order of speeds. The fallback of 1
    // keeps the division defined.
    const float best = chosenCarSpeed(kCarModelCount).value_or(1.0f);
    GameObject& panel = ui.panel(parent, "Car" + std::to_string(car) + "_Specification", {30, 150, 330, 330},
                                 palette::kPanel);
    panel.get<Image>()->cornerRadius = 22;
    // Cars are numbered from 1 throughout this code, while carModel counts from 0.
    ui.label(panel, "CarName", {24, 18, 290, 50}, carModel(car - 1).name, 34, palette::kGold, TextAlign::Left)
        .bold = true;
    struct Row {
        const char* name;
        const char* caption;
        float fill;
    };
    // Top speed and acceleration are drawn from the same ratio, so the two bars are equally long
    // on every sheet. Handling is a fixed 0.7, the same for every car, which makes a bar of 282 *
    // 0.7 = 197.4.
    const Row rows[] = {{"TopSpeed", "TOP SPEED", barFill(speed, best)},
                        {"Acceleration", "ACCELERATION", barFill(speed, best)},
                        {"Handling", "HANDLING", 0.7f}};
    // Rows start at 84, 162 and 240, and the last bar ends at 240 + 40 + 18 = 298, inside the
    // panel's 330. A fourth row would start at 318 and not fit.
    float y = 84;
    for (const Row& row : rows) {
        ui.label(panel, row.name, {24, y, 290, 34}, row.caption, 22, palette::kText, TextAlign::Left);
        GameObject& bar = ui.panel(panel, std::string(row.name) + "_Bar", {24, y + 40, 282, 18},
                                   palette::kButtonQuiet);
        bar.get<Image>()->cornerRadius = 9;
        GameObject& fill = ui.panel(bar, "Fill", {0, 0, 282 * row.fill, 18}, palette::kButton);
        fill.get<Image>()->cornerRadius = 9;
        y += 78;
    }
    return panel;
}

// The mark in the top right corner of the choice a car wears.
GameObject& chosenMark(UiKit& ui, GameObject& choice, float width) {
    // The ring is 20 wide and starts 24 from the right edge, which leaves a gap of 4: on a 74 wide
    // swatch it spans 50 to 70. The dot is its child, so switching the returned ring shows or
    // hides both. Neither takes clicks, so a press on the corner still reaches the choice beneath.
    GameObject& ring = ui.panel(choice, "Chosen", {width - 24, 4, 20, 20}, palette::kText, false);
    ring.get<Image>()->sprite = "circle";
    ring.get<Image>()->raycastTarget = false;
    GameObject& dot = ui.panel(ring, "Chosen_Dot", {5, 5, 10, 10}, palette::kButton);
    dot.get<Image>()->sprite = "circle";
    dot.get<Image>()->raycastTarget = false;
    return ring;
}

// A shop's panel at the right of the showroom, sliding in from the edge when opened.
GameObject& shopPanel(UiKit& ui, GameObject& parent, const std::string& name) {
    // The panel ends at 880 + 370 = 1250, 30 short of the 1280 wide screen. The paint, tuning and
    // wheel shops share this one place, so two open at once would cover each other.
    GameObject& shop = ui.panel(parent, name, {880, 130, 370, 430}, palette::kPanel, false);
    shop.get<Image>()->cornerRadius = 22;
    UiKit::slideIn(shop, {80, 0});
    return shop;
}

// Car N's rims: a swatch per wheel set in its rim colour, a set not yet won marked with what it takes.
void buildRims(UiKit& ui, GameObject& parent, GarageCode& garage, int car) {
    const std::string prefix = "Car" + std::to_string(car);
    // A clear panel that only groups the cells. The rims of every car lie in this same rectangle,
    // so one car's group should be shown at a time.
    GameObject& rims = ui.panel(parent, prefix + "_Rims", {20, 84, 330, 332}, {0, 0, 0, 0});
    garage.RimPannels[static_cast<std::size_t>(car - 1)] = &rims;
    for (int set = 1; set <= kWheelSets; ++set) {
        // Five columns 66 apart and rows 166 apart: set 7 has index 6, so column 1 and row 1, at
        // {66, 166}. Ten sets fill two rows and end at 322 of the group's 332.
        const Rect at{static_cast<float>((set - 1) % 5) * 66, static_cast<float>((set - 1) / 5) * 166, 60, 156};
        // The car and set are captured by value because they are loop variables, gone by the time
        // of a click.
        GameObject& cell = ui.button(rims, prefix + "_Rim" + std::to_string(set), at, "",
                                     [&garage, car, set] { garage.Rim(car, set); }, palette::kButtonQuiet)
                               .gameObject();
        GameObject& rim = ui.panel(cell, "Rim", {4, 10, 52, 52}, wheelSetRimColour(set));
        rim.get<Image>()->sprite = "circle";
        rim.get<Image>()->raycastTarget = false;
        GameObject& hub = ui.panel(rim, "Hub", {18, 18, 16, 16}, {0.05f, 0.05f, 0.06f, 1});
        hub.get<Image>()->sprite = "circle";
        hub.get<Image>()->raycastTarget = false;
        ui.label(cell, "Set", {0, 70, 60, 36}, std::to_string(set), 26).bold = true;
        garage.RimChosen[static_cast<std::size_t>(car - 1)][static_cast<std::size_t>(set - 1)] =
            &chosenMark(ui, cell, at.w);
        // Set 1 has no lock, so RimLocks starts at set 2: set 2 is stored at index 0 and set 10 at
        // index 8. Code that reads the array must use the same shift.
        if (set == 1) continue;
        // This lock is a mark and not a button. Its image lets clicks through to the cell, so
        // GarageCode::Rim is called for a set that is still locked as well.
        GameObject& lock = ui.panel(cell, "RimLock", {4, 112, 52, 34}, kLockRed);
        lock.get<Image>()->cornerRadius = 10;
        lock.get<Image>()->raycastTarget = false;
        ui.label(lock, "RimLock_Text", {}, wheelSetByVideo(set) ? "AD" : std::to_string(wheelSetPrice(set)), 15)
            .bold = true;
        garage.RimLocks[static_cast<std::size_t>(car - 1)][static_cast<std::size_t>(set - 2)] = &lock;
    }
}

// The paint shop: a panel per car of twelve colour swatches, slots 3..12 under their lock buttons with
// the price, and the purchase dialog.
void buildPaintShop(UiKit& ui, GameObject& parent, GarageCode& garage) {
    GameObject& shop = shopPanel(ui, parent, "Paint_Pannel");
    garage.Paint_Pannel = &shop;
    const auto wire = [&garage](GarageHandler handler) { return on(garage, handler); };
    ui.button(shop, "Paint_Click", {20, 14, 160, 52}, "PAINT", wire(&GarageCode::Paint_Click), palette::kButtonQuiet);
    ui.button(shop, "Rims_Click", {190, 14, 160, 52}, "RIMS", wire(&GarageCode::Rims_Click), palette::kButtonQuiet);
    // The glow bars sit under their tab buttons, inset by 8 on both sides: 20 + 8 = 28, and 160 -
    // 16 = 144 wide. Moving a tab button means moving its bar.
    garage.Paint_Glow = &ui.panel(shop, "Paint_Glow", {28, 62, 144, 5}, palette::kButton);
    garage.Rims_Glow = &ui.panel(shop, "Rims_Glow", {198, 62, 144, 5}, palette::kButton, false);
    garage.Paint_Pannel1 = &ui.group(shop, "Paint_Pannel1");
    garage.Rims_Pannel = &ui.group(shop, "Rims_Pannel");
    // The shop starts on the paint tab. The two groups fill the same space, so one must be off
    // whenever the other is on.
    garage.Rims_Pannel->setActive(false);
    for (int car = 1; car <= kCarModelCount; ++car) {
        const std::string prefix = "Car" + std::to_string(car);
        buildRims(ui, *garage.Rims_Pannel, garage, car);
        // The swatches of every car share this rectangle, and PaintPannels holds one group per car
        // so that the garage can show the right one.
        GameObject& colours = ui.panel(*garage.Paint_Pannel1, prefix + "_Paint", {20, 76, 330, 340}, {0, 0, 0, 0});
        garage.PaintPannels[static_cast<std::size_t>(car - 1)] = &colours;
        for (int slot = 1; slot <= kPaintSlots; ++slot) {
            // Four columns 84 apart and rows 112 apart: slot 7 has index 6, so column 2 and row 1,
            // at {168, 112}. Slot 12 lands at {252, 224} and ends at 324 of the group's 340.
            const Rect at{static_cast<float>((slot - 1) % 4) * 84, static_cast<float>((slot - 1) / 4) * 112, 74, 100};
            const auto pick = [&garage, car, slot] { garage.Color(car, slot); };
            // The palette is read with the slot itself, not slot - 1, because entry 0 is the
            // colour a showroom car starts with. It therefore needs one entry more than there are
            // slots.
            GameObject& colour = ui.button(colours, prefix + "_Color" + std::to_string(slot), at, "", pick,
                                           kPaintPalette[static_cast<std::size_t>(slot)])
                                     .gameObject();
            garage.PaintChosen[static_cast<std::size_t>(car - 1)][static_cast<std::size_t>(slot - 1)] =
                &chosenMark(ui, colour, at.w);
            if (slot < kFirstLockedSlot) continue;
            const auto ask = [&garage, car, slot] { garage.Lock(car, slot); };
            // The lock is a button of its own, with the swatch's rectangle and made after it, so
            // it takes the click and asks to buy where the swatch would paint. It is the swatch's
            // sibling and not its child, so hiding the lock leaves the swatch in place and free to
            // be pressed.
            Button& lock = ui.button(colours, prefix + "_Lock" + std::to_string(slot), at,
                                     std::to_string(paintSlotPrice(slot)), ask, kLockShade);
            // Counted from the first locked slot: with locks on 3..12, slot 3 is stored at index 0
            // and slot 12 at index 9.
            garage.PaintLocks[static_cast<std::size_t>(car - 1)][static_cast<std::size_t>(slot - kFirstLockedSlot)] =
                &lock.gameObject();
        }
    }
}

// The tuning shop: per car, the suspension and camber sliders previewed on its showroom car, and the
// buy-and-apply or apply button.
ModificationShop& buildTuningShop(UiKit& ui, GameObject& parent, GarageCode& garage) {
    GameObject& shop = shopPanel(ui, parent, "Modification_Pannel");
    garage.Modification_Pannel = &shop;
    ui.label(shop, "Modification_Title", {20, 16, 330, 50}, "TUNING", 34, palette::kGold).bold = true;
    // One shop component serves all the cars, while the sliders belong to a tuning component per
    // car made in the loop below.
    auto& buying = shop.add<ModificationShop>();
    // This one line of text is shared: the shop and every car's tuning component point to it, so
    // the last of them to write wins.
    buying.Check_Text = &ui.label(shop, "Check_Text", {20, 380, 330, 36}, "", 24, palette::kGold);
    for (int car = 1; car <= kCarModelCount; ++car) {
        const std::string prefix = "Car" + std::to_string(car);
        GameObject& panel = ui.panel(shop, prefix + "_Modification", {20, 76, 330, 300}, {0, 0, 0, 0});
        garage.CarModification[static_cast<std::size_t>(car - 1)] = &panel;
        // On the showroom car, so that the car shows its saved tuning whenever it is shown.
        GameObject& showroomCar = *garage.Cars[static_cast<std::size_t>(car - 1)];
        auto& tuning = showroomCar.add<GarageCarModification>();
        tuning.car = car;
        tuning.Check_Text = buying.Check_Text;
        ui.label(panel, "SuspensionCaption", {0, 0, 330, 34}, "SUSPENSION HEIGHT", 22, palette::kText, TextAlign::Left);
        Text& height = ui.label(panel, "SuspensionValue", {230, 0, 100, 34}, "", 22, palette::kGold, TextAlign::Right);
        tuning.slider = &ui.slider(panel, "slider", {0, 40, 330, 36});
        // The body rises a centimetre a band, too little to see from afar: the panel says it.
        tuning.slider->onValueChanged = [&tuning, &height](float x) {
            tuning.OnhSliderChanged();
            height.text = tuningBand(x) > 0 ? "+" + std::to_string(tuningBand(x)) + " cm" : "";
        };
        ui.label(panel, "CamberCaption", {0, 100, 330, 34}, "CAMBER", 22, palette::kText, TextAlign::Left);
        Text& camber = ui.label(panel, "CamberValue", {230, 100, 100, 34}, "", 22, palette::kGold, TextAlign::Right);
        tuning.slider2 = &ui.slider(panel, "slider2", {0, 140, 330, 36});
        tuning.slider2->onValueChanged = [&tuning, &camber](float x) {
            tuning.OnhSliderChanged2();
            const int band = tuningBand(x); // 1.5 degrees a band
            // Whole-number arithmetic with the half put back by hand: band 3 gives 9 / 2 = 4 and,
            // being odd, adds ".5" for "-4.5"; band 2 gives exactly "-3". The escape at the end is
            // the degree sign.
            camber.text = band > 0 ? "-" + std::to_string(band * 3 / 2) + (band % 2 ? ".5" : "") + "\u00b0" : "";
        };
        // The looks come from the showroom car itself, so buildShowroom must have dressed it
        // before this shop is built.
        tuning.looks = tunedLooks(showroomCar);
        const std::size_t i = static_cast<std::size_t>(car - 1);
        // The buy and the apply button share one rectangle, so just one of them may be active. The
        // panel starts on buying, which is why the apply button is switched off below.
        buying.ApplyLocked[i] = &ui.button(panel, "ApplyLocked_" + std::to_string(car), {40, 210, 250, 70},
                                           "BUY  " + std::to_string(kTuningPrice),
                                           [&buying, car] { buying.ApplyLockedCar(car); })
                                     .gameObject();
        buying.ApplyUnLocked[i] = &ui.button(panel, prefix + "UnLocked_Mod", {40, 210, 250, 70}, "APPLY",
                                             [&buying, car] { buying.UnLocked_Mod(car); })
                                       .gameObject();
        buying.ApplyUnLocked[i]->setActive(false);
    }
    // Returned because the dialog for too few coins does not exist yet: buildGarageScene sets it
    // on the shop later.
    return buying;
}

// The wheel shop: per car the ten sets' buttons, sets 2..10 under their locks (a video for sets 2 and
// 3, the price for the others), and the purchase dialog.
Garage_Car_Wheels& buildWheelShop(Scene& scene, UiKit& ui, GameObject& parent, GarageCode& garage) {
    GameObject& shop = shopPanel(ui, parent, "Wheels_Pannel");
    garage.Wheels_Pannel = &shop;
    ui.label(shop, "Wheels_Title", {20, 16, 330, 50}, "WHEELS", 34, palette::kGold).bold = true;
    auto& wheels = shop.add<Garage_Car_Wheels>();
    // The wheel shop needs the ads id itself because two of its sets are won by a video.
    wheels.videoID = scene.runtime().services().ads.gameId;
    garage.WheelShop = &wheels;
    for (int car = 1; car <= kCarModelCount; ++car) {
        const std::string n = std::to_string(car);
        GameObject& panel = ui.panel(shop, "Car" + n + "_Wheels", {20, 76, 330, 340}, {0, 0, 0, 0});
        garage.Car_Wheels[static_cast<std::size_t>(car - 1)] = &panel;
        // The shop changes the tyres of the showroom car through this display, which buildShowroom
        // added to it, so the showroom has to come first.
        wheels.displays[static_cast<std::size_t>(car - 1)] = garage.Cars[static_cast<std::size_t>(car - 1)]->get<TyreDisplay>();
        for (int set = 1; set <= kWheelSets; ++set) {
            // Two columns 168 apart and rows 68 apart: set 5 has index 4, so column 0 and row 2,
            // at {0, 136}. Set 10 lands at {168, 272} and ends at 332 of the panel's 340.
            const Rect at{static_cast<float>((set - 1) % 2) * 168, static_cast<float>((set - 1) / 2) * 68, 158, 60};
            ui.button(panel, "Car" + n + "_Wheel_" + std::to_string(set), at, "SET " + std::to_string(set),
                      [&wheels, car, set] { wheels.Wheel(car, set); }, palette::kButtonQuiet);
            if (set == 1) continue;
            const std::string caption = wheelSetByVideo(set) ? "VIDEO" : std::to_string(wheelSetPrice(set));
            // Laid exactly over the set's button and made after it, so a click on a locked set
            // goes to WheelLock and not to Wheel. As with the rims, set 1 has no lock and set 2 is
            // stored at index 0.
            wheels.locks[static_cast<std::size_t>(car - 1)][static_cast<std::size_t>(set - 2)] =
                &ui.button(panel, "C" + n + "_Wheel_" + std::to_string(set) + "Lock", at, caption,
                           [&wheels, car, set] { wheels.WheelLock(car, set); }, kLockPanel)
                     .gameObject();
        }
    }
    return wheels;
}

// What the showroom hands to the screen, as plain pointers to objects that belong to the scene.
// The arrays hold five while the loops run to kCarModelCount, so the two must change together.
struct Showroom {
    std::array<GameObject*, 5> cars;
    std::array<MaterialHandle, 5> paint;
    CameraRotate* orbit;
    GameObject* wheelCamera;
};

// The showroom: the five cars on a turntable under a key light, in a dim hall, and the camera that
// circles them.
Showroom buildShowroom(Scene& scene) {
    auto& look = scene.extensions().get<RenderSettings>();
    look.fog = false;
    look.ambient = {0.30f, 0.32f, 0.38f};

    MeshBuilder hall;
    // The floor is 0.1 thick and centred at -0.05, so its top is at height 0, where the turntable
    // stands. Walls close the back and both sides; the side at negative z, where the camera
    // starts, has none.
    hall.box({0, -0.05f, 0}, {40, 0.1f, 40}, {0.16f, 0.17f, 0.20f, 1});
    hall.box({0, 4, 9}, {40, 8, 0.2f}, {0.12f, 0.14f, 0.19f, 1});
    hall.box({-9, 4, 0}, {0.2f, 8, 40}, {0.13f, 0.15f, 0.20f, 1});
    hall.box({9, 4, 0}, {0.2f, 8, 40}, {0.13f, 0.15f, 0.20f, 1});
    GameObject& floor = scene.create("Hall");
    floor.add<MeshRenderer>(hall.share(), vertexColourMaterial(), true);

    GameObject& turntable = scene.create("Turntable");
    MeshBuilder disc;
    disc.cylinder({0, 0, 0}, 3.4f, 0.12f, 48, {0.34f, 0.35f, 0.38f, 1});
    // The smaller disc is shifted 0.02 along X, which the quarter turn below makes into height.
    // Its face so stands just above the wider disc's; in one plane the two would flicker.
    disc.cylinder({0.02f, 0, 0}, 3.0f, 0.12f, 48, {0.26f, 0.27f, 0.30f, 1});
    GameObject& plate = scene.create("Plate", &turntable);
    plate.transform().setLocalEulerAngles({0, 0, 90}); // the cylinder lies along X; the plate lies flat
    plate.add<MeshRenderer>(disc.share(), vertexColourMaterial(), true);

    std::array<GameObject*, 5> cars{};
    std::array<MaterialHandle, 5> paint{};
    for (int i = 0; i < kCarModelCount; ++i) {
        GameObject& car = scene.create("Car" + std::to_string(i + 1), &turntable);
        // The cars all stand on the same spot in the middle of the turntable, so one should be
        // visible at a time. The 0.06 is repeated in the wheel camera's aim below.
        car.transform().setLocalPosition({0, 0.06f, 0});
        // Each car has a body material of its own, shared by its mesh, its CarPaint and, through
        // the returned array, GarageCode::carBody. Recolouring it through any of these repaints
        // this car and leaves the others as they are.
        const auto body = std::make_shared<Material>(car.name() + "_Paint", kPaintPalette[0]);
        addCarLooks(scene, car, i, body, std::make_shared<Material>(car.name() + "_Rims", kShowroomRims));
        addTyreDisplay(car, i + 1);
        auto& saved = car.add<CarPaint>();
        saved.carBody = body;
        saved.car = i + 1;
        cars[static_cast<std::size_t>(i)] = &car;
        paint[static_cast<std::size_t>(i)] = body;
    }

    // High over the camera's left shoulder: the side and wheels the player first sees are lit.
    GameObject& key = scene.create("KeyLight");
    key.transform().setPosition({-8, 9, -2});
    // The aim is worked out from the position, so the light has to be placed before it is turned.
    // The two cameras below follow the same order.
    key.transform().lookAt({0, 0, 0});
    key.add<Light>().intensity = 1.15f;

    GameObject& target = scene.create("CarTarget");
    // The camera circles a point 0.55 above the floor, so that the body of the car and not its
    // tyres is at the centre.
    target.transform().setPosition({0, 0.55f, 0});
    GameObject& camera = scene.create("FollowCarCamera");
    camera.transform().setPosition({-6.3f, 2.6f, -7.4f});
    camera.transform().lookAt(target.transform().position());
    auto& view = camera.add<Camera>();
    view.clearFlags = CameraClear::SolidColor;
    view.clearColor = {0.06f, 0.07f, 0.10f, 1};
    view.fieldOfView = 42.0f;
    // Between a look along the floor and one from above, never into the car or out of the hall.
    auto& orbit = camera.add<CameraRotate>();
    orbit.targetObject = &target.transform();
    // Taken from where the camera was placed, so that the orbit starts without a jump: the offset
    // (-6.3, 2.05, -7.4) is about 9.93 long. A new start position must keep this between the two
    // limits below.
    orbit.averageDistance = glm::length(camera.transform().position() - target.transform().position());
    orbit.minDistance = 4.5f;
    orbit.maxDistance = 12.0f;
    orbit.yMinLimit = -50;
    orbit.yMaxLimit = -3;

    // Low beside the front wheel on the camera's side, the wheel between the car's sheet and the shop.
    GameObject& wheelCamera = scene.create("WheelCamera");
    // The centre of the front wheel on the negative x side. The 0.06 is the height the cars are
    // raised on the turntable, so a change there must be made here too.
    const Vec3 wheel{-kCarHalfTrack, kCarWheelRadius + 0.06f, kCarFrontAxle};
    wheelCamera.transform().setPosition(wheel + Vec3{-3.3f, 0.35f, -1.5f});
    wheelCamera.transform().lookAt(wheel + Vec3{0, 0.1f, 0});
    auto& close = wheelCamera.add<Camera>();
    close.clearFlags = CameraClear::SolidColor;
    close.clearColor = view.clearColor;
    close.fieldOfView = 30.0f;
    // The showroom opens on the orbiting camera. The garage holds both camera objects and has to
    // keep one of them active.
    wheelCamera.setActive(false);
    return {cars, paint, &orbit, &wheelCamera};
}

// A part of the screen that slides `away` while a drag turns the car, and back after it.
GameObject& screenPart(UiKit& ui, GameObject& canvas, const std::string& name, const std::string& awayClip,
                       const std::string& backClip, Vec2 away) {
    GameObject& part = ui.group(canvas, name);
    auto& slide = part.add<Animation>();
    const Vec3 off{away.x, away.y, 0};
    // The clips mirror each other: one ends at the offset where the other begins, both in 0.2
    // seconds and at unchanged scale. For the bottom part, `away` is {0, 260}, so it drops 260 and
    // later rises by as much. The caller names the clips, and those names are the keys they are
    // played by.
    slide.clips[awayClip] = {{{0.0f, Vec3(0), Vec3(1)}, {0.2f, off, Vec3(1)}}, false, Animation::Ease::Out};
    slide.clips[backClip] = {{{0.0f, off, Vec3(1)}, {0.2f, Vec3(0), Vec3(1)}}, false, Animation::Ease::Out};
    return part;
}

// The cover of the cut to and from the wheels: two black bars meet in the middle, hold while the camera
// switches, and part again.
GameObject& buildWheelCover(UiKit& ui, GameObject& canvas) {
    GameObject& cover = ui.group(canvas, "BW_Pannel");
    for (const float side : {-1.0f, 1.0f}) {
        // Each bar is 1280 by 400, one from 0 and one from 400, so that together they cover the
        // 1280 by 800 screen.
        GameObject& bar = ui.panel(cover, side < 0 ? "BW_Top" : "BW_Bottom", {0, side < 0 ? 0.0f : 400.0f, 1280, 400},
                                   {0.01f, 0.01f, 0.02f, 1});
        auto& shut = bar.add<Animation>();
        // A bar's own height outwards: the top bar rests at -400 and the bottom one at +400, both
        // just off the screen.
        const Vec3 open{0, side * 400.0f, 0};
        // The bars close in 0.2 seconds, stay shut until 0.3 and are open again at 0.5. The camera
        // has to be switched between 0.2 and 0.3, or the change is seen.
        shut.clips["Shut"] = {{{0.0f, open, Vec3(1)}, {0.2f, Vec3(0), Vec3(1)}, {0.3f, Vec3(0), Vec3(1)}, {0.5f, open, Vec3(1)}},
                              false, Animation::Ease::Out};
        // Switching the cover on is what starts the cut, so it must be switched off again before
        // it can play another time.
        shut.playOnEnable = "Shut";
    }
    DefaultButtons::mark(cover, nullptr, nullptr); // no key acts on the screen in the middle of the cut
    cover.setActive(false);
    return cover;
}

// A notice with one line and its OK button, named after the handler that closes it.
GameObject& buildNotice(UiKit& ui, GameObject& canvas, const std::string& name, const std::string& title,
                        const std::string& message, const std::string& closeName, std::function<void()> close) {
    GameObject& box = ui.dialog(canvas, name, title, 300);
    ui.label(box, name + "_Message", {30, 100, 440, 60}, message, 24);
    Button& ok = ui.button(box, closeName, {160, 190, 180, 80}, "OK", std::move(close));
    // OK is both the confirming and the closing button, so either key dismisses the notice.
    DefaultButtons::mark(*box.parent(), &ok, &ok);
    // The dialog call gives the box, but the notice is shown and hidden by the box's parent, which
    // takes the box with it.
    return *box.parent();
}

// The offer of a car won by watching videos: progress "n/needed" and the watch button. Its notices are
// the garage's, set once they exist.
template <class Counter>
RewardedAdsCounter& buildAdUnlock(Scene& scene, UiKit& ui, GameObject& parent, const std::string& name,
                                  int needed) {
    // The type is a parameter so that each offer gets its own counter class, while callers see
    // both as RewardedAdsCounter, which it must derive from. `needed` goes into the captions and
    // is not passed to the counter, so it has to agree with the number the counter class itself
    // asks for.
    GameObject& offer = ui.panel(parent, name, {950, 150, 300, 330}, {0, 0, 0, 0});
    auto& counter = offer.add<Counter>();
    counter.videoID = scene.runtime().services().ads.gameId;
    GameObject& image = ui.panel(offer, "RewardPannelImage", {}, palette::kPanel);
    image.get<Image>()->cornerRadius = 22;
    counter.RewardPannelImage = &image;
    counter.Text_ = &ui.label(offer, "Text_", {20, 20, 260, 90},
                              "WATCH " + std::to_string(needed) + " VIDEOS\nTO UNLOCK", 24, palette::kGold)
                         .gameObject();
    GameObject& progress = ui.panel(offer, "Counter", {20, 120, 260, 60}, palette::kButtonQuiet);
    counter.Counter = &progress;
    counter.Show_Watch_Ads = &ui.label(progress, "Show_Watch_Ads", {}, "0/" + std::to_string(needed), 32);
    counter.Button = &ui.button(offer, "ShowAd", {20, 196, 260, 70}, "WATCH VIDEO", [&counter] {
                         counter.ShowAd();
                     }).gameObject();
    counter.BuyCar2 = &ui.label(offer, "BuyCar2", {20, 276, 260, 40}, "or buy it with coins", 22).gameObject();
    return counter;
}

} // namespace

void buildGarageScene(Scene& scene) {
    // Built before the canvas because the garage takes its cars, cameras and materials from the
    // result.
    const Showroom showroom = buildShowroom(scene);
    UiKit ui(scene);
    GameObject& canvas = ui.canvas("Canvas");
    auto& garage = canvas.add<GarageCode>();
    const auto wire = [&garage](GarageHandler handler) { return on(garage, handler); };
    // Set before the shops are built: the tuning shop adds components to these cars, and the wheel
    // shop reads their tyre displays.
    garage.Cars = showroom.cars;
    showroom.orbit->Canvas = &canvas;

    garage.FollowCarCamera = &showroom.orbit->gameObject();
    garage.WheelCamera = showroom.wheelCamera;

    // The three parts of the screen that make way while the player turns the car.
    GameObject& top = screenPart(ui, canvas, "Top", "TopU", "TopD", {0, -150});
    GameObject& spec = screenPart(ui, canvas, "CarSpec", "CarSpecB", "CarSpecF", {-420, 0});
    GameObject& bottom = screenPart(ui, canvas, "Bottom", "BottomAnimD", "BottomAnimU", {0, 260});
    showroom.orbit->Top = &top;
    showroom.orbit->CarSpec = &spec;
    showroom.orbit->Bottom = &bottom;

    ui.label(top, "Title", {440, 20, 400, 80}, "GARAGE", 56, palette::kGold).bold = true;
    garage.Check_Coins = &ui.counter(top, "Coins", {30, 24, 260, 64}, "COINS", "Check_Coins");
    ui.button(top, "Free_Cash", {300, 24, 64, 64}, "+", wire(&GarageCode::Free_Cash));
    garage.Check_Score = &ui.counter(top, "Score", {990, 24, 260, 64}, "SCORE", "Check_Score", "star");
    // The sheets of all the cars are made now and lie in one place, so choosing a car means
    // showing its sheet and hiding the others.
    for (int car = 1; car <= kCarModelCount; ++car)
        garage.Cars_Specification[static_cast<std::size_t>(car - 1)] = &buildStatSheet(ui, spec, car);
    ui.button(spec, "UpGrades", {30, 492, 330, 60}, "UPGRADES", wire(&GarageCode::UpGrades), palette::kButtonQuiet);

    // Under the car, kept together on every aspect: the arrows to the other cars either side of the price
    // or "OWNED".
    GameObject& choice = ui.area(bottom, "CarChoice", {350, 560, 580, 130});
    ui.iconButton(choice, "Car_Left", {0, 10, 80, 120}, "left", "", wire(&GarageCode::Car_Left));
    ui.iconButton(choice, "Car_Right", {500, 10, 80, 120}, "right", "", wire(&GarageCode::Car_Right));

    GameObject& buy = ui.panel(choice, "BuyButton", {90, 0, 400, 130}, {0, 0, 0, 0});
    garage.BuyButton = &buy;
    garage.Car_Coins = &ui.label(buy, "Car_Coins", {0, 0, 400, 50}, "", 40, palette::kGold);
    garage.Car_Coins->bold = true;
    Button& buyButton = ui.button(buy, "Buy", {70, 58, 260, 70}, "BUY  00000", wire(&GarageCode::Buy));
    // The caption is found as a child called after the button with "_Text" added, so renaming
    // "Buy" means changing this lookup too.
    garage.Buy_Button_Text = buyButton.gameObject().child("Buy_Text")->get<Text>();
    garage.BuyKey = &buyButton;
    // Lies across the same space as the price and the buy button, so either this or BuyButton
    // should be shown, not both.
    garage.Owned = &ui.label(choice, "Owned", {90, 30, 400, 60}, "OWNED", 44, palette::kGold).gameObject();
    garage.Owned->get<Text>()->bold = true;

    // The shop tabs as one row, so that the button over them covers all three on every aspect.
    GameObject& tabs = ui.area(bottom, "ShopTabs", {295, 706, 690, 74});
    Button& paintTab = ui.button(tabs, "Paint", {0, 0, 220, 74}, "PAINT", wire(&GarageCode::Paint),
                                 palette::kButtonQuiet);
    Button& wheelsTab = ui.button(tabs, "Wheels", {235, 0, 220, 74}, "WHEELS", wire(&GarageCode::Wheels),
                                  palette::kButtonQuiet);
    Button& tuningTab = ui.button(tabs, "Modification", {470, 0, 220, 74}, "TUNING",
                                  wire(&GarageCode::Modification), palette::kButtonQuiet);
    // A car not yet bought has no shops: the tabs lie under the button that says so.
    GameObject& tabsLock = ui.button(tabs, "PurchaseCarFirstShown", {}, "",
                                     wire(&GarageCode::PurchaseCarFirstShown), kLockShade)
                               .gameObject();
    garage.ShopTabsLock = &tabsLock;
    Button& back = ui.button(bottom, "Back_MainMenu", {30, 706, 240, 74}, "BACK", wire(&GarageCode::Back_MainMenu),
                             palette::kButtonQuiet);
    garage.NextKey = &ui.button(bottom, "Next", {1010, 706, 240, 74}, "NEXT", wire(&GarageCode::Next));
    // The first button answers the confirming key and the second the back key. Of all the marks
    // set in this scene, this is the one whose result the garage keeps.
    garage.Keys = &DefaultButtons::mark(canvas, garage.NextKey, &back);

    // Both offers are built in the same rectangle for different cars, so one at most should be
    // visible.
    const std::array<RewardedAdsCounter*, 2> unlocks = {
        &buildAdUnlock<RewardedAdsCounter>(scene, ui, canvas, "RewardedAds", 5),
        &buildAdUnlock<RewardedAdsCounter12>(scene, ui, canvas, "RewardedAds12", 12)};
    garage.RewardedAds = &unlocks[0]->gameObject();
    garage.RewardedAds12 = &unlocks[1]->gameObject();
    // A shop spans 880 to 1250 across and 130 to 560 down, which covers an offer at 950 to 1250
    // and 150 to 480 completely. Built the other way round, the offer would lie on top of an open
    // shop.
    buildPaintShop(ui, canvas, garage); // over the offers
    garage.carBody = showroom.paint;
    // A shop has no confirming button, and its back key presses the tab that opened it. The same
    // goes for the tuning and wheel shops below.
    DefaultButtons::mark(*garage.Paint_Pannel, nullptr, &paintTab);
    ModificationShop& tuningShop = buildTuningShop(ui, canvas, garage);
    DefaultButtons::mark(*garage.Modification_Pannel, nullptr, &tuningTab);
    Garage_Car_Wheels& wheelShop = buildWheelShop(scene, ui, canvas, garage);
    DefaultButtons::mark(*garage.Wheels_Pannel, nullptr, &wheelsTab);
    // The dialogs, above the screen; the offers' notices and the free-coins dialog are made after them.
    GameObject& confirm = ui.dialog(canvas, "PurchasedCarPannel", "BUY THIS CAR?", 280);
    // As with the notices, the garage keeps the dialog's parent, since that is the object to
    // switch on and off. The other dialogs below follow the same pattern.
    garage.PurchasedCarPannel = confirm.parent();
    ui.label(confirm, "PurchasedCar_Message", {30, 96, 440, 50}, "The price is taken from your coins.", 24);
    Button& yes = ui.button(confirm, "CarPurchased", {50, 160, 180, 80}, "YES", wire(&GarageCode::CarPurchased));
    Button& no = ui.button(confirm, "PurchasedCash_Close", {270, 160, 180, 80}, "NO",
                           wire(&GarageCode::PurchasedCash_Close), palette::kButtonQuiet);
    DefaultButtons::mark(*garage.PurchasedCarPannel, &yes, &no);

    GameObject& paintDialog = ui.dialog(canvas, "BuyColorPannel", "BUY THIS COLOUR?", 280);
    garage.BuyColorPannel = paintDialog.parent();
    garage.Cash_Prices = &ui.label(paintDialog, "Cash_Prices", {30, 90, 440, 56}, "", 40, palette::kGold);
    Button& paintYes = ui.button(paintDialog, "Check_Locks_Yes", {50, 170, 180, 80}, "YES",
                                 wire(&GarageCode::Check_Locks_Yes));
    Button& paintNo = ui.button(paintDialog, "Buy_ColorPannel_No", {270, 170, 180, 80}, "NO",
                                wire(&GarageCode::Buy_ColorPannel_No), palette::kButtonQuiet);
    DefaultButtons::mark(*garage.BuyColorPannel, &paintYes, &paintNo);

    GameObject& wheelDialog = ui.dialog(canvas, "BuyWheelPannel", "NEW WHEELS", 300);
    wheelShop.Buy_Wheel = wheelDialog.parent();
    // The price and the line about the video share one rectangle, so the wheel shop has to show
    // one and hide the other, depending on how the set is won.
    wheelShop.Text_To_Purchase = &ui.panel(wheelDialog, "Text_To_Purchase", {30, 90, 440, 70}, {0, 0, 0, 0});
    wheelShop.Cash_Prices = &ui.label(*wheelShop.Text_To_Purchase, "Cash_Prices", {}, "", 40, palette::kGold);
    wheelShop.Watch_RewardedAd = &ui.label(wheelDialog, "Watch_RewardedAd", {30, 90, 440, 70},
                                           "Watch a video to unlock", 28).gameObject();
    Button& wheelYes = ui.button(wheelDialog, "Buy_Wheel_Button", {50, 190, 180, 80}, "GET",
                                 [&wheelShop] { wheelShop.Buy_Wheel_Button(); });
    Button& wheelNo = ui.button(wheelDialog, "Buy_Wheel_No", {270, 190, 180, 80}, "NO",
                                [&wheelShop] { wheelShop.Buy_Wheel_No(); }, palette::kButtonQuiet);
    DefaultButtons::mark(*wheelShop.Buy_Wheel, &wheelYes, &wheelNo);

    GameObject& poor = ui.dialog(canvas, "FreeCash", "NOT ENOUGH COINS", 300);
    garage.FreeCash = poor.parent();
    // One dialog for too few coins serves the garage, both shops and, further down, the car
    // offers. That is why the shop builders return their components.
    tuningShop.FreeCash = wheelShop.FreeCash = garage.FreeCash;
    ui.label(poor, "FreeCash_Message", {30, 96, 440, 50}, "Win races or watch a video for coins.", 24);
    Button& more = ui.button(poor, "Free_Cash", {40, 180, 220, 80}, "FREE COINS", wire(&GarageCode::Free_Cash));
    Button& close = ui.button(poor, "FreeCash_Close", {280, 180, 180, 80}, "CLOSE", wire(&GarageCode::FreeCash_Close),
                              palette::kButtonQuiet);
    DefaultButtons::mark(*garage.FreeCash, &more, &close);

    garage.FreeCash_Pannel = &buildFreeCash(scene, ui, canvas);
    // Put in the box and not on the scrim, so that it stays in the box's corner: 316 + 50 = 366 of
    // 380, a margin of 14, the same as above it.
    Button& shut = ui.button(*garage.FreeCash_Pannel->child("FreeCash_Pannel_Box"), "FreeCash_Pannel_Close",
                             {316, 14, 50, 50}, "X", wire(&GarageCode::FreeCash_Pannel_Close), palette::kButtonQuiet);
    DefaultButtons::mark(*garage.FreeCash_Pannel, nullptr, &shut);

    GameObject& offline = ui.dialog(canvas, "InternetAvaliability", "NO INTERNET", 300);
    garage.InternetAvaliability = offline.parent();
    ui.label(offline, "InternetMessage", {30, 100, 440, 60}, "Check your connection and try again.", 24);
    Button& ok = ui.button(offline, "Internet_Avaliability", {160, 190, 180, 80}, "OK",
                           wire(&GarageCode::Internet_Avaliability));
    DefaultButtons::mark(*garage.InternetAvaliability, &ok, &ok);
    // The offers were built before these dialogs so as to lie beneath them, so their pointers can
    // be set no earlier than here.
    for (RewardedAdsCounter* unlock : unlocks) {
        unlock->InternetAvaliability = garage.InternetAvaliability;
        unlock->FreeCash = garage.FreeCash;
    }

    garage.CommingSoonPannel = &buildNotice(ui, canvas, "CommingSoonPannel", "COMING SOON",
                                            "Engine and nitro upgrades are on their way.", "CloseCommingSoonPannel",
                                            wire(&GarageCode::CloseCommingSoonPannel));
    garage.ErrorMessagePannel = &buildNotice(ui, canvas, "ErrorMessagePannel", "NO VIDEO",
                                             "The video could not be shown. Try again later.", "ErrorMessageClose",
                                             wire(&GarageCode::ErrorMessageClose));
    // The wheel shop and both car offers show the garage's own notice when a video fails, so
    // GarageCode's handler closes it for all of them.
    wheelShop.ErrorMessagePannel = garage.ErrorMessagePannel;
    for (RewardedAdsCounter* unlock : unlocks) unlock->ErrorMessagePannel = garage.ErrorMessagePannel;
    garage.PurchaseCarFirst = &buildNotice(ui, canvas, "PurchaseCarFirst", "BUY THIS CAR FIRST",
                                           "Paint, wheels and tuning open once it is yours.", "PurchaseCarFirstClose",
                                           wire(&GarageCode::PurchaseCarFirstClose));
    // Made after the dialogs and notices, so that the bars hide whatever is open while the camera
    // changes.
    garage.BW_Pannel = &buildWheelCover(ui, canvas);

    // Made last, so that it covers everything else on the canvas, the wheel cover included.
    // Anything added after it would show on top of the loading screen.
    garage.Loading = &ui.backdrop(canvas, "Loading", false);
    ui.label(*garage.Loading, "Loading_Text", {340, 360, 600, 80}, "Loading...", 44);
}

} // namespace drovix
