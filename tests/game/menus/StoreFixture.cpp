/*
 * Builds a working store for tests and records what happens in it. The constructor goes in order
 * of dependence: fonts, theme, texts and remote defaults, then saving, then the purchase service
 * on a local store client, then the templates, the managers that use them and finally the purchase
 * start-up. Bought content lands in the wallet, while popups and dialogs are noted in lists that
 * tests read afterwards. The destructor withdraws the global hooks that point into the fixture.
 */
#include "tests/game/menus/StoreFixture.h"
#include <cstdlib>
#include <filesystem>
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/ScreenSpace.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/core/GameConstants.h"
#include "game/core/Preferences.h"
#include "game/gameplay/CoinOfferData.h"
#include "game/localization/LocalizationHandler.h"
#include "game/menus/StoreCardLooks.h"
#include "game/menus/StoreLayout.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "game/save/SaveManager.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupLayout.h"
#include "tests/TestDataDir.h"

namespace PTQ {

namespace {

// A popup that writes down that it opened and with how many records.
class NotedPopup : public Popup {
public:
    // Set by the template right after the component is added; OnShowing uses it unchecked, so it
    // must be there before the popup is shown.
    StoreFixture* world = nullptr;

protected:
    void OnShowing(const UIData& data) override {
        Popup::OnShowing(data);
        const std::string id = gameObject().Name();
        // Three records give "id:3", an empty list gives "id:0", and a null data pointer gives the
        // bare id.
        world->journal.push_back(id + (data ? ":" + std::to_string(data->size()) : ""));
        if (id == PopupIDs::purchaseSuccessPopupID) {
            world->successData.push_back(data);
        }
    }
};

} // namespace

// The renderer is built from the fonts, so the fonts member has to be declared before it in the
// header: declaration order, not the order written here, decides which is initialised first.
StoreFixture::StoreFixture(platform::StoreBehaviour::Currency currency)
    : fonts(std::make_shared<engine::FontLibrary>(DataDir() / "fonts")), renderer(fonts, {540, 960}) {
    engine::Text::UseFonts(fonts);
    ui.clearColor = engine::Color::Black();
    if (auto theme = engine::Theme::Load(DataDir() / "config/theme.json")) {
        engine::Theme::SetActive(std::move(*theme));
    }
    tables = Tormelin::Localization::LocalizationCollection::Load(DataDir() / "localization");
    engine::GameObject::Create("Localization").AddComponent<Tormelin::Localization::LocalizationHandler>(tables);
    tables->ChangeLanguage(Tormelin::Localization::LanguageType::English);
    engine::GameObject::Create("RemoteConfig").AddComponent<RemoteConfigInitialize>(DataDir() / "config/remote_defaults.json");
    GameEvents::OnGenericPopupShow.Add(this, &StoreFixture::OnDialog);
    GameConstants::IsInternetConnected = true;

    SaveManager& saves = engine::GameObject::Create("SaveManager").AddComponent<SaveManager>();
    saves.Register(wallet, Token());
    Preferences::SetIsTutorialCompleted(true);
    GameConstants::shouldSave = true;

    platform::StoreBehaviour behaviour;
    behaviour.currency = currency;
    behaviour.catalogue = DataDir() / "config/local_store.json";
    behaviour.receipts = folder / "store_receipts.json";
    client = std::make_unique<platform::LocalStoreClient>(behaviour);
    // The store keeps a plain pointer while the fixture owns the client, so the destructor has to
    // reset it before the members go.
    platform::StoreClient::Use(client.get());
    purchases = &engine::GameObject::Create("IAPManager").AddComponent<MobileTools::IAPManager>();
    purchases->itemIDCollection = StoreItemIDCollection::Load(DataDir() / "config/store_items.json");
    // Stands in for the game's crediting of a purchase. Counts add up per id, and a new id starts
    // from 0, so grants of 2 and then 3 hints leave 5.
    purchases->grantContent = [this](int coins, const std::vector<ItemCountData>& powerups) {
        wallet.coins += coins;
        for (const ItemCountData& powerup : powerups) {
            wallet.stock[powerup.id] += powerup.count;
        }
        return true;
    };
    ads = &engine::GameObject::Create("Ads").AddComponent<AdMediationHandler>();

    // These three popups get a bare frame that only takes notes. Each template captures this
    // fixture, so it must not be used once the fixture is gone.
    for (std::string_view id : {PopupIDs::purchaseSuccessPopupID, PopupIDs::removeAdsPurchasedPopupID, PopupIDs::rewardedAdGranted}) {
        PopupManager::RegisterTemplate(std::string(id), engine::Template(std::string(id), [this](engine::GameObject& root) {
            NotedPopup& popup = root.AddComponent<NotedPopup>();
            popup.world = this;
            PopupLayout::Frame(root, popup, {800, 600});
        }));
    }
    const StoreCardLooks looks = StoreCardLooks::Load(DataDir() / "config/store.json");
    // The offer and page templates have to be registered before the managers are made, because
    // both are looked up right afterwards.
    PopupManager::RegisterTemplate(std::string(PopupIDs::notEnoughPopup), StoreLayout::NotEnoughCoinsPopup(looks));
    ScreenManager::RegisterTemplate("store", StoreLayout::Page(looks));
    popups = &MakePopupManager();
    screens = &MakeScreenManager();
    // The cast is unchecked and relies on the "store" template putting a UIStoreScreen on its
    // page.
    store = static_cast<UIStoreScreen*>(screens->FindScreen("store"));
    offer = popups->gameObject().GetComponentInChildren<InsufficientCoinsPopup>(true);
    purchases->InitIAP();
    Run(2.0);
}

// What is reset here is static and outlives the fixture. The body runs before the members are
// destroyed, so nothing global is left pointing at the dialog handler or the store client.
StoreFixture::~StoreFixture() {
    GameEvents::OnGenericPopupShow.Remove(this, &StoreFixture::OnDialog);
    GameConstants::shouldSave = false;
    GameConstants::IsInternetConnected = false;
    platform::StoreClient::Use(nullptr);
    engine::Text::UseFonts(nullptr);
}

// Only the texts are kept. The callbacks are dropped, so a test cannot answer a dialog through
// this record.
void StoreFixture::OnDialog(const std::vector<std::string>& values, const std::vector<GameEvents::Callback>&) {
    dialogs.push_back(values);
}

void StoreFixture::OpenStore() {
    screens->Show("store");
    Run(1.0);
}

void StoreFixture::OpenOffer(const std::string& powerup) {
    popups->Show(PopupIDs::notEnoughPopup, RecordData(CoinOfferData{powerup}));
    app.RunFrames(1);
}

void StoreFixture::CloseOffer() {
    offer->Hide(true);
    Run(1.0);
}

void StoreFixture::Tap(const engine::GameObject& object) {
    const engine::RectTransform& rect = object.transform();
    // The centre goes from the object's own space to the design screen and then to real screen
    // pixels, which is where input is injected. The frame that follows lets the UI handle the tap.
    engine::Input::InjectTap(engine::ScreenSpace::DesignToScreen(rect.LocalToDesign(rect.GetRect().Center())));
    app.RunFrames(1);
}

void StoreFixture::Snap(const std::string& name) {
    // The renderer is attached for a single frame. That frame is drawn even when no screenshot
    // folder is set, so the drawing code is exercised either way.
    ui.SetRenderer(&renderer);
    app.RunFrames(1);
    ui.SetRenderer(nullptr);
    if (const char* shots = std::getenv("GLYPHSTEAD_SCREENSHOTS")) {
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(renderer.SaveScreenshot((std::filesystem::path(shots) / name).string()));
    }
}

std::vector<std::string> StoreFixture::Events(std::string_view prefix) const {
    std::vector<std::string> found;
    for (const std::string& event : hub.events) {
        if (event.starts_with(prefix)) {
            found.push_back(event);
        }
    }
    return found;
}

} // namespace PTQ
