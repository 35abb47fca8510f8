#include "platform/ui/UiDrawOrder.h"
#include "tests/ui/UiScene.h"

using engine::UiLayout;
using engine::UiRect;
using engine::Vec2;

namespace {

struct WindowCase {
    const char* name;
    int width, height;
    float scale;
    UiRect pauseButton; // a 100x50 button anchored top right, 70 in from each edge, in window pixels
};

class LayoutTest : public UiScene, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(LayoutTest, ScalesEvenlyAndReachesTheWindowEdges) {
    const WindowCase& c = GetParam();
    engine::Button& pause = button(canvas("Controls"), "Pause", {-70.0f, -70.0f});
    pause.anchor = {1.0f, 1.0f};
    const UiLayout layout(c.width, c.height);

    EXPECT_FLOAT_EQ(layout.scale(), c.scale);
    const UiRect r = layout.windowRect(pause);
    EXPECT_FLOAT_EQ(r.x, c.pauseButton.x);
    EXPECT_FLOAT_EQ(r.y, c.pauseButton.y);
    EXPECT_FLOAT_EQ(r.width, c.pauseButton.width);
    EXPECT_FLOAT_EQ(r.height, c.pauseButton.height);
    // Window pixels and reference points convert both ways.
    const Vec2 back = layout.toReference(layout.toWindow({123.0f, 456.0f}));
    EXPECT_NEAR(back.x, 123.0f, 1e-3f);
    EXPECT_NEAR(back.y, 456.0f, 1e-3f);
}

// On the 1280x720 canvas the button is x 1160..1260, y 625..675 (y up); the canvas takes the
// window's shape, so on other shapes the button keeps its distance from the top right corner.
INSTANTIATE_TEST_SUITE_P(Windows, LayoutTest,
                         ::testing::Values(WindowCase{"Reference", 1280, 720, 1.0f, {1160, 45, 100, 50}},
                                           WindowCase{"Double", 2560, 1440, 2.0f, {2320, 90, 200, 100}},
                                           WindowCase{"Wide", 2560, 720, 1.0f, {2440, 45, 100, 50}},
                                           WindowCase{"FourByThree", 1024, 768, 0.8f, {928, 36, 80, 40}},
                                           WindowCase{"Tall", 640, 720, 0.5f, {580, 22.5f, 50, 25}}),
                         [](const auto& info) { return std::string(info.param.name); });

class PlacementTest : public UiScene {};

TEST_F(PlacementTest, ChildrenAreAnchoredInTheirNearestWidgetAncestor) {
    engine::GameObject& root = canvas("Hud");
    auto& panel = widget<engine::Button>(root, "Panel", {100.0f, 0.0f}, {400.0f, 200.0f});
    // A plain object between the panel and the label does not change the parent rectangle.
    engine::GameObject& group = world().createObject("Group", &panel.transform());
    engine::Button& corner = button(group, "Corner", {10.0f, -10.0f}, {20.0f, 20.0f});
    corner.anchor = {0.0f, 1.0f};

    EXPECT_EQ(UiLayout::referenceRect(corner), (UiRect{540.0f, 440.0f, 20.0f, 20.0f}));
}

TEST_F(PlacementTest, DrawOrderFollowsSortingOrderThenHierarchy) {
    engine::GameObject& top = canvas("Top", 2);
    engine::GameObject& bottom = canvas("Bottom", 0);
    engine::Button& parent = button(bottom, "Parent", {});
    engine::Button& child = button(parent.gameObject(), "Child", {});
    engine::Button& later = button(bottom, "Later", {});
    engine::Button& overlay = button(top, "Overlay", {});
    button(bottom, "Hidden", {}).gameObject().SetActive(false);
    button(canvas("Off", 5), "OnDisabledCanvas", {});
    world().findByPath("Off")->GetComponent<engine::Canvas>()->setEnabled(false);

    EXPECT_EQ(engine::widgetsInDrawOrder(world()),
              (std::vector<engine::Widget*>{&parent, &child, &later, &overlay}));
}

}
