/*
 * Gives the tests a component that makes the engine's hook calls visible, and a fixed frame length
 * to step worlds by. Hooks that mark a change of state go to the journal in order; those that
 * repeat as time passes are just counted, so expected journals stay short.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

// Records every hook it sees into a shared journal, as "name:hook".
struct Probe : eng::ComponentOf<Probe> {
    std::string label;
    // Not owned: it must outlive the component, whose last hooks still write to it. Null drops the
    // notes but keeps the counts.
    std::vector<std::string>* journal = nullptr;
    int updates = 0, lateUpdates = 0, physicsSteps = 0;

    Probe(std::string l = {}, std::vector<std::string>* j = nullptr) : label(std::move(l)), journal(j) {}
    void note(const char* hook) {
        if (journal) journal->push_back(label + ":" + hook);
    }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onUpdate() override { ++updates; }
    void onLateUpdate() override { ++lateUpdates; }
    void onPhysicsStep() override { ++physicsSteps; }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
};

constexpr float kFrame = 1.0f / 60.0f;
