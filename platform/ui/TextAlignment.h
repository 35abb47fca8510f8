#pragma once

#include <array>
#include <utility>

namespace engine {

// Where a line of text sits across its rectangle.
enum class TextAlignment { Left, Center, Right };

constexpr auto enumNames(TextAlignment) {
    return std::array{std::pair{TextAlignment::Left, "left"}, std::pair{TextAlignment::Center, "center"},
                      std::pair{TextAlignment::Right, "right"}};
}

}
