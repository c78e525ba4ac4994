#pragma once
#include <string>
#include "engine/core/Routine.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "game/core/LanguageType.h"
#include "game/ui/Screen.h"

namespace engine {
class Button;
class GameObject;
class Graphic;
class Image;
class Text;
}

namespace PTQ {

class ToggleSlider;

// The page "settings": the music and sound switches, signing in and out with the player's id,
// and the ways to the language picker, how to play, support, the legal pages, purchase restore
// and account deletion. The switches take their stored state once, before any handler listens,
// so opening the page never reads as the player flipping one.
class UISettingsScreen : public Screen {
public:
    static constexpr const char* kSignInIconName = "GPGSIcon";

    ToggleSlider* musicToggle = nullptr;
    ToggleSlider* soundToggle = nullptr;
    engine::Image* imgSignIn = nullptr;
    // Holds one icon per sign-in service; only the one named kSignInIconName is shown.
    engine::GameObject* signInIconsContainer = nullptr;
    engine::Text* txtSignInBtn = nullptr;
    engine::Color colorSignInText = engine::Color::White();
    engine::Color colorSignOutText = engine::Color::White();
    engine::Gradient signInSprite;
    engine::Gradient signOutSprite;
    engine::Text* txtID = nullptr;
    engine::Button* btnSignIn = nullptr;
    engine::Button* btnDeleteAccount = nullptr;
    // Shown only while signed in, when the page has one.
    engine::GameObject* goSocialCheckMark = nullptr;

    void Show(bool back, bool immediate, const UIData& data) override;

    void OnSignInClicked();
    void OnLanguageBtnClicked();
    void OnHowToPlayBtnClicked();
    void OnSupportBtnClicked();
    void RestoreBtnClicked();
    void OnDeleteAccountClicked();
    void CopyIDToClipboard();
    void OnPrivacyPolicyClicked();
    void OnTermsOfServicesClicked();
#ifdef GLYPHSTEAD_DEVTOOLS
    // Leaves the page as a back move; the button that calls it then opens the cheat console.
    void OnCheatBtnClicked();
#endif
    // The two answers of "signOutPopup".
    void ConfirmSignOut();
    void CancelSignout();
    // The delete-account popup gives the id line back when it closes.
    void OnShowUserID();

    int CurrentLevelNumber() const { return currentLevelNumber; }

protected:
    void Start() override;
    void OnHiding() override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnMusicToggled(bool isOn);
    void OnSoundToggled(bool isOn);
    void OnLanguageChanged(Tormelin::Localization::LanguageType language);
    void OnSignInStateChanged(bool signedIn);
    void SetupSignInIcon();
    void RefreshSignInState();
    void SetSignInInteractable(bool interactable);
    engine::Routine SignInAfterWait();
    void OnSignInFinished(bool signedIn);
    void OnRestoreFinished(bool success, const std::string& message);

    engine::Graphic* signInIcon = nullptr;
    int currentLevelNumber = 1;
    engine::RoutineHandle signingIn;
};

} // namespace PTQ
