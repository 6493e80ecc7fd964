#pragma once

#include <functional>
#include <type_traits>

#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// Short forms for the usual tweens, on the running engine's TweenManager. Each tween has the object
// it changes as its target: it dies with it, and Tweens::Kill(object) finds it. A null object gives
// an empty handle and a reported error.
class Tweens {
public:
    // Position, world or local, whole or one axis.
    static Tween Move(Transform* t, Vector3 end, float duration, bool snapping = false);
    static Tween MoveX(Transform* t, float end, float duration, bool snapping = false);
    static Tween MoveY(Transform* t, float end, float duration, bool snapping = false);
    static Tween LocalMove(Transform* t, Vector3 end, float duration, bool snapping = false);
    static Tween LocalMoveX(Transform* t, float end, float duration, bool snapping = false);
    static Tween LocalMoveY(Transform* t, float end, float duration, bool snapping = false);
    // Local scale; the float form scales all three axes alike.
    static Tween Scale(Transform* t, Vector3 end, float duration);
    static Tween Scale(Transform* t, float end, float duration);
    static Tween ScaleX(Transform* t, float end, float duration);
    static Tween ScaleY(Transform* t, float end, float duration);
    // The z angle in degrees, world or local.
    static Tween Rotate(Transform* t, float endZ, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* t, float endZ, float duration, RotateMode mode = RotateMode::Fast);
    // UI rectangles.
    static Tween AnchorPos(RectTransform* t, Vector2 end, float duration, bool snapping = false);
    static Tween AnchorPosX(RectTransform* t, float end, float duration, bool snapping = false);
    static Tween AnchorPosY(RectTransform* t, float end, float duration, bool snapping = false);
    static Tween SizeDelta(RectTransform* t, Vector2 end, float duration, bool snapping = false);

    // Any value (float, int, Vector2, Vector3, Color) through a getter and a setter.
    template <typename T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(const T&)>> setter, T end, float duration) {
        return TweenManager::Get().To<T>(std::move(getter), std::move(setter), end, duration);
    }
    template <typename T>
    static Tween To(const Object* target, std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(const T&)>> setter, T end, float duration) {
        return TweenManager::Get().To<T>(target, std::move(getter), std::move(setter), end, duration);
    }
    static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);

    static Sequence NewSequence();
    static Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = false);
    static Tween DelayedCall(const Object* target, float delay, std::function<void()> fn,
                             bool ignoreTimeScale = false);

    static int Kill(const TweenId& key, bool complete = false);
    static int Complete(const TweenId& key);
    static int Pause(const TweenId& key);
    static int Play(const TweenId& key);
    static bool IsTweening(const TweenId& key, bool onlyIfPlaying = false);
    static int KillAll(bool complete = false);

    // Reports a tween asked of a missing object; the shortcut helpers of other modules use it too.
    static Tween Missing(const char* what);
};

}  // namespace engine
