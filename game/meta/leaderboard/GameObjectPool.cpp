/*
 * Keeps switched-off or released rows on a stack and instantiates the template only when no live
 * one is left.
 */
#include "game/meta/leaderboard/GameObjectPool.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"

namespace game {

engine::GameObject* GameObjectPool::GetPooledObject(
    const std::function<void(engine::GameObject*)>& onCreated) {
    // A row destroyed while it waited here reads as null; it is dropped and the next one tried.
    while (!_free.empty()) {
        engine::GameObject* row = _free.back().get();
        _free.pop_back();
        if (row) {
            row->SetActive(true);
            return row;
        }
    }
    engine::GameObject* row = engine::Engine::Get().Instantiate(RowTemplate);
    if (!row) {
        LogManager::Error(LogTags::DIALOG, "GameObjectPool > no row template named {0}", RowTemplate);
        return nullptr;
    }
    row->transform()->setPosition(WarmPosition);
    if (onCreated) {
        onCreated(row);
    }
    return row;
}

void GameObjectPool::Recycle(engine::GameObject* row, bool deActivate) {
    if (!row) {
        return;
    }
    if (deActivate) {
        row->SetActive(false);
    }
    // Recycle a row once per use: the stack is not searched for it, and the next request may hand
    // it out.
    _free.emplace_back(row);
}

}  // namespace game
