#pragma once
#include "engine/core/Template.h"
#include "engine/ui/UIBuilder.h"
#include "game/ui/PopupTuning.h"

namespace PTQ {

class UISettingsScreen;

// Builds the page "settings" in the 1080x1920 portrait design, below the HUD: a card with the
// music and sound switches, the sign-in button over the player's id, the entries for language,
// how to play, support, purchase restore and account deletion, and the two legal links at the
// foot; developer builds add the button to the cheat console. Also the question "signOutPopup" that signing out asks first.
class SettingsScreenLayout {
public:
    static engine::Template Page();
    // Its confirm button closes it as answered and its cancel and close buttons as cancelled;
    // the settings page hears which through the close callback it opens it with.
    static engine::Template SignOutPopup(const PopupTuning& tuning = {});

private:
    static void Build(engine::GameObject& root);
    static void AddSwitches(const engine::UIBuilder& card, UISettingsScreen& screen);
    static void AddSignIn(const engine::UIBuilder& card, UISettingsScreen& screen);
    static void AddEntries(const engine::UIBuilder& card, UISettingsScreen& screen);
    static void AddLinks(const engine::UIBuilder& page, UISettingsScreen& screen);
#ifdef GLYPHSTEAD_DEVTOOLS
    static void AddCheatButton(const engine::UIBuilder& page, UISettingsScreen& screen);
#endif
};

} // namespace PTQ
