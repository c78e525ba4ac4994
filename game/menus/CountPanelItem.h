#pragma once
#include <memory>
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "game/core/IconsData.h"
#include "game/core/ItemCountData.h"

namespace engine {
class Text;
}

namespace PTQ {

// One row of what a store pack holds: the item's icon and its count as "x{0}".
class CountPanelItem : public engine::Component {
public:
    engine::Text* txtCount = nullptr;
    // The icon-font glyph of the item.
    engine::Text* icon = nullptr;
    std::shared_ptr<const IconsData> iconsData;

    // A row of the store's size, its icons read from the table given.
    static engine::Template MakeTemplate(std::shared_ptr<const IconsData> icons);

    // An id the table does not list shows the table's default icon.
    void SetupData(const ItemCountData& item);
    void Enable(bool enable);
};

} // namespace PTQ
