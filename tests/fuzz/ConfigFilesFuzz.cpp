// Every reader of data/config, the fonts manifest, the animator clips and the platform file, each
// given the same bytes: a file meant for one reader is only ever wrong for the others.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include "app/WindowSettings.h"
#include "engine/anim/AnimatorData.h"
#include "engine/device/Device.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Theme.h"
#include "game/connectivity/InternetHandler.h"
#include "game/gameplay/GameplayTuning.h"
#include "game/gameplay/LetterWheelData.h"
#include "game/gameplay/PraiseTable.h"
#include "game/rewards/DailyRewardSettings.h"
#include "game/sound/SoundCatalogue.h"
#include "game/ui/PopupTuning.h"
#include "game/ui/ToastPlacement.h"
#include "platform/backend/BackendBehaviour.h"
#include "tests/fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzScratch& scratch = FuzzScratch::Get();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path file = scratch.Write("config/file.json", text);

    engine::Theme::Parse(text, "fuzz");
    PTQ::PopupTuning::Load(file);
    PTQ::ToastPlacement::Load(file);
    PTQ::SoundCatalogue::Load(file);
    PTQ::PraiseTable::Parse(text, "fuzz");
    PTQ::LetterWheelData::Parse(text, "fuzz");
    PTQ::GameplayTuning::Load(file);
    PTQ::DailyRewardSettings::Load(file);
    std::string error;
    engine::AnimatorData::Parse(text, error);
    platform::BackendBehaviour::Load(file);
    engine::Device::LoadConfig(file);
    engine::Device::Reset();
    PTQ::WindowSettings::Load(file);
    PTQ::InternetHandler::ReadProbeUrl(file);

    // The manifest only: the faces it names are never opened, so no path it gives is read.
    scratch.Write("fonts/fonts.json", text);
    engine::FontLibrary fonts(scratch.Folder() / "fonts");
    for (const std::string& face : fonts.Faces()) {
        fonts.HasFace(face);
    }
    fonts.DefaultFace();
    return 0;
}
