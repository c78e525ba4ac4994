/*
 * Builds the whole page in one pass: a header with the player and the count, a scrolling column
 * with one row for each achievement id, and a close button added last. The page component sits on
 * the root object and keeps the callback, so destroying that one object removes everything. The
 * rows show the list as it was at opening and are not refreshed. Close, reached through the button
 * or called directly, gives control back to the opener by running the callback.
 */
#include "platform/games/AchievementsPage.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ChildAlignment.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "platform/common/SystemPage.h"

namespace platform {

namespace {

constexpr auto& Label = SystemPage::Label;

constexpr engine::Color kPageColor{232, 234, 237, 255};
constexpr engine::Color kHeaderColor{1, 135, 95, 255};
constexpr engine::Color kRowColor{255, 255, 255, 255};
constexpr engine::Color kTextColor{32, 33, 36, 255};
constexpr engine::Color kOnHeaderColor{255, 255, 255, 255};
constexpr engine::Vec2 kRowSize{960.0f, 140.0f};
constexpr float kHeaderHeight = 420.0f;
// close and emoji_events of the icon font.
constexpr const char* kCloseGlyph = "\xEE\x97\x8D";
constexpr const char* kTrophyGlyph = "\xEE\xA8\xA3";

// 0 gives the sentence without a number, 1 gives "1 achievement unlocked" and 2 gives "2
// achievements unlocked".
std::string CountLine(std::size_t count) {
    if (count == 0) {
        return "No achievements unlocked yet";
    }
    return std::to_string(count) + (count == 1 ? " achievement unlocked" : " achievements unlocked");
}

void AddRow(const engine::UIBuilder& list, const std::string& achievementId) {
    const engine::UIBuilder row = list.Child("Achievement");
    row.Size(kRowSize);
    // The row's size is stated again as its preferred size, for the column that lays out the rows.
    auto& size = row.Object().AddComponent<engine::LayoutElement>();
    size.preferredWidth = kRowSize.x;
    size.preferredHeight = kRowSize.y;
    row.AddImage(kRowColor).SetCornerRadius(28.0f);
    Label(row.Child("Trophy").Anchor({0.0f, 0.5f}).Pivot({0.0f, 0.5f}).At({30.0f, 0.0f}).Size({90.0f, 90.0f}),
          kTrophyGlyph, "icon", kHeaderColor);
    // The text starts 150 from the left, clear of the icon, which spans 30 to 120. Label centres
    // its text, so the left alignment has to be set after it.
    Label(row.Child("Id").Stretch({150.0f, 30.0f, 0.0f, 0.0f}), achievementId, "body", kTextColor)
        .SetAlignment(engine::TextStyle::HorizontalAlign::Left, engine::TextStyle::VerticalAlign::Middle);
}

} // namespace

AchievementsPage& AchievementsPage::Open(const std::string& player, const std::vector<std::string>& unlocked,
                                         std::function<void()> closed) {
    engine::UIBuilder root = SystemPage::Root("AchievementsPage");
    root.AddImage(kPageColor);
    AchievementsPage& page = root.Object().AddComponent<AchievementsPage>();
    page.closed = std::move(closed);

    const engine::UIBuilder header = root.Child("Header");
    header.Anchor({0.0f, 1.0f}, {1.0f, 1.0f}).Pivot({0.5f, 1.0f}).At({0.0f, 0.0f});
    // The anchors span the page's width, so a width delta of 0 keeps the header as wide as the
    // page and only its height is fixed.
    header.Object().transform().SetSizeDelta({0.0f, kHeaderHeight});
    header.AddImage(kHeaderColor);
    // Measured down from the top, the title takes 110 to 220, the player 230 to 310 and the count
    // 310 to 380, all within the header's 420. A change to one of them has to keep the others
    // clear.
    Label(header.Child("Title").Anchor({0.0f, 1.0f}).Pivot({0.0f, 1.0f}).At({60.0f, -110.0f}).Size({800.0f, 110.0f}),
          "Achievements", "title", kOnHeaderColor)
        .SetAlignment(engine::TextStyle::HorizontalAlign::Left, engine::TextStyle::VerticalAlign::Middle);
    page.txtPlayer = &Label(
        header.Child("Player").Anchor({0.0f, 1.0f}).Pivot({0.0f, 1.0f}).At({60.0f, -230.0f}).Size({960.0f, 80.0f}),
        player, "subtitle", kOnHeaderColor);
    page.txtPlayer->SetAlignment(engine::TextStyle::HorizontalAlign::Left, engine::TextStyle::VerticalAlign::Middle);
    page.txtCount = &Label(
        header.Child("Count").Anchor({0.0f, 1.0f}).Pivot({0.0f, 1.0f}).At({60.0f, -310.0f}).Size({960.0f, 70.0f}),
        CountLine(unlocked.size()), "caption", kOnHeaderColor);
    page.txtCount->SetAlignment(engine::TextStyle::HorizontalAlign::Left, engine::TextStyle::VerticalAlign::Middle);

    const engine::UIBuilder scroll = root.Child("List");
    // The top inset equals the header's height, so the list begins where the header ends.
    scroll.Stretch({0.0f, 0.0f, kHeaderHeight, 0.0f});
    engine::ScrollRect& view = scroll.AddScroll(true);
    const engine::UIBuilder list(view.Content()->gameObject());
    list.AddColumn(24.0f, {60.0f, 60.0f, 40.0f, 40.0f}).childAlignment = engine::ChildAlignment::UpperCenter;
    for (const std::string& achievementId : unlocked) {
        AddRow(list, achievementId);
    }

    const engine::UIBuilder close = root.Child("btn_close");
    close.Anchor({1.0f, 1.0f}).Size({120.0f, 120.0f}).At({-90.0f, -90.0f});
    close.AddCircle(kHeaderColor);
    page.btnClose = &close.Object().AddComponent<engine::Button>();
    Label(close.Child("Icon").Stretch(), kCloseGlyph, "icon", kOnHeaderColor);
    // The listener captures the page by reference, so it is tied to the page's own token and must
    // not outlive it.
    page.btnClose->onClick.AddListener(page.Token(), [&page] { page.Close(); });
    return page;
}

// The callback doubles as the mark of an open page: once it is empty, Close does nothing. Open
// therefore needs a callback that is not empty.
void AchievementsPage::Close() {
    if (!closed) {
        return;
    }
    // The callback moves to a local and the member is cleared before it runs, so a second Close
    // from inside it returns at once. The explicit nullptr is needed because a moved-from function
    // is not guaranteed to be empty.
    const std::function<void()> done = std::move(closed);
    closed = nullptr;
    engine::GameObject::Destroy(gameObject());
    done();
}

} // namespace platform
