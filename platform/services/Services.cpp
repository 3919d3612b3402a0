#include "platform/services/Services.h"

namespace Orvel {
namespace {
Services* g_running = nullptr;
}  // namespace

Services* Services::Running() { return g_running; }
void Services::SetRunning(Services* services) { g_running = services; }

size_t Services::NextId() {
    // Type numbering only: the ids say nothing of any world.
    static size_t next = 0;
    return next++;
}

void Services::Clear() {
    while (!order_.empty()) {
        const size_t id = order_.back();
        order_.pop_back();
        // Out of the table before it goes, so its destructor finds it gone rather than half gone.
        std::unique_ptr<Service> going = std::move(byId_[id]);
        going.reset();
    }
    byId_.clear();
}

}  // namespace Orvel
