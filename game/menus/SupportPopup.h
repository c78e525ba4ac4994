#pragma once
#include <string>
#include <string_view>
#include "engine/core/Template.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupTuning.h"

namespace engine {
class Text;
}

namespace PTQ {

// "support_popup": shows the support address; tapping it opens a mail to support that already
// carries what support needs to know about this player's build and device.
class SupportPopup : public Popup {
public:
    static constexpr std::string_view kSubject = "Quillmere Puzzles Feedback";

    engine::Text* txtEmail = nullptr;

    static engine::Template MakeTemplate(const PopupTuning& tuning = {});

    // The mail's body before escaping: space for the player's words, then the build, account,
    // device, progress and screen.
    static std::string MailBody();
    void OnEmailClick();

protected:
    void OnShowing(const UIData& inputData) override;
};

} // namespace PTQ
