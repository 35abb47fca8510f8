#pragma once

#include "app/Runtime.h"

#include <filesystem>
#include <memory>

// The game's runtime, headless, on a save folder of its own that goes with it: the world our layer's
// side of each benchmark runs in.
class BenchWorld {
public:
    BenchWorld();
    ~BenchWorld();
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;

    engine::World& world() { return runtime_->world(); }
    const std::filesystem::path& dataDir() const { return data_; }

private:
    std::filesystem::path data_;
    std::unique_ptr<Runtime> runtime_;
};
