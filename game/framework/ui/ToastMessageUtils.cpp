/*
 * Puts a toast on screen by copying a template, filling in its text and place, and scheduling the
 * copy's destruction. ShowMessage first checks for the engine and the template, then does the
 * filling inside one Build call. An incomplete copy is destroyed at once, a complete one goes to
 * RemoveClone with its duration.
 */
#include "game/framework/ui/ToastMessageUtils.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"

namespace game {

namespace {

// Takes null and returns null for null or a childless object, so calls can be nested down the
// hierarchy and checked once at the end.
engine::GameObject* FirstChild(const engine::GameObject* object) {
    return object && !object->children().empty() ? object->children().front().get() : nullptr;
}

}  // namespace

engine::GameObject* ToastMessageUtils::ShowMessage(const std::string& msg, Position position,
                                                   float duration) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) {
        LogManager::Error(LogTags::GENERAL, "Toast > no engine to show \"{0}\"", msg);
        return nullptr;
    }
    const std::string path(kTemplatePath);
    if (!engine->HasTemplate(path)) {
        LogManager::Error(LogTags::GENERAL, "Toast > template {0} is missing; \"{1}\" not shown", path, msg);
        return nullptr;
    }
    engine::GameObject* copy = nullptr;
    // Turns true only as the last step of the build, so an early return there leaves it false and
    // the copy is discarded below.
    bool complete = false;
    // The text and the place are set before the copy wakes, as if they had been written into the
    // template before copying it.
    engine->Build([&] {
        copy = engine->Instantiate(path, nullptr);
        engine::GameObject* panel = FirstChild(copy);
        auto* textObject = FirstChild(FirstChild(panel));
        auto* text = textObject ? textObject->GetComponent<engine::Text>() : nullptr;
        // The cast gives null when the panel's transform is not a RectTransform, which then counts
        // as a malformed template.
        auto* panelRect = panel ? dynamic_cast<engine::RectTransform*>(panel->transform()) : nullptr;
        if (!text || !panelRect) {
            return;
        }
        text->setText(msg);
        SetPosition(panelRect, position);
        complete = true;
    });
    if (!copy) {
        return nullptr;
    }
    if (!complete) {
        LogManager::Error(LogTags::GENERAL, "Toast > template {0} has no panel or text; \"{1}\" not shown",
                          path, msg);
        // Without this the unfinished copy would be left behind, as no timer has been set for it
        // yet.
        engine->Destroy(copy);
        return nullptr;
    }
    RemoveClone(copy, duration);
    return copy;
}

engine::GameObject* ToastMessageUtils::ShowMessageLog(const std::string& msg, Position position,
                                                      float duration) {
    return ShowMessage(msg, position, duration);
}

void ToastMessageUtils::SetPosition(engine::RectTransform* rectTransform, Position position) {
    if (!rectTransform) {
        return;
    }
    // The horizontal 0.5 is half a unit off centre, as the toasts have always been placed.
    if (position == Position::top) {
        rectTransform->setAnchors({0.5f, 1.f}, {0.5f, 1.f});
        // The offset is measured from the anchor: with the anchor on the top edge, -100 points
        // down into the screen, while the bottom edge needs +100.
        rectTransform->setAnchoredPosition({0.5f, -100.f});
    } else {
        rectTransform->setAnchors({0.5f, 0.f}, {0.5f, 0.f});
        rectTransform->setAnchoredPosition({0.5f, 100.f});
    }
}

void ToastMessageUtils::RemoveClone(engine::GameObject* clone, float duration) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine || !clone) {
        return;
    }
    engine->Destroy(clone, duration);
}

}  // namespace game
