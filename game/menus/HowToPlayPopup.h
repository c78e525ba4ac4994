#pragma once
#include <cstddef>
#include <string_view>
#include <vector>
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupTuning.h"

namespace engine {
class ScrollRect;
class Text;
}

namespace PTQ {

// "howtoplay": five pages on a pager showing how the game is played, their letter boxes
// filled from the how-to-play texts of the language in force. It always opens on its first page.
class HowToPlayPopup : public Popup {
public:
    // The boxes the pages are drawn with; each language's texts are written to fit them.
    static constexpr std::size_t kPageCount = 5;
    static constexpr std::size_t kPage1Boxes = 5;
    static constexpr std::size_t kPage2Boxes = 4;
    static constexpr std::size_t kPage3CircleBoxes = 5;
    static constexpr std::size_t kPage3WordBoxes = 3;
    static constexpr std::size_t kPage5Boxes1 = 5;
    static constexpr std::size_t kPage5Boxes2 = 4;

    engine::ScrollRect* scrollView = nullptr;
    std::vector<engine::Text*> htpPage1Texts;
    std::vector<engine::Text*> htpPage2Texts1;
    std::vector<engine::Text*> htpPage2Texts2;
    std::vector<engine::Text*> htpPage2Texts3;
    std::vector<engine::Text*> htpPage3CircleTexts;
    std::vector<engine::Text*> htpPage3SelectedTexts;
    std::vector<engine::Text*> htpPage5Texts1;
    std::vector<engine::Text*> htpPage5Texts2;

    static engine::Template MakeTemplate(const PopupTuning& tuning = {});

    // The parts of a how-to-play text, which separates its words (or letters) with ",".
    static std::vector<std::string_view> Parts(std::string_view text);

protected:
    void OnShowing(const UIData& inputData) override;

private:
    engine::Routine OpenOnFirstPage();
    void FillBoxes();
    void OnPageChanged(int page);

    std::vector<engine::GameObject*> pageDots;
};

} // namespace PTQ
