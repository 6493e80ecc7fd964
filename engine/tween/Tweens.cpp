/*
 * Builds ready-made tweens from getter and setter lambdas that hold the raw object pointer, and
 * hands them to the TweenManager with that same object as target. The tweens of a transform or
 * rectangle test for null before any lambda captures it, and a null ends in Missing. The
 * single-axis forms read the whole vector again at each step and write it back with one component
 * changed, so tweens on different axes of one object can run together. Rotations build their own
 * core, because the end angle may have to be adjusted once the start is known. The remaining
 * methods forward to the manager.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

// T has to be named by the caller, since the lambdas alone don't fix it; Get and Set are deduced.
// Passing the target matters because the lambdas hold a raw pointer: TweenerCore tests
// TargetGone() before it calls the setter.
template <typename T, typename Get, typename Set>
Tween Make(const Object* target, Get get, Set set, T end, float duration) {
    return TweenManager::Get().To<T>(target, std::move(get), std::move(set), end, duration);
}

// The shorter way from start to end, in degrees.
float ShortestDelta(float start, float end) {
    // fmod keeps the sign of end - start and gives a result strictly between -360 and 360, so one
    // correction by a full turn is enough. From 350 to 10 the difference is -340, which becomes
    // 20; from 10 to 350 it is 340, which becomes -20. Exactly 180 or -180 is left alone and keeps
    // its direction.
    float d = std::fmod(end - start, 360.f);
    if (d > 180.f) {
        d -= 360.f;
    } else if (d < -180.f) {
        d += 360.f;
    }
    return d;
}

// Builds the TweenerCore directly instead of going through Make, since adjustEnd is a member of
// the core and must be in place before Startup reads the start angle.
Tween RotateTween(Transform* t, float endZ, float duration, RotateMode mode, bool local) {
    auto core = std::make_shared<detail::TweenerCore<float>>(
        [t, local] { return local ? t->localEulerAngles().z : t->eulerAngles().z; },
        [t, local](const float& z) {
            // All three angles are read afresh so that x and y keep their present values and only
            // z is driven.
            Vector3 e = local ? t->localEulerAngles() : t->eulerAngles();
            e.z = z;
            local ? t->setLocalEulerAngles(e) : t->setEulerAngles(e);
        },
        endZ, duration);
    // In any other mode endZ is used as given, so a tween from 0 to 720 makes two full turns. In
    // Fast mode the same tween has a delta of 0 and doesn't visibly turn.
    if (mode == RotateMode::Fast) {
        core->adjustEnd = [](const float& start, float& end, float& exactEnd) {
            // The requested angle is saved before end is overwritten. From 350 to 10, exactEnd
            // stays 10 and end becomes 370: the eased steps run from 350 up to 370, then the last
            // one writes 10, the same direction under the angle that was asked for. Incremental
            // loops step by end - start, here 20 degrees a loop.
            exactEnd = end;
            end = start + ShortestDelta(start, end);
        };
    }
    TweenManager& m = TweenManager::Get();
    Tween tween = m.Register(core, m.defaultEase());
    return tween.SetTarget(t);
}

}  // namespace

// The exception is wrapped and reported, not thrown, so the caller carries on with an empty
// handle.
Tween Tweens::Missing(const char* what) {
    detail::TweenCore::Report(
        what,
        std::make_exception_ptr(std::invalid_argument(std::string("tween of a missing object: ") + what)));
    return Tween();
}

// Snapping rounds only the values between the ends, because TweenerCore returns the start and end
// before it snaps. A move to x = 10.5 passes through whole numbers and still finishes on 10.5.
Tween Tweens::Move(Transform* t, Vector3 end, float duration, bool snapping) {
    if (!t) {
        return Missing("Move");
    }
    return Make<Vector3>(
               t, [t] { return t->position(); }, [t](const Vector3& v) { t->setPosition(v); }, end, duration)
        .SetSnapping(snapping);
}

Tween Tweens::MoveX(Transform* t, float end, float duration, bool snapping) {
    if (!t) {
        return Missing("MoveX");
    }
    return Make<float>(
               t, [t] { return t->position().x; },
               [t](const float& x) {
                   // The position is read at each step and not captured once; a stored copy would
                   // undo what a MoveY on the same transform writes to y.
                   Vector3 p = t->position();
                   p.x = x;
                   t->setPosition(p);
               },
               end, duration)
        .SetSnapping(snapping);
}

Tween Tweens::MoveY(Transform* t, float end, float duration, bool snapping) {
    if (!t) {
        return Missing("MoveY");
    }
    return Make<float>(
               t, [t] { return t->position().y; },
               [t](const float& y) {
                   Vector3 p = t->position();
                   p.y = y;
                   t->setPosition(p);
               },
               end, duration)
        .SetSnapping(snapping);
}

Tween Tweens::LocalMove(Transform* t, Vector3 end, float duration, bool snapping) {
    if (!t) {
        return Missing("LocalMove");
    }
    return Make<Vector3>(
               t, [t] { return t->localPosition(); }, [t](const Vector3& v) { t->setLocalPosition(v); }, end,
               duration)
        .SetSnapping(snapping);
}

Tween Tweens::LocalMoveX(Transform* t, float end, float duration, bool snapping) {
    if (!t) {
        return Missing("LocalMoveX");
    }
    return Make<float>(
               t, [t] { return t->localPosition().x; },
               [t](const float& x) {
                   // Same read-change-write as MoveX, but in the parent's space, so the tween goes
                   // along with a moving parent.
                   Vector3 p = t->localPosition();
                   p.x = x;
                   t->setLocalPosition(p);
               },
               end, duration)
        .SetSnapping(snapping);
}

Tween Tweens::LocalMoveY(Transform* t, float end, float duration, bool snapping) {
    if (!t) {
        return Missing("LocalMoveY");
    }
    return Make<float>(
               t, [t] { return t->localPosition().y; },
               [t](const float& y) {
                   Vector3 p = t->localPosition();
                   p.y = y;
                   t->setLocalPosition(p);
               },
               end, duration)
        .SetSnapping(snapping);
}

Tween Tweens::Scale(Transform* t, Vector3 end, float duration) {
    if (!t) {
        return Missing("Scale");
    }
    return Make<Vector3>(
        t, [t] { return t->localScale(); }, [t](const Vector3& v) { t->setLocalScale(v); }, end, duration);
}

Tween Tweens::Scale(Transform* t, float end, float duration) {
    // The null test is left to the Vector3 form, which also reports it under the name Scale.
    return Scale(t, Vector3{end, end, end}, duration);
}

Tween Tweens::ScaleX(Transform* t, float end, float duration) {
    if (!t) {
        return Missing("ScaleX");
    }
    return Make<float>(
        t, [t] { return t->localScale().x; },
        [t](const float& x) {
            // Reads y and z again so that a ScaleY running at the same time isn't overwritten.
            Vector3 s = t->localScale();
            s.x = x;
            t->setLocalScale(s);
        },
        end, duration);
}

Tween Tweens::ScaleY(Transform* t, float end, float duration) {
    if (!t) {
        return Missing("ScaleY");
    }
    return Make<float>(
        t, [t] { return t->localScale().y; },
        [t](const float& y) {
            Vector3 s = t->localScale();
            s.y = y;
            t->setLocalScale(s);
        },
        end, duration);
}

Tween Tweens::Rotate(Transform* t, float endZ, float duration, RotateMode mode) {
    if (!t) {
        return Missing("Rotate");
    }
    return RotateTween(t, endZ, duration, mode, false);
}

Tween Tweens::LocalRotate(Transform* t, float endZ, float duration, RotateMode mode) {
    if (!t) {
        return Missing("LocalRotate");
    }
    return RotateTween(t, endZ, duration, mode, true);
}

Tween Tweens::AnchorPos(RectTransform* t, Vector2 end, float duration, bool snapping) {
    if (!t) {
        return Missing("AnchorPos");
    }
    return Make<Vector2>(
               t, [t] { return t->anchoredPosition(); }, [t](const Vector2& v) { t->setAnchoredPosition(v); },
               end, duration)
        .SetSnapping(snapping);
}

Tween Tweens::AnchorPosX(RectTransform* t, float end, float duration, bool snapping) {
    if (!t) {
        return Missing("AnchorPosX");
    }
    return Make<float>(
               t, [t] { return t->anchoredPosition().x; },
               [t](const float& x) {
                   // The y is taken at the moment of writing, which lets AnchorPosX and AnchorPosY
                   // run together with different durations or eases.
                   t->setAnchoredPosition({x, t->anchoredPosition().y});
               },
               end, duration)
        .SetSnapping(snapping);
}

Tween Tweens::AnchorPosY(RectTransform* t, float end, float duration, bool snapping) {
    if (!t) {
        return Missing("AnchorPosY");
    }
    return Make<float>(
               t, [t] { return t->anchoredPosition().y; },
               [t](const float& y) {
                   t->setAnchoredPosition({t->anchoredPosition().x, y});
               },
               end, duration)
        .SetSnapping(snapping);
}

Tween Tweens::SizeDelta(RectTransform* t, Vector2 end, float duration, bool snapping) {
    if (!t) {
        return Missing("SizeDelta");
    }
    return Make<Vector2>(
               t, [t] { return t->sizeDelta(); }, [t](const Vector2& v) { t->setSizeDelta(v); }, end,
               duration)
        .SetSnapping(snapping);
}

// No target is passed here, so whatever onValue captures must outlive the tween, or the tween must
// be killed first.
Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    return TweenManager::Get().Float(from, to, duration, std::move(onValue));
}

Sequence Tweens::NewSequence() {
    return TweenManager::Get().NewSequence();
}

Tween Tweens::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
    return TweenManager::Get().DelayedCall(delay, std::move(fn), ignoreTimeScale);
}

// Unlike the form above, this ties the call to an object, which suits a callback that uses that
// object.
Tween Tweens::DelayedCall(const Object* target, float delay, std::function<void()> fn, bool ignoreTimeScale) {
    return TweenManager::Get().DelayedCall(target, delay, std::move(fn), ignoreTimeScale);
}

int Tweens::Kill(const TweenId& key, bool complete) {
    return TweenManager::Get().Kill(key, complete);
}
int Tweens::Complete(const TweenId& key) {
    return TweenManager::Get().Complete(key);
}
int Tweens::Pause(const TweenId& key) {
    return TweenManager::Get().Pause(key);
}
int Tweens::Play(const TweenId& key) {
    return TweenManager::Get().Play(key);
}
bool Tweens::IsTweening(const TweenId& key, bool onlyIfPlaying) {
    return TweenManager::Get().IsTweening(key, onlyIfPlaying);
}
int Tweens::KillAll(bool complete) {
    return TweenManager::Get().KillAll(complete);
}

}  // namespace engine
