// Triggers come from our own overlap pass after each step: Box2D makes no contacts between two
// non-dynamic bodies, and held or resting objects here are kinematic. Only colliders marked as
// moved (pose, shape, body, simulated switch or type changed) are looked at: their current pairs
// and whatever their shapes' boxes now reach. Every other pair overlaps as it did, so a resting
// room costs nothing. The changes of a pass are called exits first, then enters, each in the
// order of the pair keys (creation order of the two colliders).
#include <box2d/box2d.h>

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Box2DQuery.h"
#include "platform/physics/detail/SendToSide.h"
#include "platform/physics/detail/ShapeSink.h"

namespace Orvel {

using detail::ColliderOf;

namespace {

uint64_t PairKey(const Collider& a, const Collider& b) {
    uint64_t sa = a.Serial() & 0xFFFFFFFFu, sb = b.Serial() & 0xFFFFFFFFu;
    return sa < sb ? (sa << 32 | sb) : (sb << 32 | sa);
}

}  // namespace

void PhysicsWorld::MarkMoved(Collider& c) {
    if (c.movedQueued_) return;
    c.movedQueued_ = true;
    moved_.emplace_back(&c);
}

void PhysicsWorld::MarkBodyMoved(Rigidbody& rb) {
    for (auto& ref : rb.colliders_)
        if (Collider* c = ref.Get()) MarkMoved(*c);
}

// The body a collider moves with: its Rigidbody's (dormant or not), or its own static one.
const void* PhysicsWorld::OwnerOf(const Collider& c) {
    if (Rigidbody* rb = c.attached_.Get()) return rb;
    return c.body_;
}

bool PhysicsWorld::IsStaticSide(const Collider& c) {
    Rigidbody* rb = c.attached_.Get();
    return rb ? rb->bodyType_ == BodyType::Static : c.body_->GetType() == b2_staticBody;
}

bool PhysicsWorld::CanTrigger(const Collider& a, const Collider& b) {
    if (&a == &b || !(a.isTrigger_ || b.isTrigger_) || OwnerOf(a) == OwnerOf(b)) return false;
    // Two static colliders never meet: nothing moves them into each other.
    return !(IsStaticSide(a) && IsStaticSide(b));
}

bool PhysicsWorld::InPass(const Collider& c) { return c.body_ && c.body_->IsEnabled() && !c.fixtures_.empty(); }

bool PhysicsWorld::Overlaps(const Collider& a, const Collider& b) {
    for (b2Fixture* f : a.fixtures_)
        for (b2Fixture* g : b.fixtures_) {
            if (!b2TestOverlap(f->GetAABB(0), g->GetAABB(0))) continue;
            if (detail::ShapesOverlap(*f->GetShape(), 0, f->GetBody()->GetTransform(), *g->GetShape(), 0,
                                      g->GetBody()->GetTransform()))
                return true;
        }
    return false;
}

void PhysicsWorld::RunTriggerPass() {
    if (moved_.empty()) return;
    // Nothing here runs a call, so raw pointers hold until the events are queued.
    candidates_.clear();
    auto candidate = [&](Collider& x, Collider& y) {
        bool first = x.Serial() < y.Serial();
        candidates_.push_back({PairKey(x, y), first ? &x : &y, first ? &y : &x, false});
    };
    for (size_t i = 0; i < moved_.size(); ++i) {
        Collider* c = moved_[i].Get();
        if (!c) continue;
        c->movedQueued_ = false;
        for (uint32_t index : c->pairs_) {
            const Pair& p = pairs_[index];
            Collider* a = p.a.Get();
            Collider* b = p.b.Get();
            if (a && b) candidates_.push_back({p.key, a, b, false});
        }
        if (!InPass(*c)) continue;
        for (b2Fixture* f : c->fixtures_)
            detail::QueryArea(*b2world_, f->GetAABB(0), [&](b2Fixture* g) {
                Collider* other = ColliderOf(g);
                if (other != c && CanTrigger(*c, *other)) candidate(*c, *other);
            });
    }
    moved_.clear();
    if (candidates_.empty()) return;
    std::sort(candidates_.begin(), candidates_.end(),
              [](const Candidate& x, const Candidate& y) { return x.key < y.key; });
    candidates_.erase(std::unique(candidates_.begin(), candidates_.end(),
                                  [](const Candidate& x, const Candidate& y) { return x.key == y.key; }),
                      candidates_.end());
    for (Candidate& k : candidates_)
        k.overlap = InPass(*k.a) && InPass(*k.b) && CanTrigger(*k.a, *k.b) && Overlaps(*k.a, *k.b);
    for (const Candidate& k : candidates_) {
        if (k.overlap) continue;
        int index = FindPair(*k.a, *k.b);
        if (index < 0) continue;
        triggerEvents_.push_back({false, false, k.key, k.a, k.b});
        RemovePair(static_cast<uint32_t>(index));
    }
    for (const Candidate& k : candidates_) {
        if (!k.overlap || FindPair(*k.a, *k.b) >= 0) continue;
        triggerEvents_.push_back({true, false, k.key, k.a, k.b});
        AddPair(*k.a, *k.b, k.key);
    }
    DeliverTriggerEvents();
}

// ---- the pair store ---------------------------------------------------------------------
// Pairs sit in one table with free entries; each collider lists the entries it is in, so a
// collider's pairs are found, and dropped, without a search through them all.

void PhysicsWorld::AddPair(Collider& a, Collider& b, uint64_t key) {
    uint32_t index;
    if (!freePairs_.empty()) {
        index = freePairs_.back();
        freePairs_.pop_back();
    } else {
        index = static_cast<uint32_t>(pairs_.size());
        pairs_.emplace_back();
    }
    Pair& p = pairs_[index];
    p.key = key;
    p.a = &a;
    p.b = &b;
    p.atA = static_cast<uint32_t>(a.pairs_.size());
    a.pairs_.push_back(index);
    p.atB = static_cast<uint32_t>(b.pairs_.size());
    b.pairs_.push_back(index);
}

void PhysicsWorld::RemovePair(uint32_t index) {
    Pair& p = pairs_[index];
    auto unlink = [&](Collider* c, uint32_t at) {
        if (!c) return;
        auto& list = c->pairs_;
        uint32_t last = list.back();
        list[at] = last;
        list.pop_back();
        if (last == index) return;
        Pair& moved = pairs_[last];
        // The moved entry may list this collider as either side.
        if (moved.a == c && moved.atA == list.size())
            moved.atA = at;
        else
            moved.atB = at;
    };
    unlink(p.a.Get(), p.atA);
    unlink(p.b.Get(), p.atB);
    p.a.Reset();
    p.b.Reset();
    p.key = 0;
    freePairs_.push_back(index);
}

int PhysicsWorld::FindPair(const Collider& a, const Collider& b) const {
    const Collider& fewer = a.pairs_.size() <= b.pairs_.size() ? a : b;
    uint64_t key = PairKey(a, b);
    for (uint32_t index : fewer.pairs_)
        if (pairs_[index].key == key) return static_cast<int>(index);
    return -1;
}

void PhysicsWorld::DropPairsOf(Collider& c) {
    if (c.pairs_.empty()) return;
    // Exits in key order, as a pass would send them. Nothing here runs a call.
    dropping_.assign(c.pairs_.begin(), c.pairs_.end());
    std::sort(dropping_.begin(), dropping_.end(), [&](uint32_t x, uint32_t y) { return pairs_[x].key < pairs_[y].key; });
    for (uint32_t index : dropping_) {
        const Pair& p = pairs_[index];
        // An enter not yet delivered is withdrawn instead of being followed by an exit.
        bool withdrawn = false;
        if (deliveringTriggers_)
            for (size_t e = deliveryIndex_ + 1; e < triggerEvents_.size(); ++e)
                if (triggerEvents_[e].enter && !triggerEvents_[e].cancelled && triggerEvents_[e].key == p.key) {
                    triggerEvents_[e].cancelled = true;
                    withdrawn = true;
                }
        if (!withdrawn) triggerEvents_.push_back({false, false, p.key, p.a, p.b});
        RemovePair(index);
    }
    dropping_.clear();
}

// ---- delivery ---------------------------------------------------------------------------

void PhysicsWorld::DeliverTriggerEvents() {
    if (deliveringTriggers_) return;  // the running delivery picks up what was added
    deliveringTriggers_ = true;
    for (deliveryIndex_ = 0; deliveryIndex_ < triggerEvents_.size(); ++deliveryIndex_) {
        TriggerEvent e = triggerEvents_[deliveryIndex_];
        if (e.cancelled) continue;
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        if (!a || !b) continue;
        SendTrigger(*a, *b, e.enter);
        a = e.a.Get();
        b = e.b.Get();
        if (a && b) SendTrigger(*b, *a, e.enter);
    }
    triggerEvents_.clear();
    deliveryIndex_ = 0;
    deliveringTriggers_ = false;
}

void PhysicsWorld::SendTrigger(Collider& receiver, Collider& other, bool enter) {
    Ref<Collider> otherRef(&other);
    if (enter)
        detail::SendToSide(receiver, kCallTriggerEnter, "OnTriggerEnter", [&](Component& c) {
            if (Collider* o = otherRef.Get()) c.OnTriggerEnter(*o);
        });
    else
        detail::SendToSide(receiver, kCallTriggerExit, "OnTriggerExit", [&](Component& c) {
            if (Collider* o = otherRef.Get()) c.OnTriggerExit(*o);
        });
}

}  // namespace Orvel
