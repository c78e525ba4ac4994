// Every reader of data/config, the fonts manifest, the animator clips, the platform file, the
// delivery stand-in's pack manifest and delivered packs, the store stand-in's receipts, the notification stand-in's state, the analytics client's queue and
// server files, the database stand-in's server file and the stored analytics queue, each given
// the same bytes: a file meant for one reader is only ever wrong for the others.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include "app/WindowSettings.h"
#include "engine/anim/AnimatorData.h"
#include "engine/core/MainThread.h"
#include "engine/device/Device.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Theme.h"
#include "game/connectivity/InternetHandler.h"
#include "game/core/OfflineEventsCollection.h"
#include "game/core/StoreItemIDCollection.h"
#include "game/gameplay/GameplayTuning.h"
#include "game/gameplay/LetterWheelData.h"
#include "game/gameplay/PraiseTable.h"
#include "game/menus/SettingsLinks.h"
#include "game/menus/StoreCardLooks.h"
#include "game/monetization/AdsConfig.h"
#include "game/online/AppHelpersConfig.h"
#include "game/online/AppVersionNumber.h"
#include "game/rewards/DailyRewardSettings.h"
#include "game/sound/SoundCatalogue.h"
#include "game/ui/PopupTuning.h"
#include "game/ui/ToastPlacement.h"
#include "platform/ads/AdsBehaviour.h"
#include "platform/assets/AssetPackBehaviour.h"
#include "platform/assets/AssetPackManifest.h"
#include "platform/assets/LocalAssetPackClient.h"
#include "platform/attribution/AttributionBehaviour.h"
#include "platform/backend/AnalyticsBehaviour.h"
#include "platform/backend/AuthBehaviour.h"
#include "platform/backend/BackendBehaviour.h"
#include "platform/backend/DatabaseBehaviour.h"
#include "platform/backend/DatabaseFile.h"
#include "platform/backend/LocalAnalyticsClient.h"
#include "platform/backend/LocalDatabaseClient.h"
#include "platform/common/DeviceBehaviour.h"
#include "platform/common/PlatformFile.h"
#include "platform/games/GamesBehaviour.h"
#include "platform/notifications/NotificationBehaviour.h"
#include "platform/notifications/NotificationState.h"
#include "platform/social/SocialBehaviour.h"
#include "platform/store/StoreBehaviour.h"
#include "platform/store/StoreCatalogue.h"
#include "platform/store/StoreReceipts.h"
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
    PTQ::StoreItemIDCollection::Load(file);
    PTQ::StoreCardLooks::Load(file);
    PTQ::AdsConfig::Load(file);
    const platform::PlatformFile platformFile = platform::PlatformFile::Load(file);
    platform::AdsBehaviour::From(platformFile);
    platform::StoreBehaviour::From(platformFile, scratch.Folder(), scratch.Folder());
    platform::StoreCatalogue::Load(file, platform::StoreBehaviour::Currency::Roubles);
    // An unreadable file is moved aside, so each run reads a copy of its own.
    platform::StoreReceipts receipts(scratch.Write("store/receipts.json", text));
    receipts.Load();
    platform::AnalyticsBehaviour::From(platformFile, scratch.Folder(), scratch.Folder());
    platform::DeviceBehaviour::From(platformFile);
    platform::SocialBehaviour::From(platformFile);
    platform::AttributionBehaviour::From(platformFile);
    platform::NotificationBehaviour::From(platformFile, scratch.Folder());
    platform::GamesBehaviour::From(platformFile);
    platform::AuthBehaviour::From(platformFile);
    platform::AssetPackBehaviour::From(platformFile, scratch.Folder());
    platform::NotificationState notifications(scratch.Write("notifications/state.json", text));
    notifications.Load();
    PTQ::AppHelpersConfig::Load(file);
    PTQ::SettingsLinks::Load(file);
    PTQ::AppVersionNumber::Parse(text);
    PTQ::OfflineEventsCollection::FromStoredText(std::string(text));
    // The client's queue and the server's file as a crash or another build left them.
    platform::AnalyticsBehaviour analytics;
    analytics.queueFile = scratch.Write("analytics/queue.jsonl", text);
    analytics.serverFile = scratch.Write("analytics/server.jsonl", text);
    const platform::LocalAnalyticsClient client(analytics);
    client.Queued();
    client.Sent();
    // The server's database as a crash or another build left it, seeded by the same bytes as a
    // platform file when it is unreadable.
    platform::DatabaseBehaviour database = platform::DatabaseBehaviour::From(platformFile, scratch.Folder());
    database.file = scratch.Write("database/database.json", text);
    platform::DatabaseFile(database.file).Peek();
    const platform::LocalDatabaseClient cloud(database);
    cloud.Server().Find("au/local-player-1");

    // The delivery service's pack manifest, and a delivered pack's record, as another build or a
    // crash left them; the packs they might name are asked for and delivered at once.
    const std::filesystem::path packs = scratch.Fresh("assets/packs");
    scratch.Write("assets/packs/manifest.json", text);
    scratch.Fresh("assets/user");
    scratch.Write("assets/user/packs/chapter4/delivered.pack.json", text);
    platform::AssetPackManifest::Parse(text, packs);
    {
        platform::AssetPackBehaviour assets;
        assets.folder = packs;
        assets.defaults.downloadSeconds = 0.0;
        platform::LocalAssetPackClient delivery(assets, scratch.Folder() / "assets/user", {});
        for (const char* pack : {"chapter4", "chapter5", "packs"}) {
            delivery.RetrieveAssetPack(pack);
        }
        engine::MainThread::Drain();
    }
    engine::MainThread::Discard();

    // The manifest only: the faces it names are never opened, so no path it gives is read.
    scratch.Write("fonts/fonts.json", text);
    engine::FontLibrary fonts(scratch.Folder() / "fonts");
    for (const std::string& face : fonts.Faces()) {
        fonts.HasFace(face);
    }
    fonts.DefaultFace();
    return 0;
}
