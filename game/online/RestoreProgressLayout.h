#pragma once
#include <string>
#include "engine/core/Template.h"
#include "engine/ui/UIBuilder.h"

namespace PTQ {

class RestoreProgressItem;
class UIRestoreProgressScreen;

// Builds the page "restore_progress" in the 1080x1920 portrait design: a title banner and a
// line of explanation below the HUD, this device's card beside the cloud's, a warning that the
// other progress goes, and continue.
class RestoreProgressLayout {
public:
    static engine::Template Page();

private:
    static void Build(engine::GameObject& root);
    static void AddTexts(const engine::UIBuilder& page, UIRestoreProgressScreen& screen);
    static RestoreProgressItem& AddCard(const engine::UIBuilder& page, std::string name, float x, const char* glyph,
                                        std::string titleKey);
    static void AddStat(const engine::UIBuilder& card, std::string name, float top, const char* glyph,
                        engine::Color color, engine::Text*& number);
    static void AddContinue(const engine::UIBuilder& page, UIRestoreProgressScreen& screen);
};

} // namespace PTQ
