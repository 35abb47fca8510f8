#pragma once

#include "platform/core/Math.h"
#include "platform/core/TypeInfo.h"

#include <string>

namespace engine {

// Scene checks shared by the collider classes: sizes must be greater than zero.
void requirePositive(ValidationContext& v, const std::string& field, float value);
void requirePositive(ValidationContext& v, const std::string& field, const Vec2& value);
void requirePositive(ValidationContext& v, const std::string& field, const Vec3& value);

}
