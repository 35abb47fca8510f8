#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <string>
#include <vector>

// A behaviour that writes every hook it receives to a shared journal, as "name.Hook".
class Recorder : public engine::Component {
    COMPONENT(Recorder)

public:
    static std::vector<std::string>& journal();

    std::string label;
    engine::Ref<engine::GameObject> other; // for reference-remapping tests
    int hits = 0;
    bool activateOtherOnUpdate = false;

    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void FixedUpdate() override { note("FixedUpdate"); }
    void Update() override {
        note("Update");
        if (activateOtherOnUpdate && other) other->SetActive(true);
    }
    void LateUpdate() override { note("LateUpdate"); }
    void OnGUI() override { note("OnGUI"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }

    void Hit() {
        ++hits;
        note("Hit");
    }
    void Tick() { note("Tick"); }
    engine::Routine Steps();

    void note(const std::string& hook) { journal().push_back(label + "." + hook); }
};

// The same, declared to run before everything of the default order.
class EarlyRecorder final : public Recorder {
    COMPONENT(EarlyRecorder)
};
