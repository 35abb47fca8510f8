/*
 * Checks the log's bounded window: old lines make way for new ones, the losses are counted, and
 * the sink is called as lines are written.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

TEST(LogTest, KeepsTheNewestLinesCountsTheDroppedAndEchoesEvery) {
    engine::Log log(3);
    std::vector<std::string> echoed;
    log.setSink([&](const engine::Log::Line& line) { echoed.push_back(line.text); });
    // With room for three lines, the last two writes push out "one" and "two", which makes the
    // dropped count 2.
    for (const char* text : {"one", "two", "three", "four", "five"})
        log.warning(text);
    std::vector<std::string> kept;
    for (const auto& line : log.lines())
        kept.push_back(line.text);
    EXPECT_EQ(kept, (std::vector<std::string>{"three", "four", "five"}));
    EXPECT_EQ(log.dropped(), 2u);
    EXPECT_EQ(echoed.size(), 5u) << "the sink hears every line, kept or not";
    EXPECT_FALSE(log.contains("one"));
    EXPECT_TRUE(log.contains("five"));
    log.clear();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(log.dropped(), 0u);
}

TEST(LogTest, ALongRunKeepsABoundedWindow) {
    engine::Log log;
    // Each write past the limit costs one old line, so 500 extra writes give a dropped count of
    // 500.
    for (std::size_t i = 0; i < engine::Log::kKeptLines + 500; ++i)
        log.error("the same error, every step");
    EXPECT_EQ(log.lines().size(), engine::Log::kKeptLines);
    EXPECT_EQ(log.dropped(), 500u);
}
