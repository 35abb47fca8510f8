#include "tests/core/Recorder.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"

std::vector<std::string>& Recorder::journal() {
    static std::vector<std::string> entries;
    return entries;
}

const engine::TypeInfo& Recorder::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<Recorder>("Recorder")
                                             .field("label", &Recorder::label)
                                             .field("other", &Recorder::other)
                                             .field("hits", &Recorder::hits)
                                             .method("Hit", &Recorder::Hit)
                                             .method("Tick", &Recorder::Tick)
                                             .method("Steps", &Recorder::Steps)
                                             .build();
    return info;
}

engine::Routine Recorder::Steps() {
    note("Steps@" + std::to_string(world().time().frameCount));
    co_await engine::seconds(0.5f);
    note("Steps@" + std::to_string(world().time().frameCount));
    co_await engine::next_frame();
    note("Steps@" + std::to_string(world().time().frameCount));
}

const engine::TypeInfo& EarlyRecorder::describe() {
    static const engine::TypeInfo info =
        engine::TypeBuilder<EarlyRecorder>("EarlyRecorder").base<Recorder>().executionOrder(-10).build();
    return info;
}
