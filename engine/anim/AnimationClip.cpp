/*
 * Evaluates keyframe curves and applies them to game objects, and raises timed callbacks. A clip
 * is built by chaining AddCurve and AddEvent; Sample then writes each curve's value through its
 * Apply function, while FireEvents runs the callbacks inside a time window. Neither keeps a
 * playback position, so the caller supplies the times.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Key> keys, bool step) : keys_(std::move(keys)), step_(step) {
    // The stable sort keeps keys of equal time in the given order, so two keys at one time can
    // form a jump.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.f;
    }
    if (time <= keys_.front().time) {
        return keys_.front().value;
    }
    if (time >= keys_.back().time) {
        return keys_.back().value;
    }
    // The time is now strictly between the first and last key, so a later key exists and it - 1 is
    // valid. With keys (0, 0) and (2, 10), time 0.5 gives 0 + 10 * 0.25 = 2.5; a step curve gives
    // 0.
    auto it =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *it;
    const Key& a = *(it - 1);
    if (step_ || b.time <= a.time) {
        return a.value;
    }
    return a.value + (b.value - a.value) * ((time - a.time) / (b.time - a.time));
}

AnimationClip::AnimationClip(std::string name, bool loop) : name_(std::move(name)), loop_(loop) {}

float AnimationClip::length() const {
    // A negative length_ means not set, so setLength(0) does count as a length.
    if (length_ >= 0.f) {
        return length_;
    }
    float end = 0.f;
    for (const auto& t : tracks_) {
        end = std::max(end, t.curve.length());
    }
    for (const auto& e : events_) {
        end = std::max(end, e.time);
    }
    return end;
}

AnimationClip& AnimationClip::AddCurve(std::string path, AnimationCurve curve, Apply apply) {
    // Empty functions are refused here because Sample calls apply unchecked.
    if (apply) {
        tracks_.push_back({std::move(path), std::move(curve), std::move(apply)});
    }
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, Callback callback) {
    if (callback) {
        // Inserting in time order lets FireEvents walk the list once. A negative time lands at the
        // front and is stored as 0.
        auto pos = std::upper_bound(events_.begin(), events_.end(), time,
                                    [](float t, const ClipEvent& e) { return t < e.time; });
        events_.insert(pos, {std::max(0.f, time), std::move(callback)});
    }
    return *this;
}

AnimationClip::Apply AnimationClip::UniformScale() {
    return [](GameObject& g, float v) { g.transform()->setLocalScale({v, v, v}); };
}

AnimationClip::Apply AnimationClip::LocalPositionX() {
    return [](GameObject& g, float v) {
        // The position is read first so that the other two axes keep their values.
        Vector3 p = g.transform()->localPosition();
        p.x = v;
        g.transform()->setLocalPosition(p);
    };
}

AnimationClip::Apply AnimationClip::LocalPositionY() {
    return [](GameObject& g, float v) {
        Vector3 p = g.transform()->localPosition();
        p.y = v;
        g.transform()->setLocalPosition(p);
    };
}

AnimationClip::Apply AnimationClip::RotationZ() {
    return [](GameObject& g, float v) {
        Vector3 e = g.transform()->localEulerAngles();
        e.z = v;
        g.transform()->setLocalEulerAngles(e);
    };
}

AnimationClip::Apply AnimationClip::ActiveFlag() {
    // A linear curve from 0 to 1 over one second switches the object on just after 0.5 s.
    return [](GameObject& g, float v) { g.SetActive(v > 0.5f); };
}

void AnimationClip::Sample(GameObject& root, float time) const {
    for (const auto& t : tracks_) {
        GameObject* target = &root;
        if (!t.path.empty()) {
            Transform* child = root.transform()->Find(t.path);
            if (!child) {
                continue;  // a missing child is skipped, as an editor clip would
            }
            target = child->gameObject();
        }
        t.apply(*target, t.curve.Evaluate(time));
    }
}

// The window normally excludes from, so adjoining windows (0, 0.1] and (0.1, 0.2] raise an event
// at 0.1 once.
void AnimationClip::FireEvents(GameObject& root, float from, float to, bool includeFrom) const {
    const Ref<GameObject> alive(&root);
    for (const auto& e : events_) {
        if (!alive) {
            return;  // an event destroyed the object
        }
        if ((e.time > from || (includeFrom && e.time >= from)) && e.time <= to) {
            e.callback(root);
        }
    }
}

}  // namespace engine
