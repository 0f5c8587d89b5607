/*
 * Runs a scene under test frame by frame. Construction wires the log, store and services into the
 * runtime and adds the UI, audio and physics systems; build then loads a scene from a callback,
 * frames advances time, and countEvents searches what the log has reported so far.
 */
#pragma once

#include "platform/audio/Audio.hpp"
#include "platform/core/EventLog.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/services/ScriptedServices.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/UiSystem.hpp"

#include <functional>
#include <string>
#include <vector>

namespace drovix::test {

// A runtime on an in-memory store with scripted services; the scene under test is built by a function.
struct RuntimeFixture {
    // Comes first because the services and the runtime take it when they are constructed, and
    // members are initialised in the order they are declared.
    EventLog log;
    Store store;
    Services services = makeScriptedServices(log);
    Runtime runtime{store, services, log};
    std::vector<nlohmann::json> events;

    RuntimeFixture() {
        // Listening starts before the systems are added, so anything logged while they are set up
        // is collected too.
        log.listen([this](const nlohmann::json& e) { events.push_back(e); });
        runtime.addSystem<UiSystem>();
        runtime.addSystem<Audio>(log);
        runtime.addSystem<PhysicsSystem>();
    }

    Scene& build(const std::function<void(Scene&)>& builder, const std::string& name = "Test") {
        // Tests use pointers filled in by the builder as soon as this returns, so loading has to
        // run the builder at once.
        runtime.registerScene(name, builder);
        runtime.loadScene(name);
        return runtime.scene();
    }
    void frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) runtime.frame(dt);
    }
    int countEvents(const std::string& type) const {
        int n = 0;
        for (const auto& e : events) n += e["type"] == type;
        return n;
    }
};

} // namespace drovix::test
