#pragma once

namespace test {

// Leak checking is off in processes that draw with Mesa: its drivers keep allocations for the life of
// the process and are unloaded before the check, so their frames are blamed on whichever library
// then sits at those addresses (libRecast, libBulletCollision, ...) and no suppression can name them.
inline constexpr const char* kSanitizerOptionsForGl = "detect_leaks=0";

}
