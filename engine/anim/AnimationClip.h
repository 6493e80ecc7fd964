#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A float over time by keyframes, linear between them (or held, for step curves).
class AnimationCurve {
public:
    struct Key {
        float time;
        float value;
    };

    AnimationCurve() = default;
    AnimationCurve(std::vector<Key> keys, bool step = false);

    float Evaluate(float time) const;
    float length() const { return keys_.empty() ? 0.f : keys_.back().time; }
    const std::vector<Key>& keys() const { return keys_; }

private:
    std::vector<Key> keys_;  // sorted by time
    bool step_ = false;
};

// A named animation: curves that drive properties of an object (or of a child found by path), and
// callbacks at given times. Clips are shared data; the Animator plays them.
class AnimationClip {
public:
    using Apply = std::function<void(GameObject&, float)>;
    using Callback = std::function<void(GameObject&)>;

    explicit AnimationClip(std::string name, bool loop = false);

    const std::string& name() const { return name_; }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    // The end of the last key or event, unless set.
    float length() const;
    void setLength(float seconds) { length_ = seconds; }

    // path: "" for the animated object itself, "a/b" for a child.
    AnimationClip& AddCurve(std::string path, AnimationCurve curve, Apply apply);
    AnimationClip& AddEvent(float time, Callback callback);

    // Ready-made properties to animate.
    static Apply UniformScale();
    static Apply LocalPositionX();
    static Apply LocalPositionY();
    static Apply RotationZ();
    static Apply ActiveFlag();  // active while the value is above 0.5

    // Sets every property at the time.
    void Sample(GameObject& root, float time) const;
    // Raises the events after from and up to to (inclusive of from when includeFrom).
    void FireEvents(GameObject& root, float from, float to, bool includeFrom) const;

private:
    struct Track {
        std::string path;
        AnimationCurve curve;
        Apply apply;
    };
    struct ClipEvent {
        float time;
        Callback callback;
    };

    std::string name_;
    bool loop_;
    float length_ = -1.f;
    std::vector<Track> tracks_;
    std::vector<ClipEvent> events_;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
