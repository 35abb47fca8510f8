/*
 * Chooses which cameras draw and turns world positions into positions on screen. A point goes
 * through the view matrix, then the projection, then the perspective divide into the camera's own
 * 0 to 1 rectangle, and last into pixels of the whole screen. The aspect ratio passed along must
 * be that of the camera's rectangle, as aspectFor() computes it, or the picture is stretched.
 */
#include "platform/render/Camera.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

const TypeInfo& Camera::describe() {
    // Built once, on the first call. Each check follows the field it belongs to; orthographicSize
    // may be 0 because that selects perspective.
    static const TypeInfo info =
        TypeBuilder<Camera>()
            .FIELD(fieldOfView)
            .check("must be between 0 and 180 degrees",
                   [](const Camera& c) { return c.fieldOfView > 0.0f && c.fieldOfView < 180.0f; })
            .FIELD(nearClipPlane)
            .above(0)
            .FIELD(farClipPlane)
            .check("must be beyond nearClipPlane",
                   [](const Camera& c) { return c.farClipPlane > c.nearClipPlane; })
            .FIELD(depth)
            .FIELD(background)
            .FIELD(viewportPosition)
            .FIELD(viewportSize)
            .above(0)
            .FIELD(orthographicSize)
            .atLeast(0)
            .build();
    return info;
}

Camera* Camera::main(World& world) {
    Camera* first = nullptr;
    for (Camera* c : world.enabledComponents<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        // A tagged camera ends the search at once, while an untagged one is only remembered as the
        // fallback.
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::drawOrder(World& world) {
    std::vector<Camera*> cameras;
    for (Camera* c : world.enabledComponents<Camera>())
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    // The stable sort keeps cameras of equal depth in the order the world lists them, so their
    // overlap does not change between frames through sorting.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // Searches from the top down for the last full-screen camera and drops all below it. With a
    // full-screen camera at depths 0 and 1 and a corner view at 2, only depth 0 goes. Index 0
    // needs no test, having nothing beneath it.
    for (std::size_t i = cameras.size(); i-- > 1;)
        if (cameras[i]->coversScreen()) {
            cameras.erase(cameras.begin(), cameras.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    return cameras;
}

bool Camera::coversScreen() const {
    return viewportPosition.x <= 0.0f && viewportPosition.y <= 0.0f &&
           viewportPosition.x + viewportSize.x >= 1.0f && viewportPosition.y + viewportSize.y >= 1.0f;
}

Mat4 Camera::viewMatrix() const {
    // The game's axes are left-handed (+X right, +Y up, +Z forward), so the view is too.
    const Transform& t = transform();
    const Vec3 eye = t.position();
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

Mat4 Camera::projectionMatrix(float aspect) const {
    if (orthographicSize > 0.0f) {
        // A size of 5 at aspect 2 shows 10 units of height and 20 of width.
        const float h = orthographicSize, w = orthographicSize * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

float Camera::aspectFor(int screenWidth, int screenHeight) const {
    // At least one pixel each way, so a window of zero height does not divide by zero.
    const float w = std::max(1.0f, screenWidth * viewportSize.x);
    const float h = std::max(1.0f, screenHeight * viewportSize.y);
    return w / h;
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world, float aspect) const {
    const Vec4 view = viewMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = projectionMatrix(aspect) * view;
    // Behind the camera the perspective divide flips the point; the distance says so.
    const float w = std::abs(clip.w) > 1e-7f ? clip.w : 1e-7f;
    // The divide gives -1 to 1 across the view, so halving and adding 0.5 gives 0 to 1; the view's
    // centre lands on 0.5.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, int screenWidth, int screenHeight) const {
    const Vec3 v = WorldToViewportPoint(world, aspectFor(screenWidth, screenHeight));
    // On a screen 1920 wide, a camera filling the right half puts its centre at (0.5 + 0.5 * 0.5)
    // * 1920 = 1440.
    const float x = (viewportPosition.x + v.x * viewportSize.x) * static_cast<float>(screenWidth);
    const float y = (viewportPosition.y + v.y * viewportSize.y) * static_cast<float>(screenHeight);
    return {x, y, v.z};
}

}
