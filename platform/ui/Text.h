/*
 * A widget that holds a string and how it looks; it adds data to Widget and no behaviour.
 */
#pragma once

#include "platform/core/Math.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/Widget.h"

#include <string>

namespace engine {

class Text final : public Widget {
    COMPONENT(Text)

public:
    std::string text;
    int fontSize = 28;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    TextAlignment alignment = TextAlignment::Center;
};

}
