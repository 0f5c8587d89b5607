#pragma once

#include "garage/Paint.hpp"
#include "garage/Wheels.hpp"
#include "platform/core/Component.hpp"

#include <array>

namespace drovix {

class Text;
class DefaultButtons;
class Button;

// One car of the garage's catalogue; car 1 is free and always owned.
struct GarageCar {
    int price;              // coins; 0 for the free car
    const char* checkKey;   // 1 once bought with coins
    const char* unlockKey;  // 1 once unlocked by watching videos; null when it has no video offer
};
inline constexpr std::array<GarageCar, 5> kGarageCars = {{{0, nullptr, nullptr},
                                                          {5000, "Car2_Check", "UnLock_Car2"},
                                                          {8000, "Car3_Check", nullptr},
                                                          {12000, "Car4_Check", nullptr},
                                                          {15000, "Car5_Check", "UnLock_Car5"}}};

// The garage screen: browses the five cars, buys them in two steps, and stores the car taken into races.
class GarageCode : public Component {
  public:
    Text* Check_Score = nullptr;
    Text* Check_Coins = nullptr;
    Text* Car_Coins = nullptr;
    Text* Buy_Button_Text = nullptr;
    std::array<GameObject*, 5> Cars{};
    std::array<GameObject*, 5> Cars_Specification{};
    GameObject* BuyButton = nullptr;
    GameObject* Owned = nullptr; // shown under an owned car instead of its price
    GameObject* PurchasedCarPannel = nullptr;
    GameObject* FreeCash = nullptr;
    GameObject* FreeCash_Pannel = nullptr;
    GameObject* InternetAvaliability = nullptr;
    GameObject* RewardedAds = nullptr;
    GameObject* RewardedAds12 = nullptr;
    GameObject* Loading = nullptr;
    // Notices, each opened and closed by its buttons. Over the shop tabs of a locked car lies the button
    // that says it has to be bought first.
    GameObject* CommingSoonPannel = nullptr;
    GameObject* ErrorMessagePannel = nullptr;
    GameObject* PurchaseCarFirst = nullptr;
    GameObject* ShopTabsLock = nullptr;
    // The paint shop: the panel with a colour panel per car, each slot 3..12 covered by its lock.
    Text* Cash_Prices = nullptr;
    std::array<MaterialHandle, 5> carBody{};
    GameObject* Paint_Pannel = nullptr;
    GameObject* BuyColorPannel = nullptr;
    std::array<GameObject*, 5> PaintPannels{};
    std::array<std::array<GameObject*, kPaintSlots - kFirstLockedSlot + 1>, 5> PaintLocks{};
    // The marks on the colour and on the rims the car on show wears.
    std::array<std::array<GameObject*, kPaintSlots>, 5> PaintChosen{};
    std::array<std::array<GameObject*, kWheelSets>, 5> RimChosen{};
    // The paint panel's two tabs, body colours and rims, each with its highlight; a rims panel per car
    // with a button per wheel set and a padlock on the sets not yet won.
    GameObject* Paint_Pannel1 = nullptr;
    GameObject* Rims_Pannel = nullptr;
    GameObject* Paint_Glow = nullptr;
    GameObject* Rims_Glow = nullptr;
    std::array<GameObject*, 5> RimPannels{};
    std::array<std::array<GameObject*, kWheelSets - 1>, 5> RimLocks{}; // entry k - 2 marks set k
    // The wheel panel, with a panel of wheel buttons per car, and the shop behind it. The wheels are
    // shown by a close-up camera, switched to under a cover.
    GameObject* Wheels_Pannel = nullptr;
    GameObject* BW_Pannel = nullptr;
    GameObject* FollowCarCamera = nullptr;
    GameObject* WheelCamera = nullptr;
    std::array<GameObject*, 5> Car_Wheels{};
    Garage_Car_Wheels* WheelShop = nullptr;
    // The tuning panel, with a panel of sliders per car.
    GameObject* Modification_Pannel = nullptr;
    std::array<GameObject*, 5> CarModification{};
    // The showroom's keys: Enter buys a locked car and takes an owned one into the races.
    DefaultButtons* Keys = nullptr;
    Button* BuyKey = nullptr;
    Button* NextKey = nullptr;

    int SwitchCount = 0; // browse index of the displayed car, 0..4
    int CountWheel = 0;  // 1 from the press that opens the wheel view to the one that closes it

    void start() override;
    void update() override;

    void Car_Right();
    void Car_Left();
    void Buy();
    void CarPurchased();
    void PurchasedCash_Close();
    void Next();
    void LoadLevel();
    void Back_MainMenu();
    void Free_Cash();
    void FreeCash_Pannel_Close();
    void Internet_Avaliability();
    void FreeCash_Close();
    void Paint();
    void Modification();
    void Wheels();
    void C1();
    void C2();
    void RemovePannel();
    void closeAllPanels();
    void Paint_Click();
    void Rims_Click();
    // The rim buttons of car 1..5's rims panel ("Car3_Rim7"): a set won is put on, another is offered.
    void Rim(int car, int set);
    void UpGrades();
    void CloseCommingSoonPannel();
    void ErrorMessageShown();
    void ErrorMessageClose();
    void PurchaseCarFirstShown();
    void PurchaseCarFirstClose();
    void Changecolor(int i);
    // The colour and lock buttons of car 1..5's panel ("Car3_Color7", "Car3_Lock7").
    void Color(int car, int slot);
    void Lock(int car, int slot);
    void Check_Locks_Yes();
    void Buy_ColorPannel_No();

    // Car 1..5 is owned: free, bought with coins, or unlocked by videos.
    bool owned(int car) const;

  private:
    void showCar(int index);
    // The keyboard's Left / Right while no dialog is up.
    void browseKeys();
    void markChosen() const;
    bool dialogOpen() const;
    GameObject* lockOf(int car, int slot) const;
    void openShop(GameObject* shop);
    // Back to the showroom camera at once, a pending switch to or from the wheels dropped.
    void leaveWheelView();
    void showTab(bool rims);

    bool leftHeld_ = false;
    bool rightHeld_ = false;
};

} // namespace drovix
