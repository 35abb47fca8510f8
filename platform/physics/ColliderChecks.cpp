/*
 * Reports sizes that are not above zero as validation errors, with the offending values written
 * out briefly.
 */
#include "platform/physics/ColliderChecks.h"

namespace engine {

namespace {
// std::to_string gives six decimals, so 1.500000 becomes 1.5, and 2.000000 becomes 2 once the bare
// point goes too.
std::string text(float value) {
    std::string s = std::to_string(value);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}
}

void requirePositive(ValidationContext& v, const std::string& field, float value) {
    // Negating the comparison also rejects NaN, which a test for value <= 0 would let through.
    if (!(value > 0.0f)) v.error(field, "must be greater than zero, got " + text(value));
}

void requirePositive(ValidationContext& v, const std::string& field, const Vec2& value) {
    if (!(value.x > 0.0f && value.y > 0.0f))
        v.error(field, "must be greater than zero on every axis, got [" + text(value.x) + ", " +
                           text(value.y) + "]");
}

void requirePositive(ValidationContext& v, const std::string& field, const Vec3& value) {
    if (!(value.x > 0.0f && value.y > 0.0f && value.z > 0.0f))
        v.error(field, "must be greater than zero on every axis, got [" + text(value.x) + ", " +
                           text(value.y) + ", " + text(value.z) + "]");
}

}
