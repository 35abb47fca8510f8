#pragma once

namespace engine {

// State a component gains while it runs (its link into a simulation, requests not yet applied). A
// copy starts without it, so a component cloned by Instantiate never shares its source's state.
template <class T> class RuntimeState {
public:
    RuntimeState() = default;
    RuntimeState(const RuntimeState&) {}
    RuntimeState& operator=(const RuntimeState&) { return *this; }

    T value{};
};

}
