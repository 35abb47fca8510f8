/*
 * Makes a uniquely named temporary folder, starts a runtime that keeps its data there, and removes
 * both on destruction.
 */
#include "bench/BenchWorld.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

BenchWorld::BenchWorld() {
    std::string pattern = (std::filesystem::temp_directory_path() / "corvalenta-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    data_ = pattern;
    RuntimeOptions options;
    options.dataDir = data_;
    runtime_ = std::make_unique<Runtime>(options);
}

BenchWorld::~BenchWorld() {
    // The runtime goes first, while the folder it works in still exists.
    runtime_.reset();
    std::error_code ec;
    std::filesystem::remove_all(data_, ec);
}
