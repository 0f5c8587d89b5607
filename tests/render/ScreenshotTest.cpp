// The window app under a virtual display: screenshots of real screens, checked for what they must show.
#include "support/Run.hpp"

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace drovix::test {
namespace {

struct Rgb {
    int r, g, b;
};

// A decoded picture, three bytes a pixel, rows from the top down. It owns its pixels, so it can be
// moved but not copied.
struct Picture {
    int w = 0, h = 0;
    // The library's own release function frees what it allocated; as a plain function pointer it
    // must be passed in here, since a unique_ptr cannot default one.
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> data{nullptr, stbi_image_free};
    // The point must lie inside a picture that loaded. At a width of 1280, (100, 320) starts at
    // byte (320 x 1280 + 100) x 3 = 1229100.
    Rgb at(int x, int y) const {
        const unsigned char* p = data.get() + (static_cast<std::size_t>(y) * w + x) * 3;
        return {p[0], p[1], p[2]};
    }
    // Pixels in a rectangle that pass a test.
    template <class F> int count(int x0, int y0, int x1, int y1, F&& f) const {
        // The right and bottom edges are left out: (70, 300) to (490, 450) is 420 x 150 = 63000
        // pixels.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += f(at(x, y)) ? 1 : 0;
        return n;
    }
};

Picture load(const std::filesystem::path& file) {
    Picture p;
    int channels = 0;
    // The 3 asks for red, green and blue whatever the file holds, which is the stride at() relies
    // on; channels receives the file's own count and is not used.
    p.data.reset(stbi_load(file.c_str(), &p.w, &p.h, &channels, 3));
    return p;
}

bool near(Rgb c, Rgb want, int tolerance = 8) {
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance;
}
bool whiteish(Rgb c) { return c.r > 220 && c.g > 220 && c.b > 220; }

constexpr Rgb kButton{255, 122, 26};
constexpr Rgb kButtonQuiet{51, 59, 102};
// The menu's night: the dusk showroom under a blue-violet veil, neither black nor bright.
bool night(Rgb c) { return c.b >= c.r && c.b > 30 && std::max({c.r, c.g, c.b}) < 150; }

struct Windowed : ::testing::Test {
    TempDir dir;
    void SetUp() override {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "xvfb-run is not installed";
    }
    // Writes the script into the test's own directory and runs the app on a virtual screen. The
    // quotes keep a path with spaces whole; args is appended as it is, so callers quote their own.
    // A second call in one test would replace the script.
    RunResult run(const std::string& script, const std::string& args = "") {
        const auto file = dir.write("script.txt", script);
        return runDrovix("--save :memory: --script '" + file.string() + "' " + args,
                         "xvfb-run -a -s '-screen 0 1280x800x24'");
    }
    std::string shot(const std::string& name) const { return (dir / name).string(); }
};

TEST_F(Windowed, MainMenuAndSettingsPanel) {
    const RunResult r = run("wait 0.5\nexpect scene \"Scene 1\"\nscreenshot " + shot("menu.png") +
                            "\ntap Setting\nwait 0.2\nscreenshot " + shot("settings.png") + "\n");
    ASSERT_EQ(r.status, 0) << r.output;

    const Picture menu = load(dir / "menu.png");
    // A file that could not be opened leaves the width at 0, so the test stops here before at()
    // follows a null pointer.
    ASSERT_EQ(menu.w, 1280);
    ASSERT_EQ(menu.h, 800);
    EXPECT_TRUE(near(menu.at(100, 320), kButton)) << "Play is drawn where its rectangle is";
    EXPECT_TRUE(near(menu.at(90, 500), kButtonQuiet)) << "Garage";
    EXPECT_TRUE(night(menu.at(900, 100)));
    EXPECT_GT(menu.count(70, 300, 490, 450, whiteish), 800) << "the PLAY caption";
    EXPECT_GT(menu.count(64, 40, 704, 170, [](Rgb c) { return c.r > 200 && c.g > 150 && c.b < 100; }), 5000)
        << "the gold title";
    EXPECT_LT(menu.count(0, 0, 1280, 800, [](Rgb c) { return c.r == 0 && c.g == 0 && c.b == 0; }), 100)
        << "the backdrop covers the window";

    const Picture settings = load(dir / "settings.png");
    ASSERT_EQ(settings.w, 1280);
    // The same point was the button's orange in the first picture, with red at 247 or more.
    const Rgb play = settings.at(100, 320);
    EXPECT_LT(play.r, 120) << "the scrim dims the menu";
    EXPECT_TRUE(near(settings.at(410, 310), {34, 38, 66}, 10)) << "the settings card";
    EXPECT_TRUE(whiteish(settings.at(843, 388))) << "the volume knob at full volume";
    EXPECT_GT(settings.count(440, 380, 820, 396, whiteish), 3000) << "the slider's fill";
    EXPECT_TRUE(near(settings.at(560, 530), kButton)) << "BACK";
}

TEST_F(Windowed, OtherAspectsFillTheWindowWithoutStretching) {
    const RunResult r = run("wait 0.5\nscreenshot " + shot("narrow.png") + "\n", "--window 1000x800");
    ASSERT_EQ(r.status, 0) << r.output;
    const Picture p = load(dir / "narrow.png");
    // Width sets the scale here: 1000 / 1280 = 0.78125, and 800 / 0.78125 = 1024. Pixel (372, 350)
    // is canvas point (476, 448), 64 units above the middle at 512.
    ASSERT_EQ(p.w, 1000);
    ASSERT_EQ(p.h, 800);
    // Scale 0.78125: the canvas is 1280 x 1024, Play on the left, 100 units above the middle.
    EXPECT_TRUE(near(p.at(372, 350), kButton)) << "Play at its scaled place";
    // A bar of plain black would fail night(), which wants blue above 30.
    EXPECT_TRUE(night(p.at(500, 40))) << "no bar above";
    EXPECT_TRUE(night(p.at(300, 790))) << "nor below";
    EXPECT_TRUE(night(p.at(40, 200)));
}

// Held upright, the window shows only the notice to turn it, and a tap reaches nothing under it.
TEST_F(Windowed, APortraitWindowAsksToBeTurned) {
    const RunResult r = run("wait 0.5\nscreenshot " + shot("upright.png") + "\n", "--window 600x1000");
    ASSERT_EQ(r.status, 0) << r.output;
    const Picture p = load(dir / "upright.png");
    ASSERT_EQ(p.w, 600);
    // The tolerance is widened to 30 because this looks for an absence: even a slightly changed
    // orange must count.
    EXPECT_EQ(p.count(0, 0, 600, 1000, [](Rgb c) { return near(c, kButton, 30); }), 0) << "no Play to be seen";
    EXPECT_GT(p.count(0, 480, 600, 640, whiteish), 1500) << "the words";
    EXPECT_GT(p.count(150, 200, 450, 500, whiteish), 800) << "the phone turning";
}

TEST_F(Windowed, FrameRateOverlayAfterHoldingBack) {
    // The key is up again half a second before the picture, so the overlay has to outlast the
    // hold.
    const RunResult r = run("wait 0.5\nkey Escape down\nwait 5.2\nkey Escape up\nwait 0.5\nscreenshot " +
                            shot("overlay.png") + "\n");
    ASSERT_EQ(r.status, 0) << r.output;
    const Picture p = load(dir / "overlay.png");
    // "16.7 msf" / "(60 FPS)" at 60 units from (10, 400) of the 1280 x 800 screen.
    EXPECT_GT(p.count(10, 400, 260, 540, whiteish), 1500);
}

TEST_F(Windowed, TinyWindowKeepsRunning) {
    const RunResult r =
        run("wait 0.5\nexpect scene \"Scene 1\"\ntap Setting\nwait 0.1\nexpect active SettingPannel\n",
            "--window 1x1");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(Windowed, BadWindowSizeIsRefused) {
    const RunResult r = run("wait 0.1\n", "--window 0x600");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("1280x800"), std::string::npos) << r.output;
}

// Measures the spread between the strongest and weakest channel: the button's orange gives 255 -
// 26 = 229, while a grey such as (70, 72, 78) gives 8 and passes asphalt() instead.
bool saturated(Rgb c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 80; }
bool asphalt(Rgb c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 16 && c.r > 40 && c.r < 110;
}

TEST_F(Windowed, ProvingGroundFromTheChaseCamera) {
    // Asks first whether the scene exists, for at most 5 seconds; the message decides, whatever
    // the exit status.
    if (runDrovix("--headless --save :memory: --scene 'Proving Ground'", "timeout 5")
            .output.find("no scene") != std::string::npos)
        GTEST_SKIP() << "no Proving Ground in this build";
    const RunResult r =
        run("wait 1\nscreenshot " + shot("grid.png") + "\nkey Up down\nwait 3\nprobe Player\nscreenshot " +
                shot("driving.png") + "\n",
            "--scene 'Proving Ground' --events '" + (dir / "events.jsonl").string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    for (const char* name : {"grid.png", "driving.png"}) {
        SCOPED_TRACE(name);
        const Picture p = load(dir / name);
        ASSERT_EQ(p.w, 1280);
        const int sky = p.count(0, 0, 1280, 120, [](Rgb c) { return c.b > 150 && c.b >= c.r; });
        EXPECT_GT(sky, 1280 * 120 / 2) << "a blue sky, not black";
        EXPECT_GT(p.count(0, 400, 1280, 800, asphalt), 20000) << "the road";
        EXPECT_GT(p.count(440, 350, 840, 650, saturated), 3000)
            << "the player's painted car ahead of the camera";
        // The minimap inset, top right, where the sky would be: the road seen from above.
        EXPECT_GT(p.count(1000, 30, 1250, 120, asphalt), 1000) << "the minimap shows the road";
    }
    const std::string events = readFile(dir / "events.jsonl");
    const auto probe = events.find("\"type\":\"probe\"");
    ASSERT_NE(probe, std::string::npos) << events;
    const auto speed = events.find("\"speed\":", probe);
    // The search result must be checked before it is used: npos + 8 wraps round to 7, and the
    // number would be read from the wrong place.
    ASSERT_NE(speed, std::string::npos);
    // 8 is the length of the key with its quotes and colon; stof stops at the first character
    // after the number.
    EXPECT_GT(std::stof(events.substr(speed + 8)), 20.0f) << "the held Up key drives the car";
}

TEST(WindowProblems, NoDisplayPointsAtHeadlessMode) {
    // Both display variables are removed and SDL is held to X11, so it cannot open a window
    // through another driver.
    const RunResult r = runDrovix("--save :memory:", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

TEST_F(Windowed, OldOpenGlIsNamed) {
    // Both the desktop and the ES version are lowered, so neither kind of context reaches the
    // needed level. The variables go ahead of xvfb-run, which passes them on; run() has no place
    // for them.
    const RunResult r =
        runDrovix("--save :memory:", "MESA_GL_VERSION_OVERRIDE=2.1 MESA_GLES_VERSION_OVERRIDE=2.0 "
                                     "xvfb-run -a -s '-screen 0 1280x800x24'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("needs OpenGL 3.3"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("found OpenGL 2.1"), std::string::npos) << r.output;
}

} // namespace
} // namespace drovix::test
