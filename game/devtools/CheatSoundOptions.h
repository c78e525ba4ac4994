#pragma once
#include "game/devtools/CheatConsoleItem.h"
#include "game/sound/SoundType.h"

namespace engine {
class Dropdown;
}

namespace PTQ {

// Picks which clip a sound cue plays: one list of the cues, one of the chosen cue's clips.
class CheatSoundOptions : public CheatConsoleItem {
public:
    engine::Dropdown* soundTypeDropDown = nullptr;
    engine::Dropdown* clipDropDown = nullptr;

    void OnExecuteClicked() override;
    void Showing() override;

private:
    void Awake() override;
    void FillClips(int soundIndex);
    SoundType SelectedSoundType() const;
};

} // namespace PTQ
