/*
 * Each contact callback becomes one line of text at the end of a shared vector, so a test can
 * compare what an object heard, in order, with a plain list of strings.
 */
#include "tests/physics/ContactLog.h"

#include "platform/core/Describe.h"
#include "platform/physics/Collider.h"

#include <algorithm>

const engine::TypeInfo& ContactLog::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<ContactLog>().build();
    return info;
}

void ContactLog::OnTriggerEnter(engine::Collider& other) {
    lines.push_back("enter " + other.gameObject().name);
}

void ContactLog::OnTriggerStay(engine::Collider& other) {
    lines.push_back("stay " + other.gameObject().name);
}

void ContactLog::OnTriggerExit(engine::Collider& other) {
    lines.push_back("exit " + other.gameObject().name);
}

void ContactLog::OnCollisionEnter(const engine::Collision& collision) {
    lines.push_back("hit " + collision.gameObject->name + " (" + collision.gameObject->tag + ")");
}

long ContactLog::count(const std::string& line) const {
    return std::count(lines.begin(), lines.end(), line);
}

std::vector<std::string> ContactLog::changes() const {
    // Filters by prefix into a new vector and leaves the log as it was: "enter Ball", "stay Ball",
    // "stay Ball", "exit Ball" gives "enter Ball", "exit Ball".
    std::vector<std::string> out;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(out),
                 [](const std::string& l) { return !l.starts_with("stay "); });
    return out;
}
