#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/core/CongratulatorySpriteData.h"
#include "game/core/CongratulatoryTextData.h"
#include "game/core/LanguageType.h"
#include "game/core/ObjectPool.h"
#include "game/gameplay/PraiseTable.h"

namespace PTQ {

// Pops a praise word in the language in force, with a burst of sparks, over the board after a
// correct word: chosen by the streak, or in the tutorial by the word's place. Driven only by the
// event hub; the level end waits while a praise is still on screen.
class CongratulatoryTextHandler : public engine::Component {
public:
    // The handler over parent, stretched to it, with its pools' parents and templates.
    static CongratulatoryTextHandler& Create(engine::GameObject& parent, PraiseTable table);
    // The same with the table read from the file; a bad file is logged and shows no praise.
    static CongratulatoryTextHandler& Create(engine::GameObject& parent, const std::filesystem::path& praiseFile);

    explicit CongratulatoryTextHandler(PraiseTable table);

    // A praise word or burst is still on screen.
    bool isAnimationActive() const;

private:
    using LanguageType = Tormelin::Localization::LanguageType;

    static engine::Template MakeTextTemplate();
    static engine::Template MakeFxTemplate();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnShowCongratulatoryText(int streak);
    void OnShowTutorialCongratulatoryText();
    void OnLanguageChanged(LanguageType language);
    void ShowPraise(const std::string& id);
    void SpawnEffect(const std::string& sprite);
    engine::Routine ReturnFxAfterDelay(engine::GameObject& fx);
    void ReturnEverythingShown();

    engine::Template fxPrefab;
    engine::GameObject* fxParent = nullptr;
    engine::Template textPrefab;
    engine::GameObject* textParent = nullptr;
    engine::GameObject* activePoolParent = nullptr;
    std::vector<CongratulatoryTextData> congratulatoryTexts;
    std::vector<CongratulatoryTextData> tutorialTexts;
    std::vector<CongratulatorySpriteData> localizedTexts;
    std::map<std::string, std::string> finalTexts;
    std::optional<ObjectPool> fxPool;
    std::optional<ObjectPool> txtPool;
};

} // namespace PTQ
