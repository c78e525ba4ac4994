/*
 * Sets up an app with fonts, theme, language, silent sound and a blank page, builds the chapter
 * unlock transition on it and offers helpers to run and observe it. Banner, background and button
 * calls are written to one list, heard, in the order they arrive, so a test can check the sequence
 * across services. Several of these services are global, so the destructor takes back what the
 * constructor installed.
 */
#include "tests/game/rewards/ChapterUnlockTransitionFixture.h"
#include <cstdlib>
#include "engine/anim/TweenRunner.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/core/LevelData.h"
#include "game/localization/LocalizationHandler.h"
#include "game/rewards/ChapterUnlockTransitionLayout.h"
#include "game/sound/SoundCatalogue.h"
#include "game/sound/SoundHandler.h"
#include "game/ui/BackgroundService.h"
#include "game/ui/BannerService.h"
#include "tests/TestDataDir.h"

namespace PTQ {

namespace {

// Runs the page's routines; the page itself is not under test.
class PageHost : public engine::Component {};

} // namespace

ChapterUnlockTransitionFixture::ChapterUnlockTransitionFixture()
    : fonts(std::make_shared<engine::FontLibrary>(DataDir() / "fonts")),
      tables(Tormelin::Localization::LocalizationCollection::Load(DataDir() / "localization")),
      audio(std::make_shared<engine::SilentAudioBackend>(DataDir() / "sounds")) {
    engine::TweenRunner::Install(app);
    // Fonts and theme must be in place before the page is built, since the gradient below is read
    // from the active theme.
    engine::Text::UseFonts(fonts);
    if (auto theme = engine::Theme::Load(DataDir() / "config/theme.json")) {
        engine::Theme::SetActive(std::move(*theme));
    }
    engine::GameObject::Create("Localization").AddComponent<Tormelin::Localization::LocalizationHandler>(tables);
    tables->ChangeLanguage(Tormelin::Localization::LanguageType::English);
    if (const std::optional<SoundCatalogue> sounds = SoundCatalogue::Load(DataDir() / "config/sounds.json")) {
        // Created only if the catalogue loads; otherwise the fixture runs without a sound handler.
        engine::GameObject::Create("Sound").AddComponent<SoundHandler>(audio, *sounds);
    }

    GameEvents::OnDisableHudButtons.Add(this, &ChapterUnlockTransitionFixture::OnHudButtons);
    // The first callback always answers true; the second records each banner change in the shared
    // list.
    BannerService::Install(Token(), {[] { return true; },
                                     [this](bool shown) { heard.push_back(shown ? "banner on" : "banner off"); }});
    BackgroundService::Install(Token(), {[this](const std::string& chapterKey, const std::string& backgroundTemplate) {
                                             heard.push_back("ChangeBG " + chapterKey + " " + backgroundTemplate);
                                         },
                                         [this](bool moveUp) {
                                             heard.push_back(moveUp ? "CameraPan up" : "CameraPan back");
                                         }});

    page.Stretch();
    page.AddCanvas("Default", 0, true);
    page.AddImage(engine::Color::White()).SetGradient(engine::Theme::Active().GradientOf("background"));
    host = &page.Object().AddComponent<PageHost>();
    transition = &ChapterUnlockTransitionLayout::Build(page);
}

ChapterUnlockTransitionFixture::~ChapterUnlockTransitionFixture() {
    // Ends the fixture's lifetime first, so its tokens are dead before the global events and
    // services are taken down.
    life.End();
    GameEvents::Clear();
    // Done here, while the app member still exists; members are destroyed only after this body.
    app.RemoveService(engine::TweenRunner::Instance());
    engine::Text::UseFonts(nullptr);
}

// Adds a chapter with one level per number from first to last, both included: 4 and 6 give three
// levels, and a last below first gives none. Each level is built from an empty JSON object and
// carries only its number.
PackInfo& ChapterUnlockTransitionFixture::Chapter(const std::string& name, int first, int last) {
    PackInfo& chapter = chapters.emplace_back();
    chapter.packName = name;
    chapter.displayName = name;
    chapter.bgPrefab = chapter.BackgroundName();
    chapter.thumbnailTexture = chapter.ThumbnailName();
    std::vector<LevelData> levels;
    for (int number = first; number <= last; ++number) {
        levels.emplace_back("{}");
        levels.back().SetGameLevelNumber(number);
    }
    chapter.SetLevelDatas(std::move(levels));
    // The new chapter is already counted, so numbering starts at 1.
    chapter.SetPackNumber(static_cast<int>(chapters.size()));
    return chapter;
}

engine::RoutineHandle ChapterUnlockTransitionFixture::Start(PackInfo& finished, PackInfo& opened) {
    transition->gameObject().SetActive(true);
    // The routine is started on the page's host, not on the transition, which is only switched on
    // beforehand.
    return host->StartRoutine(transition->StartUnlocking(finished, opened));
}

bool ChapterUnlockTransitionFixture::RunUntilCaption(const std::string& text, double seconds) {
    // Needs an exact match, and returns false if the caption has not appeared within the given
    // seconds.
    return app.RunUntil([&] { return Caption() == text; }, seconds);
}

std::string ChapterUnlockTransitionFixture::Caption() const {
    return transition->txtUnlocked->GetText();
}

int ChapterUnlockTransitionFixture::Played(SoundType type) const {
    // Looks only at the clip at index 0 of the type.
    return audio->PlayCount(SoundHandler::GetClip(type, 0).value_or(""));
}

bool ChapterUnlockTransitionFixture::ConfettiPlaying() const {
    for (const engine::ParticleSystem* confetti : transition->confettiFX) {
        if (!confetti->IsPlaying()) {
            return false;
        }
    }
    // Without this, an empty list would count as playing, as the loop finds nothing to object to.
    return !transition->confettiFX.empty();
}

void ChapterUnlockTransitionFixture::OnHudButtons(const GameEvents::Keys& keys, bool shown) {
    for (const std::string& key : keys) {
        // Adds one entry per key, in the order given: hiding two keys leaves two "hide" entries.
        heard.push_back((shown ? "show " : "hide ") + key);
    }
}

} // namespace PTQ
