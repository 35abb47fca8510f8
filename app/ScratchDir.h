#pragma once

#include <filesystem>

// A data folder of its own for one run, removed afterwards, so checking scenes or letting the bot
// play never touches the player's saves.
struct ScratchDir {
    std::filesystem::path path;
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
};
