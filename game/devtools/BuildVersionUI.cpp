/*
 * Keeps a single version label alive across scenes, hidden until its object is switched on. The
 * first label to awake becomes the instance, and later ones are destroyed.
 */
#include "game/devtools/BuildVersionUI.h"
#include <fmt/format.h>
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/CommonUtils.h"
#include "game/ui/LayoutText.h"

BuildVersionUI* BuildVersionUI::Instance() {
    // The static pointer is not cleared when the label dies; the token is what keeps a dead one
    // from being returned.
    return instanceToken.Alive() ? instance : nullptr;
}

void BuildVersionUI::Awake() {
    if (Instance() == nullptr) {
        instance = this;
        instanceToken = Token();
        engine::SceneManager::DontDestroyOnLoad(gameObject());
    } else {
        engine::GameObject::Destroy(gameObject());
    }
    gameObject().SetActive(false);
    // The text is set even though the object was just hidden, so it is ready when shown.
    if (txtVersion != nullptr) {
        txtVersion->SetText(fmt::format("{0} ({1})", engine::Device::AppVersion(), PTQ::CommonUtils::GetAppVersionCode()));
    }
}

engine::Template BuildVersionUI::MakeTemplate() {
    return engine::Template("BuildVersionUI", [](engine::GameObject& root) {
        root.transform().StretchToParent();
        const engine::UIBuilder canvas(root);
        canvas.AddCanvas("Overlay", 600);
        BuildVersionUI& label = root.AddComponent<BuildVersionUI>();
        const engine::UIBuilder place = canvas.Child("txt_version");
        // Anchor and pivot share the bottom right corner, so the offset leaves a margin of 20
        // units at the right and 10 below.
        place.Anchor({1.0f, 0.0f}).Pivot({1.0f, 0.0f}).At({-20.0f, 10.0f}).Size({400.0f, 50.0f});
        // Assigned after AddComponent, so Awake finds the label only if it runs once this builder
        // has finished.
        label.txtVersion = &PTQ::LayoutText::Label(place, "", "caption", engine::TextStyle::HorizontalAlign::Right);
    });
}
