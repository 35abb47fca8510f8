#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <vector>

namespace engine {

// A view into the scene. Looks along its object's forward (+Z) with its up (+Y); the field of view is
// vertical, in degrees.
class Camera final : public Component {
    COMPONENT(Camera)

public:
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    int depth = 0;                               // higher draws later, on top
    Color background{0.19f, 0.30f, 0.47f, 1.0f}; // behind everything when the scene has no Environment
    Vec2 viewportPosition{0.0f};                 // lower-left corner of the camera's part of the screen, 0..1
    Vec2 viewportSize{1.0f};                     // its width and height, 0..1
    float orthographicSize = 0.0f;               // half the view's height in world units; 0: perspective

    // The enabled camera on an active object tagged "MainCamera", else the first enabled camera;
    // null when the scene has none.
    static Camera* main(World& world);
    // The cameras to draw this frame, lowest depth first. Cameras hidden behind a later full-screen
    // camera are left out.
    static std::vector<Camera*> drawOrder(World& world);

    Mat4 viewMatrix() const;
    // `aspect` is the width over the height of the camera's part of the screen.
    Mat4 projectionMatrix(float aspect) const;
    // Width over height of this camera's part of a screen of that many pixels.
    float aspectFor(int screenWidth, int screenHeight) const;
    // x and y from 0 (left, bottom) to 1 (right, top) of the camera's part of the screen; z is the
    // distance in front of the camera (negative behind it).
    Vec3 WorldToViewportPoint(const Vec3& world, float aspect) const;
    // Pixels from the screen's lower-left corner; z as above.
    Vec3 WorldToScreenPoint(const Vec3& world, int screenWidth, int screenHeight) const;
    bool coversScreen() const;
};

}
