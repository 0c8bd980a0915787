/*
 * Records the hook calls a component receives into one list shared by all recorders, so a test can
 * check their order across objects.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/world.h"

namespace holdout::test {

// Appends "<label>.<Hook>" for every hook it sees, to a shared trace.
class HookRecorder : public Component {
public:
    static constexpr const char* kTypeName = "HookRecorder";
    // Not owned here: a test points it at its own list and resets it to null, and null turns
    // recording off.
    static std::vector<std::string>* trace;
    std::string label = "r";

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void OnGUI() override { Note("OnGUI"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        if (trace) trace->push_back(label + "." + hook);
    }
};

}  // namespace holdout::test
