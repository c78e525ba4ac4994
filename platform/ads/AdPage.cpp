/*
 * Draws a placeholder full-screen ad and reports how it ends. Open builds the page and stores the
 * two callbacks, Start begins the countdown for a rewarded ad, and CountDown calls earned when it
 * runs out. Close removes the page and calls closed, whether or not the reward was earned.
 */
#include "platform/ads/AdPage.h"
#include "engine/core/GameObject.h"
#include "engine/core/WaitForSecondsRealtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "platform/common/SystemPage.h"

namespace platform {

namespace {

// A reference to the shared function, so the layout code below can call it by its short name.
constexpr auto& Label = SystemPage::Label;

constexpr engine::Color kPageColor{16, 16, 20, 255};
constexpr engine::Color kCreativeColor{38, 38, 46, 255};
constexpr engine::Color kMutedColor{150, 150, 160, 255};
constexpr engine::Color kTextColor{235, 235, 240, 255};
// close of the icon font.
constexpr const char* kCloseGlyph = "\xEE\x97\x8D";

} // namespace

AdPage& AdPage::Open(bool rewarded, const std::string& placement, bool personalised, std::function<void()> earned,
                     std::function<void()> closed) {
    engine::UIBuilder root = SystemPage::Root("AdPage");
    root.AddImage(kPageColor);
    AdPage& page = root.Object().AddComponent<AdPage>();
    // Start reads this flag and CountDown writes to txtReward, so both must be set before Start
    // runs.
    page.rewarded = rewarded;
    page.earned = std::move(earned);
    page.closed = std::move(closed);

    Label(root.Child("Tag").Anchor({0.0f, 1.0f}).Pivot({0.0f, 1.0f}).At({60.0f, -70.0f}).Size({500.0f, 70.0f}),
          "Advertisement", "caption", kMutedColor)
        .SetAlignment(engine::TextStyle::HorizontalAlign::Left, engine::TextStyle::VerticalAlign::Middle);

    engine::UIBuilder creative = root.Child("Creative");
    creative.Size({900.0f, 900.0f});
    creative.AddImage(kCreativeColor).SetCornerRadius(48.0f);
    Label(creative.Child("Title").Stretch({40.0f, 40.0f, 300.0f, 420.0f}), "Advertisement", "title", kTextColor);
    Label(creative.Child("Kind").Stretch({40.0f, 40.0f, 480.0f, 300.0f}), rewarded ? "Rewarded video" : "Interstitial",
          "body", kMutedColor);
    Label(creative.Child("Personalised").Stretch({40.0f, 40.0f, 620.0f, 180.0f}),
          personalised ? "Personalised ad" : "Non-personalised ad", "caption", kMutedColor);
    Label(root.Child("Placement").Anchor({0.5f, 0.0f}).Pivot({0.5f, 0.0f}).At({0.0f, 90.0f}).Size({1000.0f, 70.0f}),
          placement, "caption", kMutedColor);
    // txtReward stays null for an interstitial, which is why Start must not run CountDown for one.
    if (rewarded) {
        page.txtReward = &Label(root.Child("Reward").At({0.0f, -600.0f}).Size({1000.0f, 100.0f}), "", "subtitle",
                                kTextColor);
    }

    engine::UIBuilder close = root.Child("btn_close");
    close.Anchor({1.0f, 1.0f}).Size({120.0f, 120.0f}).At({-90.0f, -90.0f});
    engine::Image& disc = close.AddCircle(kCreativeColor);
    disc.SetOutline(4.0f, kMutedColor);
    page.btnClose = &close.Object().AddComponent<engine::Button>();
    Label(close.Child("Icon").Stretch(), kCloseGlyph, "icon", kTextColor);
    page.btnClose->onClick.AddListener(page.Token(), [&page] { page.Close(); });
    return page;
}

void AdPage::Start() {
    if (rewarded) {
        StartRoutine(CountDown());
    }
}

// On the real clock: a game that slows its own time down must not stretch the ad.
engine::Routine AdPage::CountDown() {
    // Shows 5, 4, 3, 2, 1 for one second each, so the reward comes after five seconds.
    for (int left = kRewardSeconds; left > 0; --left) {
        txtReward->SetText("Reward in " + std::to_string(left));
        co_await engine::WaitForSecondsRealtime(1.0f);
    }
    // Set before the callback, so code run by earned already sees RewardEarned as true.
    rewardEarned = true;
    txtReward->SetText("Reward earned");
    if (earned) {
        earned();
    }
}

void AdPage::Close() {
    // The stored callback doubles as the mark that the page is still open: a second Close finds it
    // empty and does nothing. Open therefore needs a non-empty one.
    if (!closed) {
        return;
    }
    // Moved to a local so the callback does not depend on the page, which is given up before it
    // runs. The member is then cleared explicitly, because a moved-from std::function need not be
    // empty.
    const std::function<void()> done = std::move(closed);
    closed = nullptr;
    engine::GameObject::Destroy(gameObject());
    done();
}

} // namespace platform
