#pragma once
#include <filesystem>
#include "engine/anim/Ease.h"

namespace PTQ {

class Popup;

// The authored timing of the framework's popups (data/config/popups.json): how long the panel
// takes to open and close, and with which eases.
struct PopupTuning {
    float showSeconds = 0.4f;
    engine::Ease showEase = engine::Ease::OutBack;
    float hideSeconds = 0.3f;
    engine::Ease hideEase = engine::Ease::InBack;

    // A file that is missing or does not parse gives the defaults above (logged); a member that
    // is absent, of the wrong type or out of range keeps its default.
    static PopupTuning Load(const std::filesystem::path& file);

    void ApplyTo(Popup& popup) const;
};

} // namespace PTQ
