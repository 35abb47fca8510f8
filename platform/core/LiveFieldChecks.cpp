/*
 * Holds checked fields to values that pass, by comparing their bytes with a saved copy. watch()
 * builds an entry of pointers into the component plus the last passing bytes, run() saves a
 * changed value that passes or restores the copy when it fails, and forget() drops the entry. The
 * component stores its entry's index in liveChecksSlot_, negative while unwatched. Because entries
 * point into the component, forget() has to come before the component is destroyed.
 */
#include "platform/core/LiveFieldChecks.h"

#include "platform/core/Component.h"
#include "platform/core/Describe.h"
#include "platform/core/Transform.h"

#include <cstring>

namespace engine {

namespace {

// Most checked fields are a number or a vector: compares of a size known here are a load or two
// where a call to memcmp costs more than the compare, and this runs on every checked field twice a
// frame.
bool sameBytes(const unsigned char* a, const unsigned char* b, std::size_t bytes) {
    switch (bytes) {
    case 4:
        return std::memcmp(a, b, 4) == 0;
    case 8:
        return std::memcmp(a, b, 8) == 0;
    case 12:
        return std::memcmp(a, b, 12) == 0;
    case 16:
        return std::memcmp(a, b, 16) == 0;
    default:
        return std::memcmp(a, b, bytes) == 0;
    }
}

}

const LiveFieldChecks::Checked& LiveFieldChecks::checkedFields(const TypeInfo& type) {
    auto [it, fresh] = byType_.try_emplace(&type);
    // An empty list is stored too, so a class with nothing to check is searched only once.
    if (fresh)
        for (const auto& [declaring, field] : type.allFields())
            if (!field->checks.empty() && field->plainBytes > 0 && field->plainBytes <= kMaxBytes)
                it->second.emplace_back(declaring, field);
    return it->second;
}

void LiveFieldChecks::watch(Component& component) {
    if (component.liveChecksSlot_ >= 0) return;
    const Checked& checked = checkedFields(component.type());
    if (checked.empty()) return;
    Watched w{&component, {}};
    for (const auto& [declaring, info] : checked) {
        void* self = declaring->self(&component);
        Field f{info, self, static_cast<unsigned char*>(info->address(self)), info->plainBytes, false, {}};
        const std::string problem = info->problem(self);
        if (problem.empty()) {
            std::memcpy(f.good.data(), f.value, f.bytes);
            f.hasGood = true;
        } else {
            // With no good bytes to go back to, the bad value stays in place and run() tests it
            // again each time until one passes.
            refused(component, f, problem);
        }
        w.fields.push_back(f);
    }
    component.liveChecksSlot_ = static_cast<int>(watched_.size());
    watched_.push_back(std::move(w));
}

void LiveFieldChecks::forget(Component& component) {
    const int slot = component.liveChecksSlot_;
    if (slot < 0) return;
    component.liveChecksSlot_ = -1;
    // The last entry fills the gap, so its component must learn the new slot: with three watched,
    // forgetting slot 0 moves entry 2 there and sets that component's slot to 0.
    if (static_cast<std::size_t>(slot) + 1 != watched_.size()) {
        watched_[static_cast<std::size_t>(slot)] = std::move(watched_.back());
        watched_[static_cast<std::size_t>(slot)].component->liveChecksSlot_ = slot;
    }
    watched_.pop_back();
}

void LiveFieldChecks::run() {
    for (Watched& w : watched_)
        for (Field& f : w.fields) {
            // Comparing bytes lets an unchanged NaN count as unchanged, which a float compare
            // would not.
            if (f.hasGood && sameBytes(f.value, f.good.data(), f.bytes)) continue;
            const std::string problem = f.info->problem(f.self);
            if (problem.empty()) {
                std::memcpy(f.good.data(), f.value, f.bytes);
                f.hasGood = true;
                continue;
            }
            // Restored before refused() runs, because the warning reads the kept value from the
            // live field.
            if (f.hasGood) std::memcpy(f.value, f.good.data(), f.bytes);
            refused(*w.component, f, problem);
        }
}

void LiveFieldChecks::refused(const Component& component, const Field& field, const std::string& problem) {
    // The pair stays in the set after forget(), so watching the component again does not repeat
    // the warning. Testing it first also spares repeats the text building.
    if (!warned_.insert({component.sequence(), field.info}).second) return;
    const std::string outcome = field.hasGood ? "; keeping " + valueText(field.info->write(field.self))
                                              : "; no value of it has passed yet";
    log_.warning("object \"" + component.transform().path() + "\": field \"" + component.type().name + "." +
                 field.info->name + "\": " + problem + outcome);
}

}
