/*
 * Supplies the journal shared by the recorders, the table of members that can be reached by name,
 * and a routine that notes the frame number at each resume.
 */
#include "tests/core/Recorder.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"

std::vector<std::string>& Recorder::journal() {
    // One list serves the whole program and outlives each test, so it has to be cleared between
    // tests.
    static std::vector<std::string> entries;
    return entries;
}

const engine::TypeInfo& Recorder::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<Recorder>()
                                             .FIELD(label)
                                             .FIELD(other)
                                             .FIELD(hits)
                                             .METHOD(Hit)
                                             .METHOD(Tick)
                                             .METHOD(Steps)
                                             .build();
    return info;
}

// Comparing the three numbers shows how many frames each wait took: first half a second, then a
// single frame.
engine::Routine Recorder::Steps() {
    note("Steps@" + std::to_string(world().time().frameCount));
    co_await engine::seconds(0.5f);
    note("Steps@" + std::to_string(world().time().frameCount));
    co_await engine::next_frame();
    note("Steps@" + std::to_string(world().time().frameCount));
}

const engine::TypeInfo& EarlyRecorder::describe() {
    static const engine::TypeInfo info =
        engine::TypeBuilder<EarlyRecorder>().base<Recorder>().executionOrder(-10).build();
    return info;
}
