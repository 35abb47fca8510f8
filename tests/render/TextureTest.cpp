#include "platform/core/Texture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Painting waits for the first reader, happens once however many threads read at the same time, and
// a painting of the wrong size is a fault, not a short picture.
TEST(TextureTest, IsPaintedOnceOnFirstUse) {
    int paintings = 0;
    engine::Texture t("tile", 2, 3, [&] {
        ++paintings;
        return std::vector<std::uint8_t>(2 * 3 * 4, 7);
    });
    EXPECT_EQ(paintings, 0) << "made, not painted";
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i)
        readers.emplace_back([&] { EXPECT_EQ(t.pixels()[5], 7); });
    for (std::thread& r : readers)
        r.join();
    EXPECT_EQ(paintings, 1);
    t.set(1, 2, 1, 2, 3);
    EXPECT_EQ(t.pixels()[(2 * 2 + 1) * 4 + 2], 3) << "set paints over the painting";
    EXPECT_EQ(paintings, 1);
}

TEST(TextureTest, WrongSizedPaintingIsRefused) {
    engine::Texture t("tile", 2, 2, [] { return std::vector<std::uint8_t>(3); });
    EXPECT_THROW(t.pixels(), std::logic_error);
}

TEST(TextureTest, PlainTextureStartsWhite) {
    const engine::Texture t("blank", 1, 2);
    EXPECT_EQ(t.pixels(), std::vector<std::uint8_t>(8, 255));
}

}
