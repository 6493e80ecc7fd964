/*
 * Builds routines that move, scale, turn, fade, shake or remove objects over time, and computes
 * values that cycle with the game clock. Most motions fill MotionRoutine::Steps: begin stores the
 * start value, apply writes a blend for the eased fraction, finish writes the exact goal, and
 * alive reports whether the target still exists. The returned routine has to be run by the caller,
 * but the From variants put the object at its starting value during the call. Wave and Loop keep
 * no state, so equal arguments give equal values in the same frame. DeactivateSelf, DestroySelf
 * and RecycleSelf start a task themselves.
 */
#include "game/framework/animation/Auto.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"
#include "game/framework/animation/MotionRoutine.h"
#include "game/framework/animation/ObjectRecycling.h"
#include "game/framework/tasks/Task.h"
#include "game/framework/utils/RandomGenerator.h"

namespace game {

using engine::Ref;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kRadToDeg = 57.29578f;

float DeltaTime() {
    return engine::Engine::Get().time().deltaTime();
}

// This frame's time over the touch's own; 1 when that is no usable number.
float TouchFactor(const engine::Touch& touch) {
    // A frame of 0.02 s over a touch time of 0.01 s gives 2, which doubles the delta. A touch time
    // of zero gives infinity or NaN, which the next line turns into 1.
    const float factor = DeltaTime() / touch.deltaTime;
    return factor == 0.f || !std::isfinite(factor) ? 1.f : factor;
}

float GameTime() {
    return static_cast<float>(engine::Engine::Get().time().time());
}

template <typename T>
std::function<bool()> AliveOf(const Ref<T>& ref) {
    // The closure keeps its own copy of the Ref and asks it anew at each call, so it notices when
    // the object goes during the motion.
    return [ref] { return static_cast<bool>(ref); };
}

// A motion of a Vector3 read from and written to the transform: start + range * e, then target. The
// rotations clamp the fraction, so an overshooting curve never turns past the target.
AutoRoutine VectorMotion(Transform* transform, Vector3 target, float duration, Easer ease,
                         Vector3 (Transform::*get)() const, void (Transform::*set)(Vector3),
                         bool clamp = false) {
    Ref<Transform> t(transform);
    // Shared because begin writes the value and apply reads it, and the two closures are stored
    // separately.
    auto start = std::make_shared<Vector3>();
    MotionRoutine::Steps steps;
    steps.alive = AliveOf(t);
    // Read when the motion begins, not when it is built, so a routine made early and run later
    // sets out from where the object is by then.
    steps.begin = [t, start, get] { *start = (t.get()->*get)(); };
    steps.apply = [t, start, target, set, clamp](float e) {
        // For a turn from 0 to 90 degrees, an overshooting curve with e = 1.1 would give 99;
        // clamped, it stays at 90. Moves and scales leave the overshoot in, so a bounce or elastic
        // curve shows.
        const float f = clamp ? std::clamp(e, 0.f, 1.f) : e;
        (t.get()->*set)(*start + (target - *start) * f);
    };
    // Writes the goal itself, so neither rounding nor a curve that ends off 1 leaves the object
    // slightly beside it.
    steps.finish = [t, target, set] { (t.get()->*set)(target); };
    return std::make_shared<MotionRoutine>(duration, ease, std::move(steps));
}

// A rotation read as Euler angles and turned along the normalised quaternion interpolation.
AutoRoutine RotationMotion(Transform* transform, engine::Quaternion target, float duration, Easer ease,
                           Vector3 (Transform::*get)() const, void (Transform::*set)(Vector3)) {
    Ref<Transform> t(transform);
    // Kept as a quaternion, so the Euler angles are converted once at the start and not in each
    // step.
    auto start = std::make_shared<engine::Quaternion>();
    MotionRoutine::Steps steps;
    steps.alive = AliveOf(t);
    steps.begin = [t, start, get] { *start = engine::Quaternion::Euler((t.get()->*get)()); };
    steps.apply = [t, start, target, set](float e) {
        (t.get()->*set)(engine::Quaternion::Lerp(*start, target, e).eulerAngles());
    };
    steps.finish = [t, target, set] { (t.get()->*set)(target.eulerAngles()); };
    return std::make_shared<MotionRoutine>(duration, ease, std::move(steps));
}

// Quadratic Bezier curve. The weights add up to 1; at e = 0.5 they are 0.25, 0.5 and 0.25, so the
// curve is drawn towards b without passing through it in general.
Vector3 Quadratic(Vector3 a, Vector3 b, Vector3 c, float e) {
    const float u = 1.f - e;
    return a * (u * u) + b * (2.f * u * e) + c * (e * e);
}

// Cubic Bezier curve from a to d; at e = 0.5 the weights are 0.125, 0.375, 0.375 and 0.125.
Vector3 Cubic(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float e) {
    const float u = 1.f - e;
    return a * (u * u * u) + b * (3.f * u * u * e) + c * (3.f * u * e * e) + d * (e * e * e);
}

// A world-position motion along a curve of the start point, with the optional heading.
AutoRoutine CurveMotion(Transform* transform, float duration, Easer ease, bool lookAt, float angleDiff,
                        Vector3 end, std::function<Vector3(Vector3 start, float e)> curve) {
    Ref<Transform> t(transform);
    auto start = std::make_shared<Vector3>();
    MotionRoutine::Steps steps;
    steps.alive = AliveOf(t);
    steps.begin = [t, start] { *start = t->position(); };
    steps.apply = [t, start, curve, lookAt, angleDiff](float e) {
        // The heading comes from the step just made, so the old position has to be read before the
        // new one is set.
        const Vector3 before = t->position();
        const Vector3 now = curve(*start, e);
        t->setPosition(now);
        if (lookAt) {
            // A step of (1, 1) gives 45 degrees plus angleDiff, which makes up for a sprite that
            // is not drawn facing right. A step of no length gives an angle of 0 before angleDiff.
            const float angle = std::atan2(now.y - before.y, now.x - before.x) * kRadToDeg + angleDiff;
            // Sets the rotation about x and y to zero as well. The finish step leaves rotation
            // alone, so the last heading stays.
            t->setEulerAngles({0.f, 0.f, angle});
        }
    };
    steps.finish = [t, end] { t->setPosition(end); };
    return std::make_shared<MotionRoutine>(duration, ease, std::move(steps));
}

// An alpha fade of anything with a colour; `dark` moves all four channels.
template <typename T>
AutoRoutine ColorFade(T* target, float from, float to, float duration, Easer ease, bool dark) {
    Ref<T> r(target);
    auto color = std::make_shared<engine::Color>();
    MotionRoutine::Steps steps;
    steps.alive = AliveOf(r);
    // The colour is taken once, at the beginning. Each step writes all channels from that copy, so
    // a colour set by other code during the fade is overwritten.
    steps.begin = [r, color] { *color = r->color(); };
    auto value = [color, dark](float v) {
        engine::Color c = *color;
        if (dark) {
            // With from = 1 and to = 0 the colour runs to transparent black; at e = 0.25 all four
            // channels are 0.75.
            c.r = c.g = c.b = v;
        }
        c.a = v;
        return c;
    };
    steps.apply = [r, value, from, to](float e) { r->setColor(value(from + (to - from) * e)); };
    steps.finish = [r, value, to] { r->setColor(value(to)); };
    return std::make_shared<MotionRoutine>(duration, ease, std::move(steps));
}

// The material colour's alpha of any renderer.
AutoRoutine MaterialFade(engine::SortedRenderer* target, float from, float to, float duration, Easer ease) {
    Ref<engine::SortedRenderer> r(target);
    auto color = std::make_shared<engine::Color>();
    MotionRoutine::Steps steps;
    steps.alive = AliveOf(r);
    // Works like ColorFade without dark, but reads and writes the colour through the renderer's
    // material.
    steps.begin = [r, color] { *color = r->material().color; };
    steps.apply = [r, color, from, to](float e) {
        r->material().color = color->WithAlpha(from + (to - from) * e);
    };
    steps.finish = [r, color, to] { r->material().color = color->WithAlpha(to); };
    return std::make_shared<MotionRoutine>(duration, ease, std::move(steps));
}

engine::Routine ShakeRoutine(Ref<Transform> t, Vector3 amount, float duration) {
    if (!t) {
        co_return;
    }
    // Each offset is added to this saved position and not to the last one, so the shake cannot
    // drift. Any other move of the object during the shake is lost.
    const Vector3 start = t->localPosition();
    RandomGenerator random;
    float left = duration;
    while (left > 0.f) {
        left -= DeltaTime();
        // The object may have been destroyed since the last yield, so the Ref is tested before
        // each use.
        if (!t) {
            co_return;
        }
        // Each axis gets its own offset between minus and plus its amount; an amount of 0 keeps
        // that axis still.
        t->setLocalPosition(start + Vector3{random.NextFloat(-amount.x, amount.x),
                                            random.NextFloat(-amount.y, amount.y),
                                            random.NextFloat(-amount.z, amount.z)});
        co_yield nullptr;
    }
    if (t) {
        t->setLocalPosition(start);
    }
}

engine::Routine WaitRoutine(float duration) {
    // Time is taken off before the yield: 0.05 s at 0.02 s per frame gives three yields, with
    // 0.03, 0.01 and -0.01 left. A duration of zero or less ends without a yield.
    float left = duration;
    while (left > 0.f) {
        left -= DeltaTime();
        co_yield nullptr;
    }
}

engine::Routine WaitUntilRoutine(Predicate predicate) {
    // Tested before the first yield, so a condition that already holds costs no frame.
    while (!predicate()) {
        co_yield nullptr;
    }
}

engine::Routine ScaleToAndToRoutine(Ref<Transform> t, Vector3 target, Vector3 second, float half,
                                    Easer ease) {
    AutoRoutine first = Auto::ScaleTo(t.get(), target, half, ease);
    // The inner motion is stepped by hand, one step per frame, so the caller sees both halves as a
    // single routine.
    while (first->MoveNext()) {
        co_yield nullptr;
    }
    // The first half also ends when the object is gone, so this has to be known before the scale
    // is written.
    if (!t) {
        co_return;
    }
    t->setLocalScale(target);
    // The second half begins from target, because ScaleTo reads the scale when it begins.
    AutoRoutine rest = Auto::ScaleTo(t.get(), second, half, ease);
    while (rest->MoveNext()) {
        co_yield nullptr;
    }
}

enum class EndKind { Deactivate, Destroy, Recycle };

engine::Routine EndLater(Ref<engine::GameObject> object, float delay, EndKind kind) {
    // Without a delay there is no yield, so the object is dealt with in the routine's first step.
    if (delay > 0.f) {
        co_yield engine::WaitForSeconds{delay};
    }
    // Looked up after the delay, in which the object may have gone. One that is missing or already
    // destroyed is left alone, so several ending calls on one object do no harm once it has been
    // destroyed.
    engine::GameObject* o = object.get();
    if (!o || o->destroyed()) {
        co_return;
    }
    switch (kind) {
        case EndKind::Deactivate:
            o->SetActive(false);
            break;
        case EndKind::Destroy:
            engine::Engine::Get().Destroy(o);
            break;
        case EndKind::Recycle:
            ObjectRecycling::Recycle(o);
            break;
    }
}

AutoRoutine EndEnum(engine::GameObject* object, float delay, EndKind kind) {
    Ref<engine::GameObject> ref(object);
    return EndLater(ref, delay, kind).Share();
}

void EndNow(engine::GameObject* object, float delay, EndKind kind) {
    // The routine holds the object through a Ref, so it may be destroyed by other code while the
    // delay runs.
    AutoRoutine routine = EndEnum(object, delay, kind);
    Task(routine, 0.f).Detach();  // a scene task; it runs on after this handle goes
}

}  // namespace

AutoRoutine Auto::MoveTo(Transform* transform, Vector3 target, float duration, Easer ease) {
    return VectorMotion(transform, target, duration, ease, &Transform::localPosition,
                        &Transform::setLocalPosition);
}

AutoRoutine Auto::MoveToGlobal(Transform* transform, Vector3 target, float duration, Easer ease) {
    return VectorMotion(transform, target, duration, ease, &Transform::position, &Transform::setPosition);
}

AutoRoutine Auto::MoveFrom(Transform* transform, Vector3 target, float duration, Easer ease) {
    // The position at the time of the call becomes the goal: an object at x = 5 with target x = 0
    // jumps to 0 and travels back to 5. A call made in the middle of another motion therefore ends
    // at that halfway point.
    const Vector3 back = transform ? transform->localPosition() : Vector3{};
    if (transform) {
        // Done now and not in the routine, so the object does not show at its resting place before
        // the motion starts.
        transform->setLocalPosition(target);
    }
    return MoveTo(transform, back, duration, ease);
}

AutoRoutine Auto::ScaleTo(Transform* transform, Vector3 target, float duration, Easer ease) {
    return VectorMotion(transform, target, duration, ease, &Transform::localScale, &Transform::setLocalScale);
}

AutoRoutine Auto::ScaleFrom(Transform* transform, Vector3 target, float duration, Easer ease) {
    // The present scale is the goal, as the position is in MoveFrom.
    const Vector3 back = transform ? transform->localScale() : Vector3{1.f, 1.f, 1.f};
    if (transform) {
        transform->setLocalScale(target);
    }
    return ScaleTo(transform, back, duration, ease);
}

AutoRoutine Auto::ScaleToAndTo(Transform* transform, Vector3 target, Vector3 secondTarget, float duration,
                               Easer ease) {
    Ref<Transform> t(transform);
    // Each half takes half of the duration and runs the whole easing curve: with 1 s, target is
    // reached at 0.5 s and secondTarget at 1 s.
    const float half = duration * 0.5f;
    return ScaleToAndToRoutine(t, target, secondTarget, half, ease).Share();
}

AutoRoutine Auto::RotateTo(Transform* transform, Vector3 target, float duration, Easer ease) {
    // Blends the three angles as plain numbers, so 350 to 10 degrees turns back through 180 and
    // not forward by 20. The quaternion overload interpolates the rotation itself.
    return VectorMotion(transform, target, duration, ease, &Transform::localEulerAngles,
                        &Transform::setLocalEulerAngles, true);
}

AutoRoutine Auto::RotateTo(Transform* transform, engine::Quaternion target, float duration, Easer ease) {
    return RotationMotion(transform, target, duration, ease, &Transform::localEulerAngles,
                          &Transform::setLocalEulerAngles);
}

// Turns the world rotation, where the quaternion RotateTo works relative to the parent.
AutoRoutine Auto::GlobalRotateTo(Transform* transform, engine::Quaternion target, float duration,
                                 Easer ease) {
    return RotationMotion(transform, target, duration, ease, &Transform::eulerAngles,
                          &Transform::setEulerAngles);
}

AutoRoutine Auto::RotateFrom(Transform* transform, engine::Quaternion target, float duration, Easer ease) {
    // Taken before the rotation is overwritten below, since it is what the motion returns to.
    const engine::Quaternion back =
        transform ? engine::Quaternion::Euler(transform->localEulerAngles()) : engine::Quaternion::identity();
    if (transform) {
        transform->setLocalEulerAngles(target.eulerAngles());
    }
    return RotateTo(transform, back, duration, ease);
}

AutoRoutine Auto::CurveTo(Transform* transform, Vector3 control, Vector3 target, float duration, Easer ease) {
    Ref<Transform> t(transform);
    auto start = std::make_shared<Vector3>();
    MotionRoutine::Steps steps;
    steps.alive = AliveOf(t);
    steps.begin = [t, start] { *start = t->localPosition(); };
    // The start point is the local position when the motion begins; control and target are in the
    // same local space.
    steps.apply = [t, start, control, target](float e) {
        t->setLocalPosition(Quadratic(*start, control, target, e));
    };
    steps.finish = [t, target] { t->setLocalPosition(target); };
    return std::make_shared<MotionRoutine>(duration, ease, std::move(steps));
}

// Here start is the point jumped to during the call, and the goal is the position held before it,
// with control shaping the way back.
AutoRoutine Auto::CurveFrom(Transform* transform, Vector3 control, Vector3 start, float duration,
                            Easer ease) {
    const Vector3 back = transform ? transform->localPosition() : Vector3{};
    if (transform) {
        transform->setLocalPosition(start);
    }
    return CurveTo(transform, control, back, duration, ease);
}

AutoRoutine Auto::CurveToGlobal(Transform* transform, Vector3 control, Vector3 target, float duration,
                                Easer ease, bool lookAt, float angleDiff) {
    // The end point is given twice: the curve uses it as its last point and the finish step writes
    // it exactly.
    return CurveMotion(transform, duration, ease, lookAt, angleDiff, target,
                       [control, target](Vector3 s, float e) { return Quadratic(s, control, target, e); });
}

AutoRoutine Auto::Bezier4Global(Transform* transform, Vector3 p1, Vector3 p2, Vector3 p3, float duration,
                                Easer ease, bool lookAt, float angleDiff) {
    // The fourth point of the curve is the object's own world position when the motion begins,
    // passed in as s; p1 and p2 shape the path and p3 is the end.
    return CurveMotion(transform, duration, ease, lookAt, angleDiff, p3,
                       [p1, p2, p3](Vector3 s, float e) { return Cubic(s, p1, p2, p3, e); });
}

AutoRoutine Auto::FadeTo(engine::Graphic* image, float target, float duration, Easer ease) {
    // The starting alpha is read during this call, not when the fade begins. If the alpha changes
    // in between, the fade still sets out from the earlier value.
    const float start = image ? image->color().a : 0.f;
    return FadeTo(image, start, target, duration, ease);
}

AutoRoutine Auto::FadeTo(engine::Graphic* image, float start, float target, float duration, Easer ease) {
    return ColorFade(image, start, target, duration, ease, false);
}

AutoRoutine Auto::FadeTo(engine::SpriteRenderer* renderer, float target, float duration, Easer ease) {
    const float start = renderer ? renderer->color().a : 0.f;
    return FadeTo(renderer, start, target, duration, ease);
}

AutoRoutine Auto::FadeTo(engine::SpriteRenderer* renderer, float start, float target, float duration,
                         Easer ease) {
    return ColorFade(renderer, start, target, duration, ease, false);
}

AutoRoutine Auto::FadeTo(engine::TextMesh* label, float start, float target, float duration, Easer ease) {
    return ColorFade(label, start, target, duration, ease, false);
}

AutoRoutine Auto::FadeTo(engine::SortedRenderer* renderer, float target, float duration, Easer ease) {
    // Read from the material, the same place MaterialFade writes to.
    const float start = renderer ? renderer->material().color.a : 0.f;
    return FadeTo(renderer, start, target, duration, ease);
}

AutoRoutine Auto::FadeTo(engine::SortedRenderer* renderer, float start, float target, float duration,
                         Easer ease) {
    return MaterialFade(renderer, start, target, duration, ease);
}

AutoRoutine Auto::FadeAndDarkTo(engine::SpriteRenderer* renderer, float start, float target, float duration,
                                Easer ease) {
    // The last argument makes red, green and blue follow the alpha, so the original tint is
    // replaced and not just dimmed.
    return ColorFade(renderer, start, target, duration, ease, true);
}

AutoRoutine Auto::Shake(Transform* transform, Vector3 amount, float duration) {
    Ref<Transform> t(transform);
    return ShakeRoutine(t, amount, duration).Share();
}

AutoRoutine Auto::Wait(float duration) {
    return WaitRoutine(duration).Share();
}

// The predicate is called once per step until it returns true, so whatever it refers to has to
// live as long as the routine.
AutoRoutine Auto::WaitUntil(Predicate predicate) {
    return WaitUntilRoutine(predicate).Share();
}

float Auto::Wave(float duration, float from, float to, float offsetPercent) {
    // Half the range, used both to find the middle and as the swing around it. Wave(2, 0, 10, 0)
    // gives 5 at 0 s, 10 at 0.5 s, 5 at 1 s and 0 at 1.5 s.
    const float h = (to - from) / 2.f;
    // offsetPercent is a fraction of a cycle, so 0.25 shifts the wave by a quarter and starts it
    // at its peak. The duration is a divisor and must not be zero.
    return from + h + h * std::sin(kTwoPi * (GameTime() + duration * offsetPercent) / duration);
}

Vector3 Auto::Wave(float duration, Vector3 from, Vector3 to, float offsetPercent) {
    // One fraction serves all three axes, so the point stays on the straight line between from and
    // to; the clamp removes rounding beyond the ends.
    const float f = std::clamp(Wave(duration, 0.f, 1.f, offsetPercent), 0.f, 1.f);
    return from + (to - from) * f;
}

float Auto::Loop(float duration, float from, float to, float offsetPercent) {
    const float d = std::fabs(to - from);
    // Equal ends have no range to run through, and the division by d below would have no usable
    // result.
    if (d == 0.f) {
        return from;
    }
    // Progress in units of the range. Loop(2, 10, 4, 0) at 3 s has d = 6 and p = 9; one full range
    // is taken off, 3 remains, and the result is 10 - 3 = 7.
    const float p = (GameTime() + duration * offsetPercent) * d / duration;
    const float s = to > from ? 1.f : -1.f;
    // Subtracting whole ranges with floor keeps the remainder from 0 up to d even for a negative
    // offset. The value runs towards to and then jumps back to from.
    return from + s * (p - d * std::floor(p / d));
}

Vector3 Auto::Loop(float duration, Vector3 from, Vector3 to, float offsetPercent) {
    const float f = std::clamp(Loop(duration, 0.f, 1.f, offsetPercent), 0.f, 1.f);
    return from + (to - from) * f;
}

engine::Quaternion Auto::Wave(float duration, engine::Quaternion from, engine::Quaternion to,
                              float offsetPercent) {
    // Both ends are brought to unit length first, so the wave's fraction blends pure rotations.
    return engine::Quaternion::Lerp(from.normalized(), to.normalized(),
                                    Wave(duration, 0.f, 1.f, offsetPercent));
}

engine::Quaternion Auto::Loop(float duration, engine::Quaternion from, engine::Quaternion to,
                              float offsetPercent) {
    return engine::Quaternion::Lerp(from.normalized(), to.normalized(),
                                    Loop(duration, 0.f, 1.f, offsetPercent));
}

void Auto::DeactivateSelf(engine::GameObject* object, float delay) {
    EndNow(object, delay, EndKind::Deactivate);
}
void Auto::DestroySelf(engine::GameObject* object, float delay) {
    EndNow(object, delay, EndKind::Destroy);
}
void Auto::RecycleSelf(engine::GameObject* object, float delay) {
    EndNow(object, delay, EndKind::Recycle);
}
// The Enum variants hand the routine to the caller, who can put it in a sequence; nothing is done
// to the object unless it is run.
AutoRoutine Auto::DeactivateSelfEnum(engine::GameObject* object, float delay) {
    return EndEnum(object, delay, EndKind::Deactivate);
}
AutoRoutine Auto::DestroySelfEnum(engine::GameObject* object, float delay) {
    return EndEnum(object, delay, EndKind::Destroy);
}
AutoRoutine Auto::RecycleSelfEnum(engine::GameObject* object, float delay) {
    return EndEnum(object, delay, EndKind::Recycle);
}

Transform* Auto::FindDeepChild(Transform* aParent, std::string_view aName) {
    if (!aParent) {
        return nullptr;
    }
    // Children of this level are tried first, and aParent itself is not compared.
    if (Transform* direct = aParent->Find(aName)) {
        return direct;
    }
    // Goes down one branch completely before the next, so a match deep below the first child wins
    // over a nearer one below the second. The first match is returned, and null when there is
    // none.
    for (int i = 0; i < aParent->childCount(); ++i) {
        if (Transform* found = FindDeepChild(aParent->GetChild(i), aName)) {
            return found;
        }
    }
    return nullptr;
}

// The variant without an upper limit on the correction factor.
engine::Vector2 Auto::FixedTouchDelta2(const engine::Touch& aTouch) {
    return aTouch.deltaPosition * TouchFactor(aTouch);
}

engine::Vector2 Auto::FixedTouchDelta(const engine::Touch& aTouch) {
    // The value -99 marks dtMultiplier as not worked out yet. After the first call it is kept, so
    // a later change of screen size has no effect on it.
    if (dtMultiplier == -99.f) {
        int side = 0;
        if (auto* renderer = engine::Engine::Get().FindSystem<engine::Renderer>()) {
            side = std::max(renderer->width(), renderer->height());
        }
        // The division is done in whole numbers: a longer side of 1920 gives 19, not 19.2.
        dtMultiplier = static_cast<float>(side / 100);
    }
    // Limits the correction: with a limit of 19, a factor of 2 is used as it is, while a factor of
    // 40 from a very short touch time is cut to 19.
    return aTouch.deltaPosition * std::min(TouchFactor(aTouch), dtMultiplier);
}

}  // namespace game
