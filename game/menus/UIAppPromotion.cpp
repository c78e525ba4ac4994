/*
 * Rebuilds a carousel of promoted apps from the remote configuration and shows it only as a
 * complete set. SetupPromotionApps clears the last load, prepares one item per app and asks for
 * each thumbnail; UseThumbnail fills the slots and, on the last one, hands all pictures to the
 * items together. ShowAppPromotion starts a routine that waits for the same completeness before it
 * turns the canvas on. One index ties an app's data, picture slot, request and item together, so
 * these lists must be rebuilt together.
 */
#include "game/menus/UIAppPromotion.h"
#include <chrono>
#include <cstdint>
#include <span>
#include <fmt/format.h>
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "engine/render/TextureLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/GameController.h"
#include "game/menus/PromotionItem.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "game/remoteconfig/RemoteConfigKeys.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[UIPromotion]";
constexpr float kPopSeconds = 0.5f;
constexpr float kPopDelay = 0.5f;

// Without a controller the result is 0, which only passes a promotion whose levelNumber is 1 or
// less.
int LastCompletedLevel() {
    const GameController* controller = GameController::Instance();
    return controller != nullptr ? controller->LastCompletedLevelNumber() : 0;
}

} // namespace

void UIAppPromotion::OnAwake() {
    appsPromotionData.reset();
    GameEvents::OnShowAppPromotion.Add(this, &UIAppPromotion::ShowAppPromotion);
    GameEvents::OnProgressFetched.Add(this, &UIAppPromotion::SetupPromotionApps);
    // A refreshed record takes effect at once, not only at the next progress fetch.
    GameEvents::OnRemoteDataFetched.Add(this, &UIAppPromotion::SetupPromotionApps);
}

void UIAppPromotion::Dispose() {
    GameEvents::OnShowAppPromotion.Remove(this, &UIAppPromotion::ShowAppPromotion);
    GameEvents::OnProgressFetched.Remove(this, &UIAppPromotion::SetupPromotionApps);
    GameEvents::OnRemoteDataFetched.Remove(this, &UIAppPromotion::SetupPromotionApps);
    ReleaseDownloads();
}

void UIAppPromotion::SetupPromotionApps() {
    // The items keep showing the pictures of the last set until the new one is complete.
    requests.clear();
    // No item uses these pictures: they move to the shown set only when a load completes, so an
    // unfinished load can be released here.
    for (const engine::TextureId texture : downloaded) {
        engine::TextureLoader::Release(texture);
    }
    downloaded.clear();
    listOfPromotionItems.clear();
    const RemoteConfigInitialize* config = RemoteConfigInitialize::Instance();
    // Without a configuration an empty collection is stored, so the data can be dereferenced below
    // and the carousel simply has no apps.
    appsPromotionData = config != nullptr
                            ? config->GetRemoteDataClassValue<AppPromoCollection>(RemoteConfigKeys::CrossPromotionDataKey)
                            : AppPromoCollection{};
    const std::size_t count = appsPromotionData->data.size();
    // Every slot starts empty, so pictures of the earlier list can't count towards the new one.
    promotionTextures.assign(count, std::nullopt);
    requests.resize(count);
    if (promotionItemsParent == nullptr || paginationParent == nullptr) {
        engine::Log::Error(fmt::format("{} the carousel has no item or page-dot parent", kTag));
        return;
    }
    // Existing children are reused: with 2 items in place and 3 apps, only the third pass creates
    // an item, and its dot along with it.
    for (std::size_t i = 0; i < count; ++i) {
        if (promotionItemsParent->ChildCount() <= i) {
            itemTemplate.Instantiate(promotionItemsParent);
            dotTemplate.Instantiate(paginationParent);
        }
        promotionItemsParent->Child(i).SetActive(true);
        // Added before LoadThumbnail, which can complete the set at once with a built-in picture.
        // UseThumbnail then walks this list, so the last item must already be in it. A child
        // without the component leaves a null entry, which is skipped there.
        listOfPromotionItems.push_back(promotionItemsParent->Child(i).GetComponent<PromotionItem>());
        LoadThumbnail(i);
    }
    // Items of a longer earlier list stay out of the pages.
    for (std::size_t i = count; i < promotionItemsParent->ChildCount(); ++i) {
        // With 2 apps and 4 children, children 2 and 3 go off. With no apps the first child stays
        // on, so the scroll view keeps one page.
        promotionItemsParent->Child(i).SetActive(i == 0 && count == 0);
    }
    for (std::size_t i = 0; i < paginationParent->ChildCount(); ++i) {
        paginationParent->Child(i).SetActive(i < std::max<std::size_t>(count, 1));
    }
    paginationParent->SetActive(count > 1 && paginationParent->ChildCount() > 1);
    if (promotionScrollView != nullptr) {
        promotionScrollView->SetActive(true);
    }
    // Scroll position, index and marked dot return to page 0 together; after a change to a shorter
    // list they could otherwise point at a page that is gone.
    if (simpleScrollSnap != nullptr) {
        simpleScrollSnap->takesInput = false;
        simpleScrollSnap->GoToPage(0, false);
    }
    currentIndex = 0;
    MarkPage(0);
}

void UIAppPromotion::LoadThumbnail(std::size_t index) {
    const AppPromoData& app = appsPromotionData->data[index];
    // A built-in picture fills its slot at once and is not entered in the downloaded list, so its
    // texture is not released by this class.
    if (const auto builtIn = appThumbDict.find(app.appName); builtIn != appThumbDict.end()) {
        engine::Log::Debug(fmt::format("{}:Already has image:{}", kTag, app.appName));
        UseThumbnail(index, builtIn->second);
        return;
    }
    // The default of 15 seconds becomes 15000 ms.
    const auto timeout = std::chrono::milliseconds(static_cast<int>(downloadSeconds * 1000.0f));
    requests[index] = std::make_unique<engine::WebRequest>(
        app.imgURL, timeout, Token(), [this, index](const engine::WebReply& reply) {
            if (!reply.Succeeded()) {
                engine::Log::Warning(fmt::format("{}:{}", kTag, reply.error));
                return;
            }
            std::string error;
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(reply.body.data());
            const engine::TextureId texture =
                engine::TextureLoader::FromPng(std::span<const std::uint8_t>(bytes, reply.body.size()), error);
            if (texture == engine::NoTexture) {
                engine::Log::Warning(fmt::format("{}:{}", kTag, error));
                return;
            }
            // Recorded before UseThumbnail, because the last picture makes that method move this
            // list to the shown set. Added afterwards, the texture would count as part of the next
            // load and be released at the next rebuild while an item still shows it.
            downloaded.push_back(texture);
            PromotionPicture picture;
            picture.texture = texture;
            UseThumbnail(index, picture);
        });
}

void UIAppPromotion::UseThumbnail(std::size_t index, PromotionPicture picture) {
    promotionTextures[index] = std::move(picture);
    // Until the last slot is filled nothing reaches the items, so they never show a mix of old and
    // new apps.
    if (!AllThumbnailsPresent()) {
        return;
    }
    engine::Log::Debug(fmt::format("{}:Setting All Items:{}", kTag, listOfPromotionItems.size()));
    for (const engine::TextureId texture : shown) {
        engine::TextureLoader::Release(texture);
    }
    // The shown set takes over ownership of the textures. A moved-from vector has no guaranteed
    // content, so it is cleared before the next load adds to it.
    shown = std::move(downloaded);
    downloaded.clear();
    for (std::size_t i = 0; i < listOfPromotionItems.size(); ++i) {
        if (PromotionItem* item = listOfPromotionItems[i]) {
            const AppPromoData& app = appsPromotionData->data[i];
            item->Setup(*promotionTextures[i], app.androidURL, app.appName);
        }
    }
}

bool UIAppPromotion::AllThumbnailsPresent() const {
    // An empty slot list counts as not ready; the loop below would otherwise pass it, and a
    // carousel without apps would be shown.
    if (!appsPromotionData || promotionTextures.empty()) {
        return false;
    }
    for (const std::optional<PromotionPicture>& slot : promotionTextures) {
        if (!slot) {
            return false;
        }
    }
    return true;
}

void UIAppPromotion::ShowAppPromotion(bool show) {
    // The limit counts completed levels: with levelNumber 10, a last completed level of 9 passes
    // and 8 does not. Before any data has arrived the level can't be judged here, so ShowWhenReady
    // tests it after the wait.
    if (show && appsPromotionData && LastCompletedLevel() < appsPromotionData->levelNumber - 1) {
        return;
    }
    // Ends an earlier wait, so a hide also cancels a show that is still pending and repeated shows
    // don't leave several waits running.
    StopRoutine(showWait);
    if (!show) {
        SwitchPanel(false);
        return;
    }
    showWait = StartRoutine(ShowWhenReady());
}

engine::Routine UIAppPromotion::ShowWhenReady() {
    while (!AllThumbnailsPresent()) {
        co_await engine::NextFrame();
    }
    // Tested again because the data may have arrived or been replaced during the wait. The
    // dereference holds, since AllThumbnailsPresent is false without data.
    if (LastCompletedLevel() >= appsPromotionData->levelNumber - 1) {
        SwitchPanel(true);
    }
}

bool UIAppPromotion::IsShown() const {
    return canvas != nullptr && canvas->Enabled();
}

void UIAppPromotion::SwitchPanel(bool on) {
    // Asking for the current state changes nothing, so a repeated show doesn't replay the pop or
    // restart the auto scroll.
    if (canvas == nullptr || canvas->Enabled() == on) {
        return;
    }
    canvas->SetEnabled(on);
    if (graphicRaycaster != nullptr) {
        graphicRaycaster->ChangeInteraction(on);
    }
    const bool several = appsPromotionData && appsPromotionData->data.size() > 1;
    if (!on) {
        if (several) {
            StopAutoScroll();
        }
        return;
    }
    if (animationContent != nullptr) {
        // The content is held at zero scale for the 0.5 s delay and then grows for 0.5 s, reaching
        // full size one second after the canvas turns on.
        engine::Tween::Kill(*animationContent);
        animationContent->transform().SetLocalScale({0.0f, 0.0f});
        engine::Tween::Scale(*animationContent, {1.0f, 1.0f}, kPopSeconds)
            .SetDelay(kPopDelay)
            .SetEase(engine::Ease::OutBack)
            .SetLink(Token());
    }
    if (several) {
        StartAutoScroll(static_cast<float>(appsPromotionData->timeInterval));
    }
}

void UIAppPromotion::ReleaseDownloads() {
    // Requests are dropped before the textures, so that no reply adds a picture to a list already
    // released.
    requests.clear();
    for (const engine::TextureId texture : downloaded) {
        engine::TextureLoader::Release(texture);
    }
    for (const engine::TextureId texture : shown) {
        engine::TextureLoader::Release(texture);
    }
    // Emptied after the release, so a second call finds no texture to release again.
    downloaded.clear();
    shown.clear();
}

} // namespace PTQ
