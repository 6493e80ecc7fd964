/*
 * Shows an amount of points as a pooled text that follows the colour theme while it is up. Show
 * prepares the object and starts CoShow, which animates it for one second, drops the theme
 * subscription and releases the object to the pool. OnDisable drops the subscription too, for an
 * object switched off before CoShow is through.
 */
#include "game/level/ui/ScoreEffect.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "engine/routine/Yield.h"
#include "engine/tween/Tweens.h"
#include "game/level/board/BoardManager.h"
#include "game/services/pool/ObjectPoolDicManager.h"

namespace game {

void ScoreEffect::Show(int score, engine::Vector3 pos) {
    // A reused object may still hold a subscription; overwriting theme_ would lose the id needed
    // to remove it.
    Unsubscribe();
    engine::Ref<ScoreEffect> self = this;
    theme_ = ColorThemeHandler::AddController([self](COLORTHEME theme) {
        if (self) {
            self->ChangeColorTheme(theme);
        }
    });
    // Also replaces the transparent white that the fade of an earlier use left on the text.
    ChangeColorTheme(ColorThemeHandler::GetColorTheme());
    if (scoreText) {
        scoreText->setText(std::to_string(score));
    }
    transform()->setPosition({pos.x, pos.y + 0.1f, pos.z});
    // CoShow ends at scale 1.5, so a reused object has to start from 1 again to be seen growing.
    transform()->setLocalScale({1.f, 1.f, 1.f});
    StartCoroutine(CoShow(), "ScoreEffect.Show");
}

void ScoreEffect::ChangeColorTheme(COLORTHEME colortheme) {
    if (scoreText) {
        scoreText->setColor(colortheme == COLORTHEME::DAY ? engine::Color::FromBytes(107, 66, 38)
                                                          : engine::Color::white());
    }
}

engine::Routine ScoreEffect::CoShow() {
    engine::Tweens::Scale(transform(), 1.5f, 0.5f);
    co_yield engine::WaitForSeconds{0.5f};
    engine::Tweens::LocalMoveY(transform(), transform()->localPosition().y + 0.3f, 0.5f);
    if (scoreText) {
        engine::Ref<engine::TextMesh> text = scoreText;
        engine::Tweens::To<engine::Color>(
            gameObject(), [text] { return text ? text->color() : engine::Color::white(); },
            [text](const engine::Color& c) {
                if (text) {
                    text->setColor(c);
                }
            },
            engine::Color(1.f, 1.f, 1.f, 0.f), 0.5f);
    }
    co_yield engine::WaitForSeconds{0.5f};
    Unsubscribe();
    BoardManager::ReleaseEffect(gameObject());
}

void ScoreEffect::OnDisable() {
    Unsubscribe();
}

void ScoreEffect::Unsubscribe() {
    // An id of 0 means not subscribed, so the call from OnDisable after the one from CoShow does
    // nothing.
    if (theme_ != 0) {
        ColorThemeHandler::RemoveController(theme_);
        theme_ = 0;
    }
}

}  // namespace game
