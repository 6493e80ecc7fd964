#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Text.h"
#include "game/services/data/ShopBallData.h"
#include "game/services/persistence/SaveData.h"

namespace game {

class BallSelect;

// The ball-skin grid, as a page of the home screen (IsHome) or as a full-screen page the play page
// opens. Three cells a row; only the rows near the visible part hold cells, taken from the level
// controller's pool and given back as the grid scrolls.
class HomeBall : public engine::Component {
public:
    using Action = std::function<void()>;

    static inline engine::Ref<HomeBall> Instance;

    bool IsHome = false;
    engine::Ref<engine::RectTransform> Content;
    // The cell template's name.
    std::string BallSelectTemplate = "BallSelect";
    // Run when the page closes; the opener appends its own action.
    Action UpdateBall;
    std::string ChooseId;
    engine::Ref<engine::Text> DiamondText;

    engine::Vector2 CellSize{193.f, 265.f};
    float SpacingX = 25.f;
    float SpacingY = 25.f;
    float PaddingTop = 25.f;
    float PaddingLeft = 30.f;
    float ScreenWidthRadius = 360.f;
    float height = 265.f;

    float ContentHeight = 0.f;
    int CurIndex = -1;

    std::shared_ptr<ShopBallData> shopBallData;
    std::shared_ptr<SaveData> sd;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Init();
    void ballPoolInit();
    bool HasIndex(int index) const;
    void UpdateCoin();
    void Close();

    // Rows of the grid for a table of n skins: every skin has a cell.
    static int RowCount(int skins) { return (skins + 2) / 3; }
    float Pitch() const { return CellSize.y + SpacingY; }
    int Rows() const;
    // The live cells of a row (empty when the row holds none).
    std::vector<BallSelect*> RowCells(int row) const;

private:
    struct Row {
        int index = 0;
        std::vector<engine::Ref<BallSelect>> cells;
    };
    void FillRow(Row& row);
    void EmptyRow(Row& row);
    void ReturnAll();

    std::vector<Row> _rows;
};

}  // namespace game
