/*
 * Shows what a purchase brought and sends its coins to the counter. MakeTemplate builds the panel
 * once with a coin slot, a plus sign and a row of powerup slots. OnShowing hides all of these,
 * reads the purchase from the input and switches on what it needs, adding powerup slots when the
 * row is too short. Two delayed routines run beside it: AnimateCoins starts the coin flight, and
 * HideHudParts turns HUD buttons off until OnHiding brings them back.
 */
#include "game/rewards/PurchaseSuccessPopup.h"
#include <any>
#include <string>
#include <utility>
#include <fmt/format.h>
#include "engine/core/GameObject.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/CoinController.h"
#include "game/gameplay/GameController.h"
#include "game/sound/SoundHandler.h"
#include "game/ui/ConfettiBurst.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"

namespace PTQ {

namespace {

using PurchaseData = engine::OrderedMap<std::string, int>;

// shopping_bag and add of the icon font.
constexpr const char* kBagGlyph = "\xEF\x87\x8C";
constexpr const char* kPlusGlyph = "\xEE\x85\x85";
constexpr int kFlyingCoins = 5;
// The icon takes 140 from the top and the count 70 from the bottom, leaving 10 units of the 220
// between them.
constexpr engine::Vec2 kSlotSize{170.0f, 220.0f};
constexpr float kIconSize = 140.0f;

// The dictionary of [purchase data]; the store hands it over wrapped in a list of one.
const PurchaseData* PurchaseDataOf(const UIData& data) {
    if (!data || data->empty()) {
        return nullptr;
    }
    // The pointer form of any_cast gives null for another type and does not throw, so the list is
    // tried first and the bare dictionary after it.
    if (const auto* list = std::any_cast<std::vector<PurchaseData>>(&data->front()); list != nullptr) {
        return list->empty() ? nullptr : &list->front();
    }
    // The result points into the input data and is valid only as long as that data lives. Null
    // means neither form was found.
    return std::any_cast<PurchaseData>(&data->front());
}

// Decides which HUD buttons the popup handles; without a screen manager the answer is no.
bool IsMainScreen() {
    const ScreenManager* screens = ScreenManager::Instance();
    return screens != nullptr && screens->CurrentScreenId() == ScreenIDs::mainScreenID;
}

// A slot of the popup: a child "icon" above a child "txtCount".
void BuildSlot(engine::GameObject& root) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder slot(root);
    slot.Size(kSlotSize);
    // The rows size their slots.
    engine::LayoutElement& size = root.AddComponent<engine::LayoutElement>();
    size.preferredWidth = kSlotSize.x;
    size.preferredHeight = kSlotSize.y;
    const engine::UIBuilder icon = slot.Child("icon");
    icon.Anchor({0.5f, 1.0f}).Pivot({0.5f, 1.0f}).Size({kIconSize, kIconSize});
    // Both labels start empty; SetSlotTexts fills them later and finds them by the names of these
    // children.
    engine::Text& glyph = icon.AddLabel("", "icon");
    glyph.SetFontSize(kIconSize * 0.85f);
    glyph.SetColor(theme.Palette("coin"));
    glyph.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
    const engine::UIBuilder count = slot.Child("txtCount");
    count.Anchor({0.5f, 0.0f}).Pivot({0.5f, 0.0f}).Size({kSlotSize.x, 70.0f});
    engine::Text& text = count.AddLabel("", "subtitle");
    text.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
}

// Built at the first call and shared afterwards, so slots added while the popup shows look the
// same as those made with the panel.
const engine::Template& SlotTemplate() {
    static const engine::Template slot("slot", BuildSlot);
    return slot;
}

// Icons are glyphs of the icon font, so both parts are set as text. A missing child or label skips
// just its own part.
void SetSlotTexts(engine::GameObject& slot, const std::string& icon, const std::string& count) {
    if (engine::GameObject* child = slot.FindChild("icon")) {
        if (engine::Text* text = child->GetComponent<engine::Text>()) {
            text->SetText(icon);
        }
    }
    if (engine::GameObject* child = slot.FindChild("txtCount")) {
        if (engine::Text* text = child->GetComponent<engine::Text>()) {
            text->SetText(count);
        }
    }
}

} // namespace

engine::Template PurchaseSuccessPopup::MakeTemplate(std::shared_ptr<const IconsData> powerupIcons,
                                                    std::shared_ptr<const CoinIconsData> coinIcons,
                                                    const PopupTuning& tuning) {
    // The icon tables and the tuning are captured by value, because the template can build after
    // the caller's arguments are gone.
    return engine::Template(std::string(PopupIDs::purchaseSuccessPopupID), [powerupIcons, coinIcons,
                                                                            tuning](engine::GameObject& root) {
        PurchaseSuccessPopup& popup = root.AddComponent<PurchaseSuccessPopup>();
        popup.canAndroidBackClosePopup = true;
        const engine::UIBuilder panel = PopupLayout::Frame(root, popup, {920.0f, 860.0f});
        tuning.ApplyTo(popup);
        PopupLayout::Badge(panel, kBagGlyph);
        PopupLayout::Title(panel, "txt_purchase_success_title");

        const engine::UIBuilder items = panel.Child("Items");
        items.Anchor({0.5f, 1.0f}).Pivot({0.5f, 1.0f}).At({0.0f, -250.0f}).Size({840.0f, kSlotSize.y});
        engine::HorizontalLayoutGroup& row = items.AddRow(16.0f);
        row.childAlignment = engine::ChildAlignment::MiddleCenter;
        // Has to stay the first child of the row: OnShowing, ShowCoinItem and CoinRect reach the
        // coin slot as Child(0).
        SlotTemplate().Instantiate(&items.Object()).SetName("coin");

        const engine::UIBuilder plus = items.Child("plus");
        plus.Size({80.0f, kSlotSize.y});
        engine::LayoutElement& plusSize = plus.Object().AddComponent<engine::LayoutElement>();
        plusSize.preferredWidth = 80.0f;
        plusSize.preferredHeight = kSlotSize.y;
        engine::Text& plusText = plus.AddLabel(kPlusGlyph, "icon");
        plusText.SetFontSize(80.0f);
        plusText.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);

        const engine::UIBuilder powerups = items.Child("powerups");
        powerups.Size({0.0f, kSlotSize.y});
        engine::HorizontalLayoutGroup& powerupRow = powerups.AddRow(16.0f);
        powerupRow.childAlignment = engine::ChildAlignment::MiddleCenter;
        // One slot to begin with; ShowPowerupSlot adds more when a purchase needs them.
        SlotTemplate().Instantiate(&powerups.Object());

        const engine::UIBuilder confetti = panel.Child("Confetti");
        confetti.At({0.0f, 120.0f}).Size({10.0f, 10.0f});

        popup.itemsParent = &items.Object();
        popup.powerupItemsParent = &powerups.Object();
        popup.plusButton = &plus.Object();
        popup.refreshLayouts = {&powerups.Object(), &items.Object()};
        popup.iconsData = powerupIcons;
        popup.coinIconsData = coinIcons;
        popup.confettiParticle = &ConfettiBurst::Add(confetti);

        PopupLayout::Button(panel, "btn_okay", "primaryButton", 70.0f, 150.0f)
            .onClick.AddListener(popup.Token(), [&popup] { popup.Hide(true); });
    });
}

void PurchaseSuccessPopup::Initialize() {
    Popup::Initialize();
    // Switched off and on again around the popup when it opens over the main screen.
    allHUDButtons = {HudKeys::kSettings, HudKeys::kAchievements, HudKeys::kChapter};
}

void PurchaseSuccessPopup::OnShowing(const UIData& inputData) {
    Popup::OnShowing(inputData);
    // A delayed hide left from an earlier showing would otherwise run beside the new one.
    StopRoutine(hudRoutine);
    hudRoutine = StartRoutine(HideHudParts());
    SoundHandler::PlaySound(SoundType::REWARDS);

    const PurchaseData* purchase = PurchaseDataOf(inputData);
    if (confettiParticle != nullptr) {
        confettiParticle->Play();
    }
    if (plusButton != nullptr) {
        // The plus sign stands between things, so a purchase with a single entry shows none.
        plusButton->SetActive(purchase != nullptr && purchase->Size() > 1);
    }
    if (powerupItemsParent != nullptr) {
        // Slots from an earlier showing are hidden and used again, so a smaller purchase leaves no
        // old entries on view.
        for (engine::GameObject* slot : powerupItemsParent->Children()) {
            slot->SetActive(false);
        }
    }
    if (itemsParent != nullptr && itemsParent->ChildCount() > 0) {
        itemsParent->Child(0).SetActive(false);
    }
    // Without purchase data the popup still opens, with sound and confetti but an empty row.
    if (purchase == nullptr) {
        return;
    }
    // Counts powerups apart from the index, so the coin entry leaves no gap: with "coin" at index
    // 0, the entries at 1 and 2 fill slots 0 and 1.
    std::size_t powerupSlot = 0;
    for (std::size_t index = 0; index < purchase->Size(); ++index) {
        const auto& [id, count] = purchase->EntryAt(index);
        if (id == "coin") {
            // Already credited: the flight counts up from the balance the purchase started at.
            const GameController* game = GameController::Instance();
            // With a balance of 1500 after a purchase of 500 coins, the flight goes from 1000 to
            // 1500. Without a controller it goes from 0 to the count.
            toCoins = game != nullptr ? game->Coins() : count;
            fromCoins = toCoins - count;
            // The credit has just shown the new balance; the counter steps up to it as the coins land.
            if (CoinController* coinCounter = CoinController::Instance()) {
                coinCounter->SetCoinsText(fromCoins);
            }
            // A flight still waiting from an earlier showing is dropped, so two do not start from
            // the same fields.
            StopRoutine(E_AnimatingCoins);
            E_AnimatingCoins = StartRoutine(AnimateCoins());
            ShowCoinItem(count);
        } else {
            // An unknown id gets the table's default icon; without a table the icon text is empty
            // and just the count shows.
            const SpriteData* sprite = iconsData != nullptr ? iconsData->GetSpriteData(id) : nullptr;
            ShowPowerupSlot(powerupSlot++, count,
                            sprite != nullptr ? sprite->icon : (iconsData != nullptr ? iconsData->defaultIcon : ""));
        }
    }
    // Comes after the slots are switched on and filled, so the rows are arranged for what is now
    // visible.
    engine::LayoutPass::Resolve();
}

void PurchaseSuccessPopup::ShowCoinItem(int amount) {
    if (itemsParent == nullptr || itemsParent->ChildCount() == 0) {
        return;
    }
    engine::GameObject& coin = itemsParent->Child(0);
    coin.SetActive(true);
    SetSlotTexts(coin, coinIconsData != nullptr ? coinIconsData->GetCoinIcon(amount) : "", std::to_string(amount));
}

void PurchaseSuccessPopup::ShowPowerupSlot(std::size_t slot, int count, const std::string& icon) {
    if (powerupItemsParent == nullptr) {
        return;
    }
    // Grows the row until the index exists: slot 2 with one child present adds two. Added slots
    // stay for later showings.
    while (powerupItemsParent->ChildCount() <= slot) {
        SlotTemplate().Instantiate(powerupItemsParent);
    }
    engine::GameObject& item = powerupItemsParent->Child(slot);
    item.SetActive(true);
    SetSlotTexts(item, icon, fmt::format("x{0}", count));
}

// The place the coins take off from, or null if there is no coin slot, in which case AnimateCoins
// starts no flight.
engine::RectTransform* PurchaseSuccessPopup::CoinRect() const {
    if (itemsParent == nullptr || itemsParent->ChildCount() == 0) {
        return nullptr;
    }
    return &itemsParent->Child(0).transform();
}

engine::Routine PurchaseSuccessPopup::AnimateCoins() {
    co_await engine::WaitForSeconds(0.5f);
    // Looked up after the wait, so a counter or slot that went away in that half second is
    // noticed.
    CoinController* coins = CoinController::Instance();
    engine::RectTransform* source = CoinRect();
    if (coins != nullptr && source != nullptr) {
        // One list entry for each flying coin, all five with the same starting place.
        coins->AnimateCoins(fromCoins, toCoins, std::vector<engine::RectTransform*>(kFlyingCoins, source), nullptr,
                            true);
    }
}

// Acts after a second, so OnHiding may come first; it stops this routine for that reason.
engine::Routine PurchaseSuccessPopup::HideHudParts() {
    co_await engine::WaitForSeconds(1.0f);
    if (IsMainScreen()) {
        GameEvents::DisableHudButtons(allHUDButtons, false);
    }
    GameEvents::DisableHudButtons({HudKeys::kBack}, false);
    GameEvents::ChangeHudSortingOrder(true);
}

void PurchaseSuccessPopup::OnHiding() {
    Popup::OnHiding();
    // Has to come before the buttons return: a popup closed within the first second would
    // otherwise have them switched off again after it is gone.
    StopRoutine(hudRoutine);
    if (IsMainScreen()) {
        GameEvents::DisableHudButtons(allHUDButtons, true);
    } else {
        GameEvents::DisableHudButtons({HudKeys::kBack}, true);
    }
    // Undoes the sorting change made by HideHudParts; it runs even if that routine was stopped
    // before it got there.
    GameEvents::ChangeHudSortingOrder(false);
}

} // namespace PTQ
