/*
 * Builds the store's object trees in code: the page, its cards and the not-enough-coins popup.
 * Each template holds a lambda that fills a root object, adds the component that drives it, and
 * stores in that component pointers to the labels, buttons and panels it makes. The lambdas copy
 * StoreCardLooks, so a template does not depend on the caller's object. The cards share CardFrame,
 * AddBuyButton and AddLabels, and the popup instantiates the same card templates at a smaller
 * width.
 */
#include "game/menus/StoreLayout.h"
#include <string>
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/localization/LocalizedTextScript.h"
#include "game/menus/CountPanelItem.h"
#include "game/menus/InsufficientCoinsPopup.h"
#include "game/menus/StoreBuyButtonScript.h"
#include "game/menus/UICoinStoreItem.h"
#include "game/menus/UIPackStoreItem.h"
#include "game/menus/UIRemoveAdsStoreItem.h"
#include "game/menus/UIRewardedStoreItem.h"
#include "game/menus/UIStoreScreen.h"
#include "game/monetization/InsufficientRewardAdButton.h"
#include "game/ui/LayoutText.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupLayout.h"

namespace PTQ {

namespace {

using HAlign = engine::TextStyle::HorizontalAlign;
using VAlign = engine::TextStyle::VerticalAlign;
using Tormelin::Localization::FontMaterialType;
using Tormelin::Localization::FontType;
using Tormelin::Localization::LocalizedTextScript;

constexpr const char* kAdsOffIcon = "\ue14b";
constexpr const char* kCheckIcon = "\ue86c";
constexpr const char* kStoreIcon = "\ue8cc";
constexpr const char* kCoinIcon = "\ue263";

// At a page width of 1080 this leaves 70 on each side, and it fits in the 980 that the scrolled
// list keeps after its insets of 50.
constexpr float kCardWidth = 940.0f;
constexpr float kCardHeight = 260.0f;
// Taller than the other cards, because a pack also carries a title row and a column of powerups.
constexpr float kPackHeight = 360.0f;
// Negative because it counts down from the top edge. The scrolled list negates it into an inset of
// 300, so both list areas begin at the same height.
constexpr float kListTop = -300.0f;
// Room for the tags that stand above each card's top edge.
constexpr float kListSpacing = 44.0f;
// Leaves 60 on each side of the popup's 900 wide panel.
constexpr float kPopupCardWidth = 780.0f;
constexpr engine::Vec2 kMoreOffersSize{620.0f, 140.0f};

// Callers pass the same key that they gave the label as its text, so the two are changed together.
void Localize(engine::Text& text, std::string key) {
    text.gameObject().AddComponent<LocalizedTextScript>(std::move(key), FontType::Bold, FontMaterialType::Normal);
}

// Best fit lets a long text shrink to half its style's size and no further: a style of 40 goes
// down to 20 and does not grow past 40. A caller that wants another alignment sets it afterwards,
// as the pack title does.
engine::Text& Centred(const engine::UIBuilder& at, std::string text, std::string_view style) {
    engine::Text& label = at.AddLabel(std::move(text), style);
    label.SetAlignment(HAlign::Center, VAlign::Middle);
    label.SetBestFit(true, label.FontSize() * 0.5f, label.FontSize());
    return label;
}

} // namespace

// --- Cards ---

engine::UIBuilder StoreLayout::CardFrame(engine::GameObject& root, float height) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder card(root);
    card.Size({kCardWidth, height});
    // The lists are columns that size their cards by what the cards ask for.
    engine::LayoutElement& size = root.AddComponent<engine::LayoutElement>();
    // The popup looks this element up on the root to narrow a card, so a new card type needs it
    // there too.
    size.preferredWidth = kCardWidth;
    size.preferredHeight = height;
    // The visible parts go under this stretched child, so they follow the root when its width
    // changes. Parts anchored to the left or right edge then keep their distance from that edge.
    const engine::UIBuilder content = card.Child("Content");
    content.Stretch();
    content.AddPanel("panel", "large").SetOutline(5.0f, theme.Palette("outline"));
    return content;
}

// Fills the card's btnBuy, txtPrice, txtStrikedPrice and buyButtonScript, so the card component
// must exist before this is called. The button's text is found by the child name "Label"; without
// such a child txtPrice and priceTransform are null, and RefreshPricePos returns at once.
void StoreLayout::AddBuyButton(const engine::UIBuilder& content, UIBaseStoreItem& card, float width) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder holder = content.Child("btn_buy");
    holder.Anchor({1.0f, 0.5f}).Pivot({1.0f, 0.5f}).At({-36.0f, 0.0f}).Size({width, 130.0f});
    engine::Button& buy = holder.AddButton("", "primaryButton");
    card.btnBuy = &buy;
    engine::GameObject* label = holder.Object().FindChild("Label");
    card.txtPrice = label != nullptr ? label->GetComponent<engine::Text>() : nullptr;
    if (card.txtPrice != nullptr) {
        card.txtPrice->SetColor(theme.Palette("textOnPrimary"));
        card.txtPrice->SetBestFit(true, 28.0f, card.txtPrice->FontSize());
    }
    const engine::UIBuilder struck = content.Child("StrikedPrice");
    // The pivot is the middle, so x is the centre of the button below: for a width of 300 that is
    // -36 - 150 = -186 from the card's right edge. At a height of 50 around y 92 it spans 67 to
    // 117, just above the button's top at 65.
    struck.Anchor({1.0f, 0.5f}).Pivot({0.5f, 0.5f}).At({-36.0f - width * 0.5f, 92.0f}).Size({width, 50.0f});
    const engine::UIBuilder struckText = struck.Child("Text");
    struckText.Stretch();
    card.txtStrikedPrice = &Centred(struckText, "", "caption");
    card.txtStrikedPrice->SetColor(theme.Palette("textMuted"));
    struck.Child("Line").At({0.0f, 0.0f}).Size({width * 0.6f, 4.0f}).AddImage(theme.Palette("danger"));
    StoreBuyButtonScript& script = holder.Object().AddComponent<StoreBuyButtonScript>();
    script.priceTransform = label != nullptr ? &label->transform() : nullptr;
    // The script tests this holder, which contains both the text and the line through it. Hiding
    // the text alone would still count as a struck price being shown.
    script.mrpTransform = &struck.Object();
    card.buyButtonScript = &script;
}

// Adds two pills on the card's top edge and a small line of text at its foot. The pills' pivot is
// at half their height, so 30 of their 60 units stand above the card, which fits in the spacing of
// 44 between cards.
void StoreLayout::AddLabels(const engine::UIBuilder& content, UIBaseStoreItem& card) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder tag = content.Child("Tag");
    tag.Anchor({0.0f, 1.0f}).Pivot({0.0f, 0.5f}).At({32.0f, 0.0f}).Size({260.0f, 60.0f});
    tag.AddPanel("coin", "pill");
    card.txtTagLabel = &Centred(tag.Child("Text").Stretch({16.0f, 16.0f, 0.0f, 0.0f}), "", "caption");
    card.txtTagLabel->SetColor(theme.Palette("textDark"));
    // The tag ends at 32 + 260 = 292, so a start at 308 leaves 16 between the two pills.
    const engine::UIBuilder offer = content.Child("Offer");
    // Beside the tag, clear of the struck price above the buy button.
    offer.Anchor({0.0f, 1.0f}).Pivot({0.0f, 0.5f}).At({308.0f, 0.0f}).Size({200.0f, 60.0f});
    offer.AddPanel("giftBoxRed", "pill");
    card.txtOfferPercentageLabel = &Centred(offer.Child("Text").Stretch({12.0f, 12.0f, 0.0f, 0.0f}), "", "caption");
    card.txtOfferPercentageLabel->SetColor(theme.Palette("textOnPrimary"));
    // Stays active while empty: unlike the pills it has no panel that would show behind a missing
    // text.
    const engine::UIBuilder meta = content.Child("Meta");
    meta.Anchor({0.5f, 0.0f}).Pivot({0.5f, 0.0f}).At({0.0f, 14.0f}).Size({600.0f, 40.0f});
    card.txtMeta = &Centred(meta, "", "caption");
    card.txtMeta->SetColor(theme.Palette("textMuted"));
    // Shown once the card's offer has a tag or a discount.
    tag.Object().SetActive(false);
    offer.Object().SetActive(false);
}

// The string "coin" is the template's name, the card's itemType, the page's key in itemPrefabs and
// one of the types StoreOffers accepts. These have to change together, and the same goes for the
// other card types.
engine::Template StoreLayout::CoinCard(const StoreCardLooks& looks) {
    return engine::Template("coin", [looks](engine::GameObject& root) {
        const engine::Theme& theme = engine::Theme::Active();
        // The component comes first because the builder steps below store their pointers in it.
        UICoinStoreItem& card = root.AddComponent<UICoinStoreItem>();
        card.itemType = "coin";
        card.coinIconData = looks.coinIcons;
        const engine::UIBuilder content = CardFrame(root, kCardHeight);
        const engine::UIBuilder icon = content.Child("CoinIcon");
        icon.Anchor({0.0f, 0.5f}).At({130.0f, 0.0f}).Size({170.0f, 170.0f});
        card.coinImg = &LayoutText::Icon(icon, kCoinIcon, 150.0f, theme.Palette("coin"));
        const engine::UIBuilder coins = content.Child("Coins");
        coins.Anchor({0.0f, 0.5f}).Pivot({0.0f, 0.5f}).At({240.0f, 0.0f}).Size({300.0f, 120.0f});
        card.txtCoin = &coins.AddLabel("", "title");
        card.txtCoin->SetAlignment(HAlign::Left, VAlign::Middle);
        card.txtCoin->SetColor(theme.Palette("text"));
        AddBuyButton(content, card, 300.0f);
        AddLabels(content, card);
    });
}

// Shows the coins smaller than the coin card does, with the amount under the icon, to make room
// for the title and the powerups beside them.
engine::Template StoreLayout::PackCard(const StoreCardLooks& looks) {
    return engine::Template("pack", [looks](engine::GameObject& root) {
        const engine::Theme& theme = engine::Theme::Active();
        UIPackStoreItem& card = root.AddComponent<UIPackStoreItem>();
        card.itemType = "pack";
        card.coinIconData = looks.coinIcons;
        const engine::UIBuilder content = CardFrame(root, kPackHeight);
        const engine::UIBuilder title = content.Child("Title");
        // Starts 40 below the top edge, clear of the pills, whose lower halves reach 30 into the
        // card.
        title.Anchor({0.0f, 1.0f}).Pivot({0.0f, 1.0f}).At({48.0f, -40.0f}).Size({540.0f, 70.0f});
        card.txtPackTitle = &Centred(title, "", "subtitle");
        // Replaces the centring that Centred set and keeps its best fit.
        card.txtPackTitle->SetAlignment(HAlign::Left, VAlign::Middle);
        card.txtPackTitle->SetColor(theme.Palette("primary"));
        const engine::UIBuilder icon = content.Child("CoinIcon");
        icon.Anchor({0.0f, 0.5f}).At({110.0f, 10.0f}).Size({110.0f, 110.0f});
        card.coinImg = &LayoutText::Icon(icon, kCoinIcon, 100.0f, theme.Palette("coin"));
        const engine::UIBuilder coins = content.Child("Coins");
        // Shares the icon's x of 110, so the amount stands under it. Measured from the card's
        // middle it spans -125 to -65, just above the foot text, whose top is at -180 + 14 + 40 =
        // -126.
        coins.Anchor({0.0f, 0.5f}).Pivot({0.5f, 0.5f}).At({110.0f, -95.0f}).Size({200.0f, 60.0f});
        card.txtCoin = &Centred(coins, "", "subtitle");
        card.txtCoin->SetColor(theme.Palette("text"));
        const engine::UIBuilder powerups = content.Child("Powerups");
        // Reaches from 50 above the card's middle to 130 below it. The title's lower edge is at
        // 180 - 40 - 70 = 70, which leaves 20 between them.
        powerups.Anchor({0.0f, 0.5f}).Pivot({0.0f, 0.5f}).At({220.0f, -40.0f}).Size({360.0f, 180.0f});
        powerups.AddColumn(4.0f);
        // No rows are made here, since their number depends on the offer. The card gets the column
        // to put them in and a row template that carries the powerup icons.
        card.powerupParent = &powerups.Object();
        card.powerupRow = CountPanelItem::MakeTemplate(looks.powerupIcons);
        // The button spans 624 to 904 on the 940 wide card, clear of the powerups, which end at
        // 580, and of the title, which ends at 588.
        AddBuyButton(content, card, 280.0f);
        AddLabels(content, card);
    });
}

engine::Template StoreLayout::RemoveAdsCard() {
    return engine::Template("removeAds", [](engine::GameObject& root) {
        const engine::Theme& theme = engine::Theme::Active();
        UIRemoveAdsStoreItem& card = root.AddComponent<UIRemoveAdsStoreItem>();
        card.itemType = "removeAds";
        const engine::UIBuilder content = CardFrame(root, kCardHeight);
        // CardFrame puts the panel on the content object itself, so the background image is looked
        // up there. The card also gets one gradient for each state, bought and not bought.
        card.imgBG = content.Object().GetComponent<engine::Image>();
        card.notPurchasedSprite = theme.GradientOf("panel");
        card.purchasedSprite = theme.GradientOf("claimedTile");
        const engine::UIBuilder icon = content.Child("Icon");
        icon.Anchor({0.0f, 0.5f}).At({130.0f, 0.0f}).Size({160.0f, 160.0f});
        LayoutText::Icon(icon, kAdsOffIcon, 140.0f, theme.Palette("danger"));
        const engine::UIBuilder title = content.Child("Title");
        title.Anchor({0.0f, 0.5f}).Pivot({0.0f, 0.5f}).At({230.0f, 0.0f}).Size({360.0f, 120.0f});
        engine::Text& label = title.AddLabel("txt_store_remove_ads", "subtitle");
        label.SetAlignment(HAlign::Left, VAlign::Middle);
        label.SetWrap(true);
        label.SetColor(theme.Palette("text"));
        Localize(label, "txt_store_remove_ads");
        AddBuyButton(content, card, 300.0f);
        const engine::UIBuilder purchased = content.Child("Purchased");
        // Has the anchor, position and size of the buy button made above, so the two would cover
        // each other if both were shown. This one therefore starts hidden, and the card reaches it
        // through purchasedObject.
        purchased.Anchor({1.0f, 0.5f}).Pivot({1.0f, 0.5f}).At({-36.0f, 0.0f}).Size({300.0f, 130.0f});
        LayoutText::Icon(purchased.Child("Icon").Anchor({0.0f, 0.5f}).At({40.0f, 0.0f}).Size({80.0f, 80.0f}), kCheckIcon, 72.0f,
                         theme.Palette("success"));
        engine::Text& done = Centred(purchased.Child("Text").Stretch({80.0f, 0.0f, 0.0f, 0.0f}), "txt_store_purchased", "subtitle");
        done.SetColor(theme.Palette("success"));
        Localize(done, "txt_store_purchased");
        card.purchasedObject = &purchased.Object();
        purchased.Object().SetActive(false);
        AddLabels(content, card);
    });
}

// Does not call AddBuyButton, so the price text, the struck price and buyButtonScript are not set
// here; the watch button stands in the buy button's place.
engine::Template StoreLayout::RewardedCard() {
    return engine::Template("reward", [](engine::GameObject& root) {
        const engine::Theme& theme = engine::Theme::Active();
        UIRewardedStoreItem& card = root.AddComponent<UIRewardedStoreItem>();
        card.itemType = "reward";
        const engine::UIBuilder content = CardFrame(root, kCardHeight);
        const engine::UIBuilder icon = content.Child("CoinIcon");
        icon.Anchor({0.0f, 0.5f}).At({130.0f, 0.0f}).Size({170.0f, 170.0f});
        LayoutText::Icon(icon, kCoinIcon, 150.0f, theme.Palette("coin"));
        const engine::UIBuilder coins = content.Child("Coins");
        coins.Anchor({0.0f, 0.5f}).Pivot({0.0f, 0.5f}).At({240.0f, 0.0f}).Size({260.0f, 120.0f});
        card.txtCoins = &coins.AddLabel("", "title");
        card.txtCoins->SetAlignment(HAlign::Left, VAlign::Middle);
        card.txtCoins->SetColor(theme.Palette("text"));
        const engine::UIBuilder watch = content.Child("btn_watch");
        watch.Anchor({1.0f, 0.5f}).Pivot({1.0f, 0.5f}).At({-36.0f, 0.0f}).Size({320.0f, 130.0f});
        card.btnWatch = &InsufficientRewardAdButton::Build(watch, "txt_store_free");
        if (engine::GameObject* label = watch.Object().FindChild("Label")) {
            Localize(*label->GetComponent<engine::Text>(), "txt_store_free");
        }
        // The card's own tap sets the watch button's actions first.
        if (engine::Button* button = watch.Object().GetComponent<engine::Button>()) {
            // Both btnBuy and btnWatch lead to this one button, so what the base card does with
            // btnBuy applies to the watch button too.
            card.btnBuy = button;
            // Has to follow Build: it clears any listener attached there, which would otherwise
            // run on a tap beside the card's own.
            button->onClick.RemoveAllListeners();
        }
        AddLabels(content, card);
    });
}

// --- The page ---

engine::Template StoreLayout::Page(StoreCardLooks looks) {
    // Two views share the page: the recommended list, active from the start, and the scrolled list
    // of all offers, which starts inactive. The screen component holds both panels and their item
    // parents, and the buttons built here call OnShowAllOffers and CloseAllOffers on it to change
    // between them.
    return engine::Template("store", [looks](engine::GameObject& root) {
        const engine::Theme& theme = engine::Theme::Active();
        const engine::UIBuilder page(root);
        page.Stretch();
        page.AddCanvas("Default", 0, true);
        const engine::UIBuilder dark = page.Child("Dark");
        dark.Stretch();
        // The shade covers the whole page, so as a raycast target it could take touches meant for
        // what lies behind it.
        dark.AddImage(theme.Palette("overlay")).SetRaycastTarget(false);

        UIStoreScreen& screen = root.AddComponent<UIStoreScreen>();
        screen.id = "store";
        screen.adjustForBannerAd = true;
        screen.darkCG = &dark.AddGroup();
        // Starts fully transparent; the screen gets the group through which the shade can be faded
        // in.
        screen.darkCG->SetAlpha(0.0f);
        screen.itemPrefabs.Set("coin", CoinCard(looks));
        screen.itemPrefabs.Set("pack", PackCard(looks));
        screen.itemPrefabs.Set("removeAds", RemoveAdsCard());
        screen.itemPrefabs.Set("reward", RewardedCard());

        // Both views fill the page, so that each show may put them back at their origin.
        const engine::UIBuilder selected = page.Child("SelectedOffers");
        selected.Stretch();
        screen.selectedOffersPanel = &selected.Object();
        const engine::UIBuilder selectedList = selected.Child("List");
        selectedList.Anchor({0.5f, 1.0f}).Pivot({0.5f, 1.0f}).At({0.0f, kListTop}).Size({kCardWidth, 1500.0f});
        engine::VerticalLayoutGroup& selectedColumn = selectedList.AddColumn(kListSpacing);
        selectedColumn.childAlignment = engine::ChildAlignment::UpperCenter;
        // The all-offers button joins this list narrower than the cards.
        selectedColumn.childForceExpandWidth = false;
        screen.selectedItemsParent = &selectedList.Object();

        // Made under the page and given no position, because the list's column places it once it
        // joins. The layout element tells that column its size.
        const engine::UIBuilder more = page.Child("btn_more_offers");
        more.Size(kMoreOffersSize);
        engine::LayoutElement& moreSize = more.Object().AddComponent<engine::LayoutElement>();
        moreSize.preferredWidth = kMoreOffersSize.x;
        moreSize.preferredHeight = kMoreOffersSize.y;
        engine::Button& moreButton = more.AddButton("txt_store_more_offers", "secondaryButton");
        if (engine::GameObject* label = more.Object().FindChild("Label")) {
            Localize(*label->GetComponent<engine::Text>(), "txt_store_more_offers");
        }
        // The lambda keeps a reference, so the listener must not run after the screen is gone; the
        // token registered with it comes from the same screen.
        moreButton.onClick.AddListener(screen.Token(), [&screen] { screen.OnShowAllOffers(true); });
        screen.moreOffersBtn = &more.Object();

        const engine::UIBuilder all = page.Child("AllOffers");
        all.Stretch();
        screen.allOffersPanel = &all.Object();
        const engine::UIBuilder scroll = all.Child("Scroll");
        // Insets are left, right, top and bottom. The button at the foot reaches up to 60 + 140 =
        // 200, so a bottom inset of 230 leaves 30 between it and the list.
        scroll.Stretch({50.0f, 50.0f, -kListTop, 230.0f});
        screen.allOffersScroll = &scroll.AddScroll(true);
        engine::GameObject* allContent = &screen.allOffersScroll->Content()->gameObject();
        // The padding of 40 above the first card leaves room for its pills, which stand 30 above
        // the card's edge.
        engine::UIBuilder(*allContent).AddColumn(kListSpacing, {0.0f, 0.0f, 40.0f, 40.0f}).childAlignment =
            engine::ChildAlignment::UpperCenter;
        screen.allItemsParent = allContent;
        const engine::UIBuilder close = all.Child("btn_close_all");
        close.Anchor({0.5f, 0.0f}).Pivot({0.5f, 0.0f}).At({0.0f, 60.0f}).Size({520.0f, 140.0f});
        engine::Button& closeButton = close.AddButton("txt_store_recommended", "secondaryButton");
        if (engine::GameObject* label = close.Object().FindChild("Label")) {
            Localize(*label->GetComponent<engine::Text>(), "txt_store_recommended");
        }
        closeButton.onClick.AddListener(screen.Token(), [&screen] { screen.CloseAllOffers(); });
        all.Object().SetActive(false);
    });
}

// --- The not-enough-coins popup ---

engine::Template StoreLayout::NotEnoughCoinsPopup(StoreCardLooks looks, const PopupTuning& tuning) {
    return engine::Template(std::string(PopupIDs::notEnoughPopup), [looks, tuning](engine::GameObject& root) {
        InsufficientCoinsPopup& popup = root.AddComponent<InsufficientCoinsPopup>();
        const engine::UIBuilder panel = PopupLayout::Frame(root, popup, {900.0f, 1500.0f});
        tuning.ApplyTo(popup);
        // Set after ApplyTo, so this value holds whatever the tuning writes to the popup.
        popup.canAndroidBackClosePopup = true;
        popup.content = &panel.Object().transform();
        PopupLayout::Badge(panel, kStoreIcon);
        PopupLayout::Title(panel, "txt_not_enough_coins_title");
        PopupLayout::CloseButton(panel).onClick.AddListener(popup.Token(), [&popup] { popup.Hide(true); });
        const engine::UIBuilder list = panel.Child("Offers");
        // Starts 290 below the panel's top and is 1180 high, which leaves 1500 - 290 - 1180 = 30
        // at the foot.
        list.Anchor({0.5f, 1.0f}).Pivot({0.5f, 1.0f}).At({0.0f, -290.0f}).Size({kPopupCardWidth, 1180.0f});
        engine::VerticalLayoutGroup& column = list.AddColumn(40.0f);
        column.childAlignment = engine::ChildAlignment::UpperCenter;
        column.childForceExpandWidth = false;
        // The store's cards, narrowed to the panel; their parts hold to the card's edges.
        const auto narrow = [&](const engine::Template& card) -> UIBaseStoreItem* {
            engine::GameObject& made = card.Instantiate(&list.Object());
            // Only the width changes; the height stays at the one CardFrame asked for.
            made.GetComponent<engine::LayoutElement>()->preferredWidth = kPopupCardWidth;
            // The panel slides in as a whole; its cards do not slide on their own.
            UIBaseStoreItem* item = made.GetComponent<UIBaseStoreItem>();
            item->shouldAnimate = false;
            return item;
        };
        // The cards are made once, up front, and the column stacks them in this order: the coin
        // offers, the rewarded card, then the default coin card. storeItems therefore holds
        // kMaxOffers cards, and showing more offers means raising that constant.
        for (std::size_t i = 0; i < InsufficientCoinsPopup::kMaxOffers; ++i) {
            popup.storeItems.push_back(narrow(CoinCard(looks)));
        }
        // narrow returns the base type. The cast holds because RewardedCard adds a
        // UIRewardedStoreItem, so the two must change together.
        popup.rewardedItem = static_cast<UIRewardedStoreItem*>(narrow(RewardedCard()));
        popup.defaultCoinItem = narrow(CoinCard(looks));
        // The only card that this function itself switches off.
        popup.defaultCoinItem->gameObject().SetActive(false);
    });
}

} // namespace PTQ
