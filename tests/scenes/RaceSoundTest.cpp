#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/EngineNote.hpp"
#include "platform/vehicle/Autopilot.hpp"
#include "platform/vehicle/MobileButtons.hpp"
#include "platform/vehicle/PedalButton.hpp"
#include "platform/vehicle/VehicleController.hpp"
#include "support/SessionFixture.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace drovix::test {
namespace {

// Level 1 heard from the grid: the cars' engines as the level comes up, the countdown's beeps.
struct RaceSound : SessionFixture {
    void SetUp() override {
        start([](Store& s) {
            s.setInt("CLevel", 1);
            s.setInt("next_level", 1);
            s.setString("TutorialWatched", "true");
        });
    }
    // The frames at which `clip` started on `object` (any object when empty).
    std::vector<int> started(const std::string& clip, const std::string& object = "") const {
        std::vector<int> frames;
        for (const auto& e : session->log().history())
            if (e["type"] == "sound" && e["clip"] == clip && (object.empty() || e["object"] == object))
                frames.push_back(e["frame"].get<int>());
        return frames;
    }
    const AudioSource& engine(const std::string& car) { return *find(car)->get<AudioSource>(); }
};

TEST_F(RaceSound, EnginesFromTheEntryThreeBeepsAndAHigherOneAtTheRelease) {
    seconds(2.5f);
    for (const char* car : {"Vantor", "Enemy", "Enemy2"}) {
        EXPECT_EQ(started("engine", car).size(), 1u) << car;
        EXPECT_TRUE(engine(car).isPlaying()) << car;
    }
    EXPECT_GT(engine("Vantor").volume, 2.0f * (engine("Enemy").volume + engine("Enemy2").volume))
        << "the pack on the grid is much quieter than the player";
    EXPECT_TRUE(started("beep").empty());

    seconds(5.0f);
    const std::vector<int> beeps = started("beep"), go = started("beep_go");
    ASSERT_EQ(beeps.size(), 3u);
    ASSERT_EQ(go.size(), 1u);
    for (std::size_t i = 1; i < beeps.size(); ++i)
        EXPECT_NEAR(beeps[i] - beeps[i - 1], 60, 1) << "one a second";
    EXPECT_NEAR(go[0] - beeps[2], 60, 1);
    EXPECT_TRUE(find("ControlButtons")->activeInHierarchy()) << "GO! comes with the release";
    EXPECT_TRUE(started("fanfare").empty());
}

// What the player hears of the race: the mix as the sound card takes it, frame by frame.
struct HeardRace : RaceSound {
    std::unique_ptr<AudioDevice> device;
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        RaceSound::SetUp();
        device = std::make_unique<AudioDevice>(*session->runtime().system<Audio>());
    }
    void TearDown() override {
        device.reset();
        unsetenv("SDL_AUDIODRIVER");
    }
    struct Heard {
        float rms = 0, peak = 0, hz = 0; // hz: the lowest strong period of the mix
    };
    // One frame of the game and the sound it makes (every frame, or the one-shots would pile up).
    const std::vector<float>& frame() {
        frames(1);
        device->render(session->runtime().scene(), chunk);
        return chunk;
    }
    Heard listen(float seconds) {
        std::vector<float> mix;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            const std::vector<float>& heard = frame();
            mix.insert(mix.end(), heard.begin(), heard.end());
        }
        Heard h;
        double power = 0;
        for (const float s : mix) {
            power += s * s;
            h.peak = std::max(h.peak, std::abs(s));
        }
        h.rms = static_cast<float>(std::sqrt(power / static_cast<double>(mix.size())));
        std::vector<double> match;
        const std::size_t shortest = kSampleRate / 250, longest = kSampleRate / 25;
        for (std::size_t lag = shortest; lag <= longest; ++lag) {
            double c = 0, a = 0, b = 0;
            for (std::size_t i = 0; i + lag < mix.size(); i += 2) {
                c += mix[i] * mix[i + lag];
                a += mix[i] * mix[i];
                b += mix[i + lag] * mix[i + lag];
            }
            match.push_back(c / std::sqrt(a * b + 1e-12));
        }
        const double best = *std::max_element(match.begin(), match.end());
        for (std::size_t i = 0; i < match.size(); ++i)
            if (match[i] >= 0.9 * best) {
                h.hz = static_cast<float>(kSampleRate) / static_cast<float>(shortest + i);
                break;
            }
        return h;
    }
    VehicleController& vantor() { return *find("Vantor")->get<VehicleController>(); }
    void reach(float kmh) {
        for (int i = 0; i < 1200 && vantor().currentSpeed() < kmh; ++i)
            frame();
        ASSERT_GE(vantor().currentSpeed(), kmh);
    }
    std::vector<float> chunk = std::vector<float>(kSampleRate / 60);
};

// The engine's clip is a 60 Hz note; the mix's pitch is that times the player's engine note.
TEST_F(HeardRace, TheEngineRisesWithTheSpeedThePauseIsSilentAndFullBoostDoesNotClip) {
    const Heard grid = listen(2.0f);
    const EngineNote& note = *find("Vantor")->get<EngineNote>();
    EXPECT_GT(grid.rms, 0.03f) << "the engines are heard on the grid";
    EXPECT_NEAR(grid.hz, 60 * note.idlePitch, 3);

    listen(6.0f);
    session->runtime().system<Autopilot>()->setEnabled(true);
    reach(100.0f);
    const float kmh = vantor().currentSpeed() + 5.0f; // about the middle of the next half second
    const Heard fast = listen(0.5f);
    EXPECT_GT(fast.rms, 1.5f * grid.rms);
    EXPECT_NEAR(fast.hz, 60 * (note.idlePitch + kmh * note.pitchPerKmh), 8);

    tap("Pause");
    EXPECT_EQ(listen(1.0f).peak, 0.0f) << "the pause panel is silent";
    tap("Resume");
    EXPECT_GT(listen(0.5f).rms, grid.rms) << "the engine is back";

    // Flat out on nitro with the handbrake on: the loudest engine, boost and skid together.
    reach(note.fullVolumeSpeed);
    session->runtime().system<Autopilot>()->setEnabled(false);
    const MobileButtons& pedals = *vantor().buttons;
    for (const Ref<PedalButton>* p : {&pedals.gasButton, &pedals.nitroButton, &pedals.handbrakeButton})
        (*p)->pressed = true;
    const Heard boost = listen(1.0f);
    EXPECT_FALSE(started("nitro", "NitroSound").empty());
    EXPECT_FALSE(started("skid", "SkidSound").empty());
    EXPECT_GT(boost.rms, fast.rms);
    EXPECT_LT(boost.peak, 0.9f) << "headroom left";
}

} // namespace
} // namespace drovix::test
