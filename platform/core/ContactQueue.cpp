#include "platform/core/ContactQueue.h"

namespace engine {

void ContactQueue::deliver() {
    if (delivering_ || !teller_) return;
    delivering_ = true;
    struct Done {
        ContactQueue& queue;
        ~Done() {
            queue.pending_.clear();
            queue.delivering_ = false;
        }
    } done{*this};
    // By index and by copy: a hook may append while the list is walked.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const ContactEvent event = pending_[i];
        if (!event.a || !event.b) continue;
        teller_->tell(event.kind, *event.a, *event.b);
        if (event.a && event.b) teller_->tell(event.kind, *event.b, *event.a);
    }
}

}
