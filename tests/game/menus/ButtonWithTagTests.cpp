/*
 * Tests how the play button shows a level's difficulty tag and how a store row shows an item's
 * count and icon. The button comes from the real main screen layout and gets its texts from the
 * localization handler, so wording and looks are the shipped ones. Setup may be called repeatedly
 * on one button and must undo what the previous tag left. While enabled, the button also listens
 * for language changes, and that subscription has to stay single.
 */
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/core/GameEvents.h"
#include "game/core/ItemCountData.h"
#include "game/core/LevelTagData.h"
#include "game/core/DataAssetUtilities.h"
#include "game/localization/LocalizationCollection.h"
#include "game/localization/LocalizationHandler.h"
#include "game/menus/ButtonWithTag.h"
#include "game/menus/CountPanelItem.h"
#include "game/menus/MainScreenLayout.h"
#include "tests/game/core/TempSettingsStore.h"
#include "tests/game/ui/OverlayTestFixture.h"

namespace PTQ {
namespace {

using Tormelin::Localization::LanguageType;
using Tormelin::Localization::LocalizationCollection;
using Tormelin::Localization::LocalizationHandler;

// The main screen's play button as the game builds it, in English.
struct TaggedButtonTest : OverlayTestFixture {
    TempSettingsStore settings;
    std::shared_ptr<LocalizationCollection> tables = LocalizationCollection::Load(DataDir() / "localization");
    ButtonWithTag* button = nullptr;

    TaggedButtonTest() {
        engine::GameObject::Create("Localization").AddComponent<LocalizationHandler>(tables);
        // Comes after the handler is added, because the handler picks a language from the device
        // or the settings as it starts.
        tables->ChangeLanguage(LanguageType::English);
        engine::GameObject& page = MainScreenLayout::Page(MainScreenSettings{}).Instantiate(nullptr);
        button = page.FindDescendant("btn_play")->GetComponent<ButtonWithTag>();
    }

    // Varies only the id, since that alone decides the look and the text being tested.
    static LevelTagData Tag(std::string id) { return LevelTagData{"tag", std::move(id), {7}}; }
    bool Shows(const engine::Component* part) const { return part->gameObject().ActiveSelf(); }
};

struct TagCase {
    const char* name;
    std::optional<std::string> tagId;
    // Expected: the tag badge's look (none for a plain button) and its text.
    std::optional<bool> hardLook;
    const char* text;
};

// GoogleTest finds this overload by argument type and prints the row's name in a failure, not the
// raw bytes of the struct.
void PrintTo(const TagCase& row, std::ostream* out) { *out << row.name; }

struct TagRuleTest : TaggedButtonTest, ::testing::WithParamInterface<TagCase> {};

TEST_P(TagRuleTest, OnlyTheFirstTagIsHardAndEveryTagMovesTheLabelAndSparkles) {
    const TagCase& row = GetParam();
    // A tag first, so a plain setup has something to undo.
    button->Setup(nullptr);
    // Setup takes a pointer, so the tag is held in a named variable that outlives the call.
    const LevelTagData before = Tag("diff_tag_2");
    button->Setup(&before);
    const std::optional<LevelTagData> tag = row.tagId ? std::optional<LevelTagData>(Tag(*row.tagId)) : std::nullopt;
    button->Setup(tag ? &*tag : nullptr);

    // A row without an expected look stands for a plain button. Everything below then has to be
    // back in its plain state, although a tag was shown just before.
    const bool tagged = row.hardLook.has_value();
    EXPECT_EQ(Shows(button->imgTagBG), tagged);
    EXPECT_EQ(Shows(button->txtTag), tagged);
    EXPECT_EQ(button->btnBGObj->ActiveSelf(), !tagged);
    EXPECT_EQ(button->tagFX->IsPlaying(), tagged);
    EXPECT_FLOAT_EQ(button->labelRect->AnchoredPosition().y, tagged ? button->tagYPos : button->normalYPos);
    EXPECT_EQ(button->TagData().has_value(), tagged);
    if (tagged) {
        // hardLook is dereferenced only inside this branch, as it is empty for the plain row.
        EXPECT_EQ(button->imgTagBG->GetGradient(), *row.hardLook ? button->spriteHardTag : button->spriteSuperHardTag);
        EXPECT_EQ(button->txtTag->GetText(), row.text);
    }
}

// The match is exact: "diff_tag_1" is hard, while "DIFF_TAG_1" and the unknown "diff_tag_3" take
// the super hard look. Those two have no translation, so the badge shows the id itself.
INSTANTIATE_TEST_SUITE_P(Tags, TagRuleTest,
    ::testing::Values(TagCase{"Hard", "diff_tag_1", true, "Hard"},
                      TagCase{"SuperHard", "diff_tag_2", false, "Super hard"},
                      TagCase{"AnyOtherIdIsSuperHard", "diff_tag_3", false, "diff_tag_3"},
                      TagCase{"CaseCounts", "DIFF_TAG_1", false, "DIFF_TAG_1"},
                      TagCase{"None", std::nullopt, std::nullopt, ""}),
    [](const ::testing::TestParamInfo<TagCase>& info) { return std::string(info.param.name); });

// Guards the rule test above: if both gradients or both label positions were equal, its
// comparisons would pass whichever one was applied.
TEST_F(TaggedButtonTest, TheTwoLooksDiffer) {
    EXPECT_TRUE(button->spriteHardTag.Active());
    EXPECT_TRUE(button->spriteSuperHardTag.Active());
    EXPECT_NE(button->spriteHardTag, button->spriteSuperHardTag);
    EXPECT_NE(button->tagYPos, button->normalYPos);
}

TEST_F(TaggedButtonTest, ALanguageChangeRelocalizesAShownTagButNotADisabledOne) {
    const LevelTagData hard = Tag("diff_tag_1");
    button->Setup(&hard);
    LocalizationHandler::ChangeLanguage(LanguageType::Russian);
    EXPECT_EQ(button->txtTag->GetText(), "Сложно");

    // A disabled button no longer hears the change to Portuguese, so the Russian text stays.
    // Enabling it alone is not what refreshes it here; the Setup call after that is.
    button->gameObject().SetActive(false);
    LocalizationHandler::ChangeLanguage(LanguageType::Portuguese);
    EXPECT_EQ(button->txtTag->GetText(), "Сложно") << "a disabled button is left alone";
    button->gameObject().SetActive(true);
    button->Setup(&hard);
    EXPECT_EQ(button->txtTag->GetText(), "Difícil") << "its next setup brings it up to date";
}

TEST_F(TaggedButtonTest, ManyDisableEnableCyclesLeaveExactlyOneLanguageSubscription) {
    // The event may have other subscribers, so the test compares counts instead of expecting a
    // fixed number. Disabling the button must lower the count by exactly one.
    const std::size_t enabled = GameEvents::OnLanguageChanged.Count();
    button->SetEnabled(false);
    const std::size_t disabled = GameEvents::OnLanguageChanged.Count();
    EXPECT_EQ(disabled + 1, enabled);
    // Goes through both ways of disabling, the game object and the component. Subscribing twice or
    // failing to unsubscribe would add up over 20 rounds and show in the final count.
    for (int cycle = 0; cycle < 20; ++cycle) {
        button->gameObject().SetActive(false);
        button->gameObject().SetActive(true);
        button->SetEnabled(false);
        button->SetEnabled(true);
    }
    EXPECT_EQ(GameEvents::OnLanguageChanged.Count(), enabled);
}

// A store row, with the shipped icon table.
struct CountPanelItemTest : OverlayTestFixture {
    std::shared_ptr<const IconsData> icons;
    CountPanelItem* item = nullptr;

    CountPanelItemTest() {
        // The folder must be set first, because the icon table on the next line is loaded from it.
        DataAssetUtilities::SetResourcesFolder(DataDir() / "assets");
        icons = std::make_shared<IconsData>(DataAssetUtilities::CreateFromResources<IconsData>("IconsData"));
        item = CountPanelItem::MakeTemplate(icons).Instantiate(nullptr).GetComponent<CountPanelItem>();
    }
};

TEST_F(CountPanelItemTest, ShowsTheCountAndTheItemsIconOrTheDefaultOne) {
    // These two checks keep the comparisons below meaningful: without a default icon or a "hint"
    // entry, there would be nothing to tell apart.
    ASSERT_FALSE(icons->defaultIcon.empty()) << "the shipped table has a default icon";
    ASSERT_NE(icons->GetSpriteData("hint"), nullptr);
    item->SetupData(ItemCountData("hint", 3));
    EXPECT_EQ(item->txtCount->GetText(), "x3");
    EXPECT_EQ(item->icon->GetText(), icons->GetSpriteData("hint")->icon);
    EXPECT_NE(item->icon->GetText(), icons->defaultIcon);

    // "golden_ticket" has no icon of its own in the table. The same row is reused, so the hint
    // icon also has to be replaced.
    item->SetupData(ItemCountData("golden_ticket", 12));
    EXPECT_EQ(item->txtCount->GetText(), "x12");
    EXPECT_EQ(item->icon->GetText(), icons->defaultIcon);

    item->Enable(false);
    EXPECT_FALSE(item->gameObject().ActiveSelf());
    item->Enable(true);
    EXPECT_TRUE(item->gameObject().ActiveSelf());
}

} // namespace
} // namespace PTQ
