#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "engine/render/FontLibrary.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/GameController.h"
#include "game/localization/LocalizationCollection.h"
#include "game/menus/LevelItemUI.h"
#include "game/menus/PackItemUI.h"
#include "game/menus/UILevelsScreen.h"
#include "game/menus/UIPackScreen.h"
#include "tests/game/ui/ManagersFixture.h"

namespace PTQ {

// One authored chapter: its English and Russian names and the wheel letters of each level.
struct AuthoredChapter {
    std::string english;
    std::string russian;
    std::vector<std::string> levels;
};

// The chapter and level lists as the game scene makes them, with the shipped fonts, theme,
// texts and preview settings, over a catalogue of the test's own chapters (the tutorial
// chapter of one level first), "main" and "game" as plain pages, in English, online, tutorial
// done.
struct MenuListsFixture : ManagersFixture {
    std::filesystem::path folder;
    std::shared_ptr<engine::FontLibrary> fonts;
    std::shared_ptr<Tormelin::Localization::LocalizationCollection> tables;
    ScreenManager* screens = nullptr;
    GameController* controller = nullptr;
    std::vector<std::string> toasts;
    std::vector<std::string> titles;
    std::vector<std::string> backgrounds;
    std::vector<std::string> plainEvents;

    MenuListsFixture();
    ~MenuListsFixture() override;

    // lastCompleted: the game-wide number of the last completed level.
    void Build(const std::vector<AuthoredChapter>& chapters, int lastCompleted = 0);
    UIPackScreen& Chapters() const;
    UILevelsScreen& Levels() const;
    // Listed items, in list order.
    std::vector<PackItemUI*> ListedChapters() const;
    PackItemUI& ChapterItem(const std::string& packName) const;
    void Tap(engine::GameObject& item);
    // An analytics event as the hub carried it: the name, then each parameter as key=value.
    bool Logged(const std::string& line) const;

    void OnToast(const std::string& message) { toasts.push_back(message); }
    void OnTitle(const std::string& title) { titles.push_back(title); }
    void OnPlainEvent(const std::string& name) { plainEvents.push_back(name); }
    void OnBackground(const std::string& chapter, const std::string&) { backgrounds.push_back(chapter); }
    engine::LifetimeToken Token() const { return hub.Token(); }

private:
    void WriteCatalogue(const std::vector<AuthoredChapter>& chapters);
};

} // namespace PTQ
