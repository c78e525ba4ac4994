#pragma once
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Lifetime.h"
#include "engine/core/RoutineHandle.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/GameEvents.h"
#include "game/core/PackInfo.h"
#include "game/localization/LocalizationCollection.h"
#include "game/rewards/ChapterUnlockTransitionUI.h"
#include "game/sound/SoundType.h"
#include "tests/game/core/TempSettingsStore.h"
#include "tests/game/ui/UIInputFixture.h"

namespace PTQ {

// The transition built into a bare page as the level-complete page embeds it, with the shipped
// fonts, theme, texts and sounds, in English. What it asks of the HUD, the banner and the
// backgrounds is written down in order in `heard`.
struct ChapterUnlockTransitionFixture : UIInputFixture {
    TempSettingsStore store;
    std::shared_ptr<engine::FontLibrary> fonts;
    std::shared_ptr<Tormelin::Localization::LocalizationCollection> tables;
    std::shared_ptr<engine::SilentAudioBackend> audio;
    engine::Lifetime life;
    std::vector<std::string> heard;
    engine::UIBuilder page = engine::UIBuilder::Root("LevelComplete");
    ChapterUnlockTransitionUI* transition = nullptr;
    engine::Component* host = nullptr;
    std::deque<PackInfo> chapters;

    ChapterUnlockTransitionFixture();
    ~ChapterUnlockTransitionFixture() override;

    // A built-in chapter of the levels first..last (none when last < first).
    PackInfo& Chapter(const std::string& name, int first, int last);
    // Switches the transition on and runs it on the page, as the chapter end does.
    engine::RoutineHandle Start(PackInfo& finished, PackInfo& opened);
    // Runs frames until the caption reads the text; false if it does not within the time.
    bool RunUntilCaption(const std::string& text, double seconds);
    std::string Caption() const;
    int Played(SoundType type) const;
    bool ConfettiPlaying() const;

    engine::LifetimeToken Token() const { return life.Token(); }
    void OnHudButtons(const GameEvents::Keys& keys, bool shown);
};

} // namespace PTQ
