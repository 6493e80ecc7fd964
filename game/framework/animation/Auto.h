#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/routine/IEnumerator.h"
#include "game/framework/animation/Ease.h"
#include "game/framework/animation/EaseType.h"

namespace engine {
class GameObject;
class Graphic;
class SortedRenderer;
class SpriteRenderer;
class TextMesh;
class Transform;
struct Touch;
}  // namespace engine

namespace game {

using Predicate = std::function<bool()>;
using AutoRoutine = std::shared_ptr<engine::IEnumerator>;

// Frame-stepped motion: each operation returns a routine that does nothing until its runner first
// steps it (only the ...From forms change the object at the call). Every routine holds a weak handle
// to its object and ends quietly, without the end value, once the object is gone; runs on scaled game
// time, so a time scale of 0 freezes it. Main thread only.
class Auto {
public:
    Auto() = delete;

    static AutoRoutine MoveTo(engine::Transform* transform, engine::Vector3 target, float duration,
                              Easer ease = Ease::Linear);
    static AutoRoutine MoveTo(engine::Transform* transform, engine::Vector3 target, float duration,
                              EaseType ease) {
        return MoveTo(transform, target, duration, Ease::FromType(ease));
    }
    static AutoRoutine MoveToGlobal(engine::Transform* transform, engine::Vector3 target, float duration,
                                    Easer ease = Ease::Linear);
    static AutoRoutine MoveToGlobal(engine::Transform* transform, engine::Vector3 target, float duration,
                                    EaseType ease) {
        return MoveToGlobal(transform, target, duration, Ease::FromType(ease));
    }
    static AutoRoutine MoveFrom(engine::Transform* transform, engine::Vector3 target, float duration,
                                Easer ease = Ease::Linear);
    static AutoRoutine MoveFrom(engine::Transform* transform, engine::Vector3 target, float duration,
                                EaseType ease) {
        return MoveFrom(transform, target, duration, Ease::FromType(ease));
    }

    static AutoRoutine ScaleTo(engine::Transform* transform, engine::Vector3 target, float duration,
                               Easer ease = Ease::Linear);
    static AutoRoutine ScaleTo(engine::Transform* transform, engine::Vector3 target, float duration,
                               EaseType ease) {
        return ScaleTo(transform, target, duration, Ease::FromType(ease));
    }
    static AutoRoutine ScaleFrom(engine::Transform* transform, engine::Vector3 target, float duration,
                                 Easer ease = Ease::Linear);
    static AutoRoutine ScaleFrom(engine::Transform* transform, engine::Vector3 target, float duration,
                                 EaseType ease) {
        return ScaleFrom(transform, target, duration, Ease::FromType(ease));
    }
    // Half the time to target, the other half from there to secondTarget.
    static AutoRoutine ScaleToAndTo(engine::Transform* transform, engine::Vector3 target,
                                    engine::Vector3 secondTarget, float duration, Easer ease);

    // Local rotation, normalised interpolation from the start (fraction clamped to [0, 1]).
    static AutoRoutine RotateTo(engine::Transform* transform, engine::Quaternion target, float duration,
                                Easer ease = Ease::Linear);
    static AutoRoutine RotateTo(engine::Transform* transform, engine::Quaternion target, float duration,
                                EaseType ease) {
        return RotateTo(transform, target, duration, Ease::FromType(ease));
    }
    // Local Euler angles, per axis, fraction clamped to [0, 1], no wrapping.
    static AutoRoutine RotateTo(engine::Transform* transform, engine::Vector3 target, float duration,
                                Easer ease = Ease::Linear);
    static AutoRoutine RotateTo(engine::Transform* transform, engine::Vector3 target, float duration,
                                EaseType ease) {
        return RotateTo(transform, target, duration, Ease::FromType(ease));
    }
    // World rotation, as the local quaternion form.
    static AutoRoutine GlobalRotateTo(engine::Transform* transform, engine::Quaternion target, float duration,
                                      Easer ease = Ease::Linear);
    static AutoRoutine GlobalRotateTo(engine::Transform* transform, engine::Quaternion target, float duration,
                                      EaseType ease) {
        return GlobalRotateTo(transform, target, duration, Ease::FromType(ease));
    }
    // Turns to target at once, then back to the rotation it had.
    static AutoRoutine RotateFrom(engine::Transform* transform, engine::Quaternion target, float duration,
                                  Easer ease = Ease::Linear);
    static AutoRoutine RotateFrom(engine::Transform* transform, engine::Quaternion target, float duration,
                                  EaseType ease) {
        return RotateFrom(transform, target, duration, Ease::FromType(ease));
    }

    // Quadratic Bezier through control.
    static AutoRoutine CurveTo(engine::Transform* transform, engine::Vector3 control, engine::Vector3 target,
                               float duration, Easer ease = Ease::Linear);
    static AutoRoutine CurveTo(engine::Transform* transform, engine::Vector3 control, engine::Vector3 target,
                               float duration, EaseType ease) {
        return CurveTo(transform, control, target, duration, Ease::FromType(ease));
    }
    static AutoRoutine CurveFrom(engine::Transform* transform, engine::Vector3 control, engine::Vector3 start,
                                 float duration, Easer ease = Ease::Linear);
    // World position; with lookAt the object turns about z to its heading, plus angleDiff degrees.
    static AutoRoutine CurveToGlobal(engine::Transform* transform, engine::Vector3 control,
                                     engine::Vector3 target, float duration, Easer ease, bool lookAt,
                                     float angleDiff);
    static AutoRoutine CurveToGlobal(engine::Transform* transform, engine::Vector3 control,
                                     engine::Vector3 target, float duration, EaseType ease) {
        return CurveToGlobal(transform, control, target, duration, Ease::FromType(ease), false, 0.f);
    }
    static AutoRoutine CurveToGlobalLookAt(engine::Transform* transform, engine::Vector3 control,
                                           engine::Vector3 target, float duration, Easer easer,
                                           float angleDiff) {
        return CurveToGlobal(transform, control, target, duration, easer, true, angleDiff);
    }
    // Cubic Bezier from the current world position through p1 and p2 to p3.
    static AutoRoutine Bezier4Global(engine::Transform* transform, engine::Vector3 p1, engine::Vector3 p2,
                                     engine::Vector3 p3, float duration, Easer ease, bool lookAt,
                                     float angleDiff);
    static AutoRoutine Bezier4Global(engine::Transform* transform, engine::Vector3 p1, engine::Vector3 p2,
                                     engine::Vector3 p3, float duration, EaseType ease) {
        return Bezier4Global(transform, p1, p2, p3, duration, Ease::FromType(ease), false, 0.f);
    }
    static AutoRoutine Bezier4GlobalLookAt(engine::Transform* transform, engine::Vector3 p1,
                                           engine::Vector3 p2, engine::Vector3 p3, float duration, Easer ease,
                                           float angleDiff) {
        return Bezier4Global(transform, p1, p2, p3, duration, ease, true, angleDiff);
    }

    // Alpha fades; red, green and blue keep the values read at the first step. A UI graphic is an image
    // or a UI text.
    static AutoRoutine FadeTo(engine::Graphic* image, float target, float duration, Easer ease);
    static AutoRoutine FadeTo(engine::Graphic* image, float start, float target, float duration, Easer ease);
    static AutoRoutine FadeTo(engine::Graphic* image, float start, float target, float duration,
                              EaseType easer) {
        return FadeTo(image, start, target, duration, Ease::FromType(easer));
    }
    static AutoRoutine FadeTo(engine::SpriteRenderer* renderer, float target, float duration, Easer ease);
    static AutoRoutine FadeTo(engine::SpriteRenderer* renderer, float start, float target, float duration,
                              Easer ease);
    static AutoRoutine FadeTo(engine::SpriteRenderer* renderer, float start, float target, float duration,
                              EaseType easer) {
        return FadeTo(renderer, start, target, duration, Ease::FromType(easer));
    }
    static AutoRoutine FadeTo(engine::TextMesh* label, float start, float target, float duration, Easer ease);
    // Any renderer: the alpha of its own material instance's colour (made on first use), which
    // multiplies whatever colour the renderer has.
    static AutoRoutine FadeTo(engine::SortedRenderer* renderer, float target, float duration, Easer ease);
    static AutoRoutine FadeTo(engine::SortedRenderer* renderer, float start, float target, float duration,
                              Easer ease);
    static AutoRoutine FadeTo(engine::SortedRenderer* renderer, float start, float target, float duration,
                              EaseType easer) {
        return FadeTo(renderer, start, target, duration, Ease::FromType(easer));
    }
    // All four channels follow the value, so the sprite darkens as it fades.
    static AutoRoutine FadeAndDarkTo(engine::SpriteRenderer* renderer, float start, float target,
                                     float duration, Easer ease);
    static AutoRoutine FadeAndDarkTo(engine::SpriteRenderer* renderer, float start, float target,
                                     float duration, EaseType easer) {
        return FadeAndDarkTo(renderer, start, target, duration, Ease::FromType(easer));
    }

    static AutoRoutine Shake(engine::Transform* transform, engine::Vector3 amount, float duration);
    static AutoRoutine Shake(engine::Transform* transform, float amount, float duration) {
        return Shake(transform, engine::Vector3{amount, amount, amount}, duration);
    }
    static AutoRoutine Wait(float duration);
    static AutoRoutine WaitUntil(Predicate predicate);

    // Values of this frame that swing (Wave, a sine) or saw (Loop) between from and to once per duration
    // seconds of game time; offsetPercent shifts the phase by that part of a period.
    static float Loop(float duration, float from, float to, float offsetPercent = 0.f);
    static engine::Vector3 Loop(float duration, engine::Vector3 from, engine::Vector3 to,
                                float offsetPercent = 0.f);
    static float Wave(float duration, float from, float to, float offsetPercent = 0.f);
    static engine::Vector3 Wave(float duration, engine::Vector3 from, engine::Vector3 to,
                                float offsetPercent = 0.f);
    static engine::Quaternion Loop(float duration, engine::Quaternion from, engine::Quaternion to,
                                   float offsetPercent = 0.f);
    static engine::Quaternion Wave(float duration, engine::Quaternion from, engine::Quaternion to,
                                   float offsetPercent = 0.f);

    // Deactivate, destroy or recycle (to its object pool) after delay seconds of game time: at once as
    // a scene task, or as a routine for the caller to run. A gone object is left alone.
    static void DeactivateSelf(engine::GameObject* object, float delay);
    static void DestroySelf(engine::GameObject* object, float delay);
    static void RecycleSelf(engine::GameObject* object, float delay);
    static AutoRoutine DeactivateSelfEnum(engine::GameObject* object, float delay);
    static AutoRoutine DestroySelfEnum(engine::GameObject* object, float delay);
    static AutoRoutine RecycleSelfEnum(engine::GameObject* object, float delay);

    // The parent's own lookup first, then depth first through the children in order.
    static engine::Transform* FindDeepChild(engine::Transform* aParent, std::string_view aName);

    // A touch's movement rescaled to this frame's time; the first form caps the factor at the larger
    // screen side in hundreds of pixels.
    static engine::Vector2 FixedTouchDelta(const engine::Touch& aTouch);
    static engine::Vector2 FixedTouchDelta2(const engine::Touch& aTouch);

private:
    static inline float dtMultiplier = -99.f;
};

}  // namespace game
