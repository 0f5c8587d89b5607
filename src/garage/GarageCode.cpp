/*
 * Runs the garage screen, with the store as the record of coins, purchases and choices and
 * SwitchCount as the car on show. Browsing, buying a car and a video unlock all end in showCar(),
 * which redraws the screen for one car and drops open offers, the wheel camera and a wheel
 * preview. Purchases take two steps: one opens an offer, the next checks the coins and charges.
 * update() reads the store every frame, so locks and marks follow a purchase without being told of
 * it.
 */
#include "garage/GarageCode.hpp"

#include "platform/core/EventLog.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/services/Services.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/DefaultButtons.hpp"
#include "platform/ui/Keyboard.hpp"
#include "platform/ui/Widgets.hpp"

#include <nlohmann/json.hpp>

#include <string>

namespace drovix {

namespace {
// Browsing and the loops follow the catalogue's size, while the per-car arrays in the header hold
// five entries, so the two have to grow together.
constexpr int kCarCount = static_cast<int>(kGarageCars.size());
}

bool GarageCode::owned(int car) const {
    if (car < 1 || car > kCarCount) return false;
    const GarageCar& c = kGarageCars[static_cast<std::size_t>(car - 1)];
    // Only the free car has no checkKey. It counts as owned here, so CarPurchased() returns before
    // it could write to a null key.
    if (c.checkKey == nullptr) return true;
    return store().getInt(c.checkKey) == 1 || (c.unlockKey != nullptr && store().getInt(c.unlockKey) == 1);
}

void GarageCode::start() {
    // The score is read once, unlike the coins, which update() refreshes because they can be spent
    // on this screen.
    Check_Score->text = std::to_string(store().getInt("Score"));
    if (!store().has("Choose_Cars")) store().setInt("Choose_Cars", 1);
    const int chosen = store().getInt("Choose_Cars");
    // A car out of the catalogue, or one no longer owned, shows the free car.
    showCar(owned(chosen) ? chosen - 1 : 0);
}

void GarageCode::update() {
    Check_Coins->text = std::to_string(store().getInt("Coins"));
    // The videos of an offer may own the car on show meanwhile.
    if (BuyButton->activeSelf() && owned(SwitchCount + 1)) showCar(SwitchCount);
    // Paint locks are only taken away here, never put back. Slot 3 is entry 0 of a car's locks,
    // which lockOf() works out.
    for (int car = 1; car <= kCarCount; ++car)
        for (int slot = kFirstLockedSlot; slot <= kPaintSlots; ++slot)
            if (store().getInt(paintUnlockKey(car, slot)) == 1) lockOf(car, slot)->setActive(false);
    // Padlocks are set both ways each frame. Set 1 is always owned and has none, so set 2 sits at
    // entry 0.
    for (int car = 1; car <= kCarCount; ++car)
        for (int set = 2; set <= kWheelSets; ++set)
            RimLocks[static_cast<std::size_t>(car - 1)][static_cast<std::size_t>(set - 2)]->setActive(
                !wheelSetOwned(store(), car, set));
    markChosen();
    browseKeys();
}

void GarageCode::markChosen() const {
    const int car = SwitchCount + 1;
    const auto i = static_cast<std::size_t>(SwitchCount);
    // A car never painted gives slot 0, which matches no button and leaves every colour unmarked.
    // The wheel set falls back to 1, so exactly one rim mark is on.
    const int paint = savedPaintSlot(store(), car), set = savedWheelSet(store(), car);
    for (int slot = 1; slot <= kPaintSlots; ++slot)
        PaintChosen[i][static_cast<std::size_t>(slot - 1)]->setActive(slot == paint);
    for (int k = 1; k <= kWheelSets; ++k) RimChosen[i][static_cast<std::size_t>(k - 1)]->setActive(k == set);
}

void GarageCode::browseKeys() {
    const auto* keyboard = runtime().system<Keyboard>();
    if (keyboard == nullptr) return;
    // A key browses on the frame it goes down, not while it stays down. The held state is recorded
    // even under a dialog, so a key still down when the dialog closes does not change the car.
    const bool left = keyboard->held("Left");
    const bool right = keyboard->held("Right");
    if (!dialogOpen()) {
        if (left && !leftHeld_) Car_Left();
        if (right && !rightHeld_) Car_Right();
    }
    leftHeld_ = left;
    rightHeld_ = right;
}

// The wheel view's cover and the loading screen count as dialogs too, so the keys cannot change
// the car during a camera cut or once a race is loading.
bool GarageCode::dialogOpen() const {
    for (const GameObject* o : {PurchasedCarPannel, BuyColorPannel, WheelShop->Buy_Wheel, FreeCash, FreeCash_Pannel,
                                InternetAvaliability, CommingSoonPannel, ErrorMessagePannel, PurchaseCarFirst,
                                BW_Pannel, Loading})
        if (o->activeSelf()) return true;
    return false;
}

// Both directions wrap, from index 4 to 0 and from 0 to 4, which keeps SwitchCount a valid array
// index.
void GarageCode::Car_Right() { showCar(SwitchCount == kCarCount - 1 ? 0 : SwitchCount + 1); }
void GarageCode::Car_Left() { showCar(SwitchCount == 0 ? kCarCount - 1 : SwitchCount - 1); }

// Takes a browse index 0..4, one less than the car number used in store keys. It is also called
// for the car already on show, to redraw it after its ownership changes.
void GarageCode::showCar(int index) {
    SwitchCount = index;
    runtime().log().write("garage", {{"Choose_Cars", store().getInt("Choose_Cars")}, {"shown", index + 1}});
    for (int i = 0; i < kCarCount; ++i) {
        Cars[static_cast<std::size_t>(i)]->setActive(i == index);
        Cars_Specification[static_cast<std::size_t>(i)]->setActive(i == index);
        PaintPannels[static_cast<std::size_t>(i)]->setActive(i == index);
        RimPannels[static_cast<std::size_t>(i)]->setActive(i == index);
        CarModification[static_cast<std::size_t>(i)]->setActive(i == index);
        Car_Wheels[static_cast<std::size_t>(i)]->setActive(i == index);
    }
    // A previewed wheel set goes back to the saved one.
    leaveWheelView();
    WheelShop->Buy_Wheel->setActive(false);
    // Only the car coming on show is reset; one left with a preview on is put right when it is
    // next shown.
    WheelShop->displays[static_cast<std::size_t>(index)]->show(savedWheelSet(store(), index + 1));
    PurchasedCarPannel->setActive(false);
    BuyColorPannel->setActive(false);
    const int car = index + 1;
    const GarageCar& c = kGarageCars[static_cast<std::size_t>(index)];
    const bool locked = !owned(car);
    // A car with a video offer shows it until the car is owned either way.
    RewardedAds->setActive(car == 2 && locked);
    // Cars 2 and 5 are the catalogue entries with an unlockKey, so a video offer added there needs
    // its own line here.
    RewardedAds12->setActive(car == 5 && locked);
    BuyButton->setActive(locked);
    Owned->setActive(!locked);
    ShopTabsLock->setActive(locked);
    if (locked) {
        Paint_Pannel->setActive(false);
        Car_Coins->text = std::to_string(c.price);
        Buy_Button_Text->text = "BUY  " + std::to_string(c.price);
    }
    // The confirm key follows the button that makes sense for this car, so it has to be set again
    // whenever ownership changes.
    Keys->confirm = (locked ? BuyKey : NextKey)->ref<Button>();
}

// Charges nothing: it opens either the confirmation, which leads to CarPurchased(), or the offer
// of free coins when the balance is short.
void GarageCode::Buy() {
    const int car = SwitchCount + 1;
    if (owned(car)) return;
    runtime().log().write("garage", {{"op", "Buy_Car" + std::to_string(car)}});
    const int price = kGarageCars[static_cast<std::size_t>(SwitchCount)].price;
    if (store().getInt("Coins") < price) {
        FreeCash->setActive(true);
    } else {
        PurchasedCarPannel->setActive(true);
    }
}

void GarageCode::CarPurchased() {
    const int car = SwitchCount + 1;
    const GarageCar& c = kGarageCars[static_cast<std::size_t>(SwitchCount)];
    // A second press in the same frame, or a balance spent meanwhile, charges nothing.
    if (!PurchasedCarPannel->activeSelf() || owned(car) || store().getInt("Coins") < c.price) return;
    store().addInt("Coins", -c.price);
    store().setInt(c.checkKey, 1);
    // Redrawing the car as owned also closes the confirmation, and that is what stops a second
    // press.
    showCar(SwitchCount);
}

void GarageCode::PurchasedCash_Close() { PurchasedCarPannel->setActive(false); }

void GarageCode::Next() {
    // The loading screen doubles as the guard against a second press, which would otherwise
    // schedule LoadLevel() twice.
    if (Loading->activeSelf()) return;
    // A locked car on show leaves the last owned car chosen.
    if (owned(SwitchCount + 1)) store().setInt("Choose_Cars", SwitchCount + 1);
    Loading->setActive(true);
    invoke("LoadLevel", 0.1f, [this] { LoadLevel(); });
}

void GarageCode::LoadLevel() {
    store().setInt("Levels", 1);
    store().setInt("CLevel", 0);
    store().setInt("StartRace", 0);
    runtime().loadScene("Scene 1");
}

void GarageCode::Back_MainMenu() {
    if (owned(SwitchCount + 1)) store().setInt("Choose_Cars", SwitchCount + 1);
    runtime().loadScene("Loading");
}

void GarageCode::Free_Cash() {
    if (runtime().services().online()) {
        FreeCash_Pannel->setActive(true);
    } else {
        InternetAvaliability->setActive(true);
    }
}

void GarageCode::FreeCash_Pannel_Close() { FreeCash_Pannel->setActive(false); }
void GarageCode::Internet_Avaliability() { InternetAvaliability->setActive(false); }
// Closes the paint offer as well, because Check_Locks_Yes() leaves it open underneath when the
// coins fall short.
void GarageCode::FreeCash_Close() {
    FreeCash->setActive(false);
    BuyColorPannel->setActive(false);
}

// The slot must be 3..12 and the car 1..5; neither is checked before indexing.
GameObject* GarageCode::lockOf(int car, int slot) const {
    return PaintLocks[static_cast<std::size_t>(car - 1)][static_cast<std::size_t>(slot - kFirstLockedSlot)];
}

void GarageCode::closeAllPanels() {
    WheelShop->Buy_Wheel->setActive(false);
    BuyColorPannel->setActive(false);
    Modification_Pannel->setActive(false);
}

// Opening one shop closes the others.
void GarageCode::openShop(GameObject* shop) {
    // Read before anything is closed, since closeAllPanels() may hide this very shop. A press on
    // the button of an open shop therefore closes it.
    const bool open = !shop->activeSelf();
    closeAllPanels();
    Paint_Pannel->setActive(false);
    leaveWheelView();
    shop->setActive(open);
}

// A pending RemovePannel is left to run, so a cover that is already up still comes down.
void GarageCode::leaveWheelView() {
    cancelInvoke("C1");
    cancelInvoke("C2");
    CountWheel = 0;
    Wheels_Pannel->setActive(false);
    WheelCamera->setActive(false);
    FollowCarCamera->setActive(true);
}

void GarageCode::Paint() { openShop(Paint_Pannel); }
void GarageCode::Modification() { openShop(Modification_Pannel); }

// The camera goes to the wheels, or back, while the cover hides the cut; closing keeps the cover up longer.
void GarageCode::Wheels() {
    // The state flips at the press, not at the cut. Opening raises the cover at once, cuts at 0.25
    // s and uncovers at 0.5 s; closing cuts at 0.25 s and uncovers at 1 s.
    const bool opening = CountWheel == 0;
    closeAllPanels();
    Paint_Pannel->setActive(false);
    // Drops the opposite switch if it is still waiting, so after two quick presses the last one
    // decides the camera.
    cancelInvoke(opening ? "C2" : "C1");
    if (opening) {
        invoke("C1", 0.25f, [this] { C1(); });
    } else {
        invoke("C2", 0.25f, [this] { C2(); });
    }
    // Restarts the cover's timer; otherwise the removal left from an earlier press could bare the
    // screen before this cut.
    cancelInvoke("RemovePannel");
    invoke("RemovePannel", opening ? 0.5f : 1.0f, [this] { RemovePannel(); });
    BW_Pannel->setActive(true);
    CountWheel = opening ? 1 : 0;
}

void GarageCode::C1() {
    Wheels_Pannel->setActive(true);
    FollowCarCamera->setActive(false);
    WheelCamera->setActive(true);
}

void GarageCode::C2() {
    WheelShop->Buy_Wheel->setActive(false);
    FollowCarCamera->setActive(true);
    WheelCamera->setActive(false);
    Wheels_Pannel->setActive(false);
}

void GarageCode::RemovePannel() { BW_Pannel->setActive(false); }

void GarageCode::showTab(bool rims) {
    BuyColorPannel->setActive(false);
    Paint_Pannel1->setActive(!rims);
    Paint_Glow->setActive(!rims);
    Rims_Pannel->setActive(rims);
    Rims_Glow->setActive(rims);
}

void GarageCode::Paint_Click() { showTab(false); }
void GarageCode::Rims_Click() { showTab(true); }

void GarageCode::Rim(int car, int set) {
    if (wheelSetOwned(store(), car, set)) {
        WheelShop->Wheel(car, set);
    } else {
        WheelShop->WheelLock(car, set);
    }
}

void GarageCode::UpGrades() { CommingSoonPannel->setActive(true); }
void GarageCode::CloseCommingSoonPannel() { CommingSoonPannel->setActive(false); }
void GarageCode::ErrorMessageShown() { ErrorMessagePannel->setActive(true); }
void GarageCode::ErrorMessageClose() { ErrorMessagePannel->setActive(false); }
void GarageCode::PurchaseCarFirstShown() { PurchaseCarFirst->setActive(true); }
void GarageCode::PurchaseCarFirstClose() { PurchaseCarFirst->setActive(false); }

// Paints the car on show and saves nothing. The argument is a palette entry, 0..12, and is not
// checked.
void GarageCode::Changecolor(int i) {
    carBody[static_cast<std::size_t>(SwitchCount)]->color = kPaintPalette[static_cast<std::size_t>(i)];
}

// The colour goes on the car on show but is saved under the given car. They agree because
// showCar() leaves only the shown car's colour panel active.
void GarageCode::Color(int car, int slot) {
    Changecolor(slot);
    store().setInt(paintKey(car), slot);
}

void GarageCode::Lock(int car, int slot) {
    Cash_Prices->text = std::to_string(paintSlotPrice(slot));
    BuyColorPannel->setActive(true);
    // Packs car and slot into one number, 1..50, for the confirming press. Car 3 with slot 7 gives
    // 2 * 10 + 5 = 25.
    store().setInt("P1", (car - 1) * 10 + (slot - 2));
}

void GarageCode::Check_Locks_Yes() {
    const int p = store().getInt("P1");
    // The number outlives the offer in the store, so the panel must be open too; after a purchase
    // it is closed and a second press charges nothing.
    if (p < 1 || p > 50 || !BuyColorPannel->activeSelf()) return;
    // Undoes the packing in Lock(): 25 gives 24 / 10 + 1 = car 3 and 24 % 10 + 3 = slot 7.
    const int car = (p - 1) / 10 + 1;
    const int slot = (p - 1) % 10 + kFirstLockedSlot;
    const int price = paintSlotPrice(slot);
    if (store().getInt("Coins") < price) {
        FreeCash->setActive(true);
        return;
    }
    store().addInt("Coins", -price);
    store().setInt(paintKey(car), slot);
    store().setInt(paintUnlockKey(car, slot), 1);
    BuyColorPannel->setActive(false);
}

void GarageCode::Buy_ColorPannel_No() { BuyColorPannel->setActive(false); }

} // namespace drovix
