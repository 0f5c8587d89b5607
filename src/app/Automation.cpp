/*
 * Runs parsed script lines one after another against a live session. Time passes only in `wait`
 * and `frames`, which call the frame hook; the other commands act on the session at once, between
 * frames. Anything that cannot be done or does not hold throws a Failure, which ends the script at
 * that line and leaves the message for the caller. Checks read the scene, the store and the event
 * log, so a script acts, lets frames run and then looks at what came of it.
 */
#include "app/Automation.hpp"

#include "app/Session.hpp"
#include "platform/core/EventLog.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/services/ScriptedAds.hpp"
#include "platform/services/ScriptedServices.hpp"
#include "platform/ui/Keyboard.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/vehicle/Autopilot.hpp"

#include <cmath>
#include <cstdio>
#include <iostream>

namespace drovix {

namespace {

// Thrown by the command methods and caught in run(). It does not derive from std::exception, so a
// handler for those does not take it, and run() lets other exceptions through to its caller.
struct Failure {
    std::string why;
};

// Systems that arrive with later parts of the game; their commands are refused until then.
bool available(const ScriptLine& line, bool window) {
    const std::string& v = line.verb();
    if (v == "screenshot") return window;
    return true;
}

// Names the stored type beside the value, since 1 (int) and "1" (string) would otherwise look much
// alike in a failure message.
std::string describe(const Store::Value& v) {
    if (const auto* i = std::get_if<std::int32_t>(&v)) return std::to_string(*i) + " (int)";
    if (const auto* f = std::get_if<float>(&v)) return std::to_string(*f) + " (float)";
    return "\"" + std::get<std::string>(v) + "\" (string)";
}

// Strings come back bare, without JSON quotes, so a logged value can be compared with a plain word
// of the script.
std::string text(const nlohmann::json& j) { return j.is_string() ? j.get<std::string>() : jsonText(j); }

} // namespace

Automation::Automation(Session& session, std::vector<ScriptLine> lines, float frameTime, Hooks hooks)
    : session_(session), lines_(std::move(lines)), frameTime_(frameTime), hooks_(std::move(hooks)) {}

// Looks at the lines without running them and collects every refusal, so the caller can report
// them together before anything has changed in the session.
std::vector<std::string> Automation::unavailable(const std::string& origin) const {
    std::vector<std::string> out;
    for (const ScriptLine& line : lines_)
        if (!available(line, static_cast<bool>(hooks_.screenshot)))
            out.push_back(
                origin + ":" + std::to_string(line.number) + ": \"" + line.verb() + "\" is not available " +
                (line.verb() == "screenshot" ? "without a window" : "yet in this build") + ": " + line.text);
    return out;
}

int Automation::run() {
    for (const ScriptLine& line : lines_) {
        // Asked before each line: once the game has quit, the remaining lines are skipped,
        // expectations included, and the script still counts as passed.
        if (session_.over()) return 0;
        try {
            execute(line);
        } catch (const Failure& f) {
            fail(line, f.why);
            return 1;
        }
    }
    return 0;
}

void Automation::fail(const ScriptLine& line, const std::string& why) {
    failure_ = "line " + std::to_string(line.number) + ": " + why + ": " + line.text;
    session_.log().write("expect_failed", {{"line", line.number}, {"message", why}});
}

void Automation::execute(const ScriptLine& line) {
    const auto& w = line.words;
    const std::string& verb = line.verb();
    Store& store = session_.store();
    if (verb == "wait" || verb == "frames") {
        // Seconds round up to whole frames: 0.6 s at 0.25 s a frame is 2.4, so 3 frames. The 1e-6
        // absorbs division noise, so a quotient of 30.0000005 gives 30 and not 31. The division
        // needs a nonzero frameTime_; a caller that passes 0 has to keep `wait` lines out.
        const int count = verb == "frames" ? static_cast<int>(line.value)
                                           : static_cast<int>(std::ceil(line.value / frameTime_ - 1e-6));
        for (int i = 0; i < count && !session_.over(); ++i)
            hooks_.frame();
    } else if (verb == "tap" || verb == "down" || verb == "up") {
        pointer(line);
    } else if (verb == "slider") {
        // The value is set on the slider directly, with no pointer events, so nothing has to be
        // dragged or laid out on screen.
        GameObject* o = session_.runtime().scene().find(w[1]);
        auto* s = o ? o->get<Slider>() : nullptr;
        if (!s) throw Failure{"no active slider named \"" + w[1] + "\""};
        s->setValue(static_cast<float>(line.value));
    } else if (verb == "key") {
        session_.keyboard().set(w[1], w[2] == "down");
    } else if (verb == "network") {
        // The cast gives null for a real network as well as for none at all, so both end in the
        // same failure.
        auto* network = dynamic_cast<ScriptedNetwork*>(session_.services().network.get());
        if (!network) throw Failure{"the network is not scripted in this run"};
        network->set(w[1] == "none"      ? Reachability::None
                     : w[1] == "carrier" ? Reachability::Carrier
                                         : Reachability::Local);
    } else if (verb == "ads") {
        auto* ads = dynamic_cast<ScriptedAds*>(session_.services().adSource.get());
        if (!ads) throw Failure{"the ad networks are not scripted in this run"};
        using Format = AdSource::Format;
        // Tested before the format, because a result ends the running video and carries no
        // availability. Below it a banner is switched on by `loads`, the other formats by `ready`;
        // a different word there switches the format off.
        if (w[2] == "result") {
            ads->endVideo(showResultFrom(w[3]));
        } else if (w[1] == "banner") {
            ads->setAvailable(Format::Banner, w[2] == "loads");
        } else {
            ads->setAvailable(w[1] == "video" ? Format::Video : Format::Interstitial, w[2] == "ready");
        }
    } else if (verb == "set") {
        // The third word picks the stored type, and a later `expect saved` compares by that type.
        // Numbers come from the parsed line.value, strings from the word itself.
        if (w[2] == "int") store.setInt(w[1], static_cast<std::int32_t>(line.value));
        if (w[2] == "float") store.setFloat(w[1], static_cast<float>(line.value));
        if (w[2] == "string") store.setString(w[1], w[3]);
    } else if (verb == "delete") {
        store.remove(w[1]);
    } else if (verb == "expect") {
        expect(line);
    } else if (verb == "autopilot") {
        session_.runtime().system<Autopilot>()->setEnabled(
            w[1] != "off", w[1] == "drift" ? Autopilot::Style::Drift : Autopilot::Style::Race);
    } else if (verb == "probe") {
        probe(w[1]);
    } else if (verb == "screenshot") {
        if (!hooks_.screenshot(w[1])) throw Failure{"could not write the screenshot " + w[1]};
    }
}

// Aims at the control's touch point instead of calling the control, so the press takes the UI's
// ordinary event path. A tap queues Down and Up together with no frame between them; separate
// `down` and `up` lines let frames run while the pointer is held.
void Automation::pointer(const ScriptLine& line) {
    const std::string& name = line.words[1];
    GameObject* o = session_.runtime().scene().find(name);
    const auto* rect = o ? o->get<RectTransform>() : nullptr;
    if (!rect) throw Failure{"no active control named \"" + name + "\""};
    const Vec2 at = UiSystem::touchPoint(*o);
    using Kind = PointerEvent::Kind;
    if (line.verb() != "up") session_.ui().push({Kind::Down, 0, at});
    if (line.verb() != "down") session_.ui().push({Kind::Up, 0, at});
}

// Returns quietly when the expectation holds and otherwise throws, mostly with the value actually
// found, so the message shows how far off it was.
void Automation::expect(const ScriptLine& line) {
    const auto& w = line.words;
    const std::string& what = w[1];
    Scene& scene = session_.runtime().scene();
    Store& store = session_.store();
    if (what == "scene") {
        if (scene.name() != w[2]) throw Failure{"the scene is \"" + scene.name() + "\""};
    } else if (what == "active") {
        if (!scene.find(w[2])) throw Failure{"no active object named \"" + w[2] + "\""};
    } else if (what == "inactive") {
        if (scene.find(w[2])) throw Failure{"\"" + w[2] + "\" is active"};
    } else if (what == "text") {
        GameObject* o = scene.find(w[2]);
        const auto* t = o ? o->get<Text>() : nullptr;
        if (!t) throw Failure{"no active text named \"" + w[2] + "\""};
        if (t->text != w[3]) throw Failure{"the text is \"" + t->text + "\""};
    } else if (what == "saved" && w.size() == 5) {
        // Five words mean the form with an operator; the four-word form below compares for
        // equality.
        compareSaved(w[2], w[3], line.value);
    } else if (what == "saved") {
        const Store::Value* v = store.find(w[2]);
        if (!v) throw Failure{"\"" + w[2] + "\" is absent"};
        // The type in the store decides the comparison. A word that is no number never matches an
        // int or float, while a saved string must equal the word exactly: "5" does not match a
        // saved "05". The float tolerance lets 0.1 match a stored float, which holds about
        // 0.1000000015.
        const auto number = parseNumber(w[3]);
        bool same = false;
        if (const auto* i = std::get_if<std::int32_t>(v)) same = number && *number == *i;
        if (const auto* f = std::get_if<float>(v)) same = number && std::abs(*number - *f) <= 1e-6;
        if (const auto* s = std::get_if<std::string>(v)) same = *s == w[3];
        if (!same) throw Failure{"\"" + w[2] + "\" holds " + describe(*v)};
    } else if (what == "absent") {
        if (const Store::Value* v = store.find(w[2])) throw Failure{"\"" + w[2] + "\" holds " + describe(*v)};
    } else if (what == "event") {
        if (!logged(w)) throw Failure{"no such event has been logged"};
    } else if (what == "noevent") {
        if (logged(w)) throw Failure{"such an event has been logged"};
    }
}

// An event of the name (its type or its `name`) with every PARAM=VALUE of `expect event NAME ...`.
bool Automation::logged(const std::vector<std::string>& w) const {
    // Searches the whole history and not just what followed the previous line, so an early event
    // satisfies a late `expect event` and likewise fails a late `noevent`.
    for (const auto& e : session_.log().history()) {
        // The name is looked up only after contains(), because operator[] on a const json must not
        // be given an absent key.
        const bool named = text(e["type"]) == w[2] || (e.contains("name") && text(e["name"]) == w[2]);
        if (!named) continue;
        bool all = true;
        for (std::size_t i = 3; i < w.size() && all; ++i) {
            // Splits at the first '=', so the value may hold more of them. A word without '='
            // becomes a key whose value must be the empty string.
            const auto eq = w[i].find('=');
            const std::string key = w[i].substr(0, eq);
            const std::string value = eq == std::string::npos ? "" : w[i].substr(eq + 1);
            // A field of the event itself hides a parameter of the same name in `params`.
            const nlohmann::json* field = e.contains(key) ? &e[key]
                                          : e.contains("params") && e["params"].contains(key)
                                              ? &e["params"][key]
                                              : nullptr;
            all = field && text(*field) == value;
        }
        if (all) return true;
    }
    return false;
}

// `expect saved KEY OP N`: integers compare exactly, floats as equal within 1e-6.
void Automation::compareSaved(const std::string& key, const std::string& op, double n) {
    const Store::Value* v = session_.store().find(key);
    if (!v) throw Failure{"\"" + key + "\" is absent"};
    if (std::holds_alternative<std::string>(*v))
        throw Failure{"\"" + key + "\" holds " + describe(*v) + ", not a number"};
    const auto* i = std::get_if<std::int32_t>(v);
    const double value = i ? *i : std::get<float>(*v);
    const double tolerance = i ? 0.0 : 1e-6;
    // Equality is settled first, so a float within the tolerance is neither above nor below: a
    // stored 0.3f, about 0.30000001, fails `> 0.3` and passes `>= 0.3`. An operator not listed
    // below counts as "differs".
    const int order = std::abs(value - n) <= tolerance ? 0 : value < n ? -1 : 1;
    const bool holds = op == ">"    ? order > 0
                       : op == ">=" ? order >= 0
                       : op == "<"  ? order < 0
                       : op == "<=" ? order <= 0
                                    : order != 0;
    if (!holds) throw Failure{"\"" + key + "\" holds " + describe(*v)};
}

void Automation::probe(const std::string& name) {
    GameObject* o = session_.runtime().scene().find(name);
    if (!o) {
        // The active object is preferred. Failing that, the wider search also finds inactive ones,
        // and the last of several with the same name is reported.
        const auto all = session_.runtime().scene().findAll(name, true);
        if (all.empty()) throw Failure{"no object named \"" + name + "\""};
        o = all.back();
    }
    nlohmann::json out;
    out["name"] = name;
    out["active"] = o->activeInHierarchy();
    const Vec3 p = o->transform().position();
    const Vec3 e = o->transform().eulerAngles();
    // Three decimals, so 1.23456 is logged as 1.235 and float noise stays out of the log.
    const auto round3 = [](float v) { return std::round(v * 1000.0) / 1000.0; };
    out["position"] = {round3(p.x), round3(p.y), round3(p.z)};
    out["euler"] = {round3(e.x), round3(e.y), round3(e.z)};
    // Each component is handed the same object after the common fields are in, and the result is
    // logged as a single event.
    for (const auto& c : o->components())
        c->probe(out);
    session_.log().write("probe", out);
}

} // namespace drovix
