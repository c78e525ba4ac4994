#pragma once
#include <map>
#include <memory>
#include <optional>
#include <vector>
#include "engine/core/Routine.h"
#include "engine/net/WebRequest.h"
#include "game/core/AppPromoCollection.h"
#include "game/menus/UIPromotion.h"

namespace PTQ {

// The carousel of other apps from "cross_promo_data". It is rebuilt on every progress fetch
// and remote refresh; it shows from its level on, once every thumbnail is there: a built-in
// one by the app's name, else one downloaded from its address. A failed download keeps it
// hidden until the next rebuild.
class UIAppPromotion : public UIPromotion {
public:
    // The built-in thumbnails by app name.
    std::map<std::string, PromotionPicture> appThumbDict;
    // Seconds a thumbnail download may take.
    float downloadSeconds = 15.0f;

    void ShowAppPromotion(bool show);
    void SetupPromotionApps();
    bool IsShown() const;
    const AppPromoCollection& Data() const { return *appsPromotionData; }

private:
    void OnAwake() override;
    void Dispose() override;
    void LoadThumbnail(std::size_t index);
    void UseThumbnail(std::size_t index, PromotionPicture picture);
    bool AllThumbnailsPresent() const;
    void SwitchPanel(bool on);
    void ReleaseDownloads();
    engine::Routine ShowWhenReady();

    std::optional<AppPromoCollection> appsPromotionData;
    std::vector<std::unique_ptr<engine::WebRequest>> requests;
    // Pictures of the set being loaded, and of the set the items show.
    std::vector<engine::TextureId> downloaded;
    std::vector<engine::TextureId> shown;
    engine::RoutineHandle showWait;
};

} // namespace PTQ
