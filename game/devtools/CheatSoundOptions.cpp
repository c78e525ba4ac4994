/*
 * Lets a developer swap the clip behind a sound cue with two linked drop-downs. Showing lists the
 * cues from SoundHandler, FillClips lists the clips of the chosen cue and marks the one in use,
 * and Execute hands the cue and the clip's index back to SoundHandler.
 */
#include "game/devtools/CheatSoundOptions.h"
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>
#include <fmt/format.h>
#include "engine/ui/Dropdown.h"
#include "game/sound/SoundHandler.h"

namespace PTQ {

void CheatSoundOptions::Awake() {
    // The base Awake wires the execute button; without this call a click would do nothing.
    CheatConsoleItem::Awake();
    if (soundTypeDropDown != nullptr) {
        soundTypeDropDown->onValueChanged.AddListener(Token(), [this](int index) { FillClips(index); });
    }
}

void CheatSoundOptions::Showing() {
    if (soundTypeDropDown == nullptr || clipDropDown == nullptr) {
        return;
    }
    std::vector<std::string> names;
    for (const SoundData& sound : SoundHandler::GetSounds()) {
        names.emplace_back(SoundTypeName(sound.type));
    }
    // Names go in the order of GetSounds, because FillClips uses the drop-down's index directly as
    // an index into that table.
    soundTypeDropDown->ClearOptions();
    soundTypeDropDown->AddOptions(names);
    soundTypeDropDown->SetValueWithoutNotify(0);
    FillClips(0);
}

void CheatSoundOptions::FillClips(int soundIndex) {
    if (clipDropDown == nullptr) {
        return;
    }
    clipDropDown->ClearOptions();
    const std::vector<SoundData>& sounds = SoundHandler::GetSounds();
    if (soundIndex < 0 || soundIndex >= static_cast<int>(sounds.size())) {
        return;
    }
    clipDropDown->AddOptions(sounds[static_cast<std::size_t>(soundIndex)].clips);
    // SelectedSoundType reads the cue from the other drop-down's text, so that list must already
    // stand on soundIndex here; Showing sets it to 0 before calling FillClips(0).
    clipDropDown->SetValueWithoutNotify(SoundHandler::GetSoundIndexMap(SelectedSoundType()));
}

SoundType CheatSoundOptions::SelectedSoundType() const {
    if (soundTypeDropDown == nullptr) {
        return SoundType::BTN_CLICK;
    }
    std::string name(soundTypeDropDown->ValueText());
    // The cast to unsigned char matters: toupper is undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return ParseSoundType(name).value_or(SoundType::BTN_CLICK);
}

void CheatSoundOptions::OnExecuteClicked() {
    if (clipDropDown == nullptr || clipDropDown->Value() < 0) {
        ShowMessage("No clip to choose.");
        return;
    }
    const SoundType type = SelectedSoundType();
    SoundHandler::ChangeSFX(type, clipDropDown->Value());
    ShowMessage(fmt::format("{0} changed to:{1}", SoundTypeName(type), clipDropDown->ValueText()));
}

} // namespace PTQ
