/*
 * Gives the window builders a common way to attach a dialog component, wire its buttons and make
 * plain interface objects. A builder first creates a root that carries a Canvas and whose first
 * child is the holder, then calls MakeDialog, then fills the holder and binds buttons to the
 * returned dialog. The helpers keep no state of their own; texts come from the translation service
 * and sprites are kept in the engine's registry.
 */
#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/services/translation/TranslationHelper.h"

namespace game {

// The small steps the player's dialog templates share: the dialog component on its root, the base's OK
// and cancel on a button, empty rects, translated texts and sprites drawn once into the registry.
class DialogParts {
public:
    template <typename T>
    static T* MakeDialog(engine::GameObject* root) {
        auto* dialog = root->AddComponent<T>();
        // The root must already have its Canvas here, since this only looks it up.
        dialog->DialogCanvas = root->GetComponent<engine::Canvas>();
        root->AddComponent<engine::CanvasGroup>();
        return dialog;
    }

    template <typename T>
    static void BindBase(engine::Button* button, T* dialog, bool ok) {
        // The handler keeps a Ref instead of the raw pointer and tests it on each click, so a
        // click does nothing once the Ref yields null.
        engine::Ref<T> self(dialog);
        button->onClick.Subscribe(dialog, [self, ok] {
            if (T* d = self.get()) {
                ok ? d->OkClicked() : d->CancelClicked();
            }
        });
    }

    // A button that calls one of the dialog's own operations.
    template <typename T>
    static void Bind(engine::Button* button, T* dialog, void (T::*call)()) {
        // T is deduced from both arguments, so the method must be declared in the dialog's own
        // class; one inherited from a base has the base's member type and does not compile.
        engine::Ref<T> self(dialog);
        button->onClick.Subscribe(dialog, [self, call] {
            if (T* d = self.get()) {
                (d->*call)();
            }
        });
    }

    // Relies on the holder being child 0, so nothing may be inserted before it.
    static engine::Transform* Holder(engine::GameObject* root) { return root->transform()->GetChild(0); }

    static engine::RectTransform* Rect(engine::GameObject* object) {
        // The cast is unchecked: pass only objects made as interface objects, such as those from
        // Empty.
        return static_cast<engine::RectTransform*>(object->transform());
    }

    static engine::GameObject* Empty(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                     engine::Vector2 size) {
        engine::GameObject* object = engine::GameObject::CreateUI(name, parent);
        engine::RectTransform* rect = Rect(object);
        rect->setSizeDelta(size);
        rect->setAnchoredPosition(pos);
        return object;
    }

    static std::string Tr(const char* key) { return TranslationHelper::Instance().GetTextValue(key); }

    static engine::SpritePtr Registered(const std::string& name, engine::SpritePtr (*draw)()) {
        auto& registry = engine::Engine::Get().GetSystem<engine::SpriteRegistry>();
        // The name alone decides: a second call with another draw function still gets the first
        // sprite.
        if (engine::SpritePtr s = registry.Get(name)) {
            return s;
        }
        engine::SpritePtr made = draw();
        registry.Register(name, made);
        return made;
    }
};

}  // namespace game
