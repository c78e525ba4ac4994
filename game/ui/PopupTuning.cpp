/*
 * Reads popup timings from JSON on top of built-in defaults. Load starts from a default
 * PopupTuning and lets the two readers overwrite single fields, so one bad value does not discard
 * the others. ApplyTo then copies the result into a popup, replacing what its four timing fields
 * held.
 */
#include "game/ui/PopupTuning.h"
#include <string>
#include <nlohmann/json.hpp>
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "game/core/JsonField.h"
#include "game/core/TextAsset.h"
#include "game/ui/Popup.h"

namespace PTQ {

namespace {

void ReadSeconds(const nlohmann::json& node, const char* part, float& field) {
    // Starting from the current value means an absent member passes the range check and changes
    // nothing.
    float value = field;
    JsonField::Read(node, "seconds", value);
    // Both ends are allowed: 0 and 5 are accepted, while 5.5 is rejected with a warning rather
    // than clamped.
    if (value >= 0.0f && value <= 5.0f) {
        field = value;
    } else {
        engine::Log::Warning(std::string("[PopupTuning] ") + part + " seconds are out of range; keeping the default");
    }
}

void ReadEase(const nlohmann::json& node, const char* part, engine::Ease& field) {
    std::string name;
    JsonField::Read(node, "ease", name);
    // An absent ease is normal and stays silent; only a name that fails to parse is warned about.
    if (name.empty()) {
        return;
    }
    if (const std::optional<engine::Ease> ease = engine::ParseEase(name)) {
        field = *ease;
    } else {
        engine::Log::Warning(std::string("[PopupTuning] ") + part + " ease \"" + name + "\" is unknown; keeping the default");
    }
}

} // namespace

PopupTuning PopupTuning::Load(const std::filesystem::path& file) {
    PopupTuning tuning;
    const std::optional<std::string> text = TextAsset::At(file).ReadText();
    if (!text) {
        return tuning;
    }
    const nlohmann::json node = engine::JsonText::ParseOrDiscarded(*text);
    // One check covers both bad syntax and valid JSON whose root is not an object, since a
    // discarded value is no object either.
    if (!node.is_object()) {
        engine::Log::Error("[PopupTuning] " + file.string() + " does not parse; using the defaults");
        return tuning;
    }
    // A missing section becomes an empty object, so its readers keep the defaults.
    const nlohmann::json show = node.value("show", nlohmann::json::object());
    ReadSeconds(show, "show", tuning.showSeconds);
    ReadEase(show, "show", tuning.showEase);
    const nlohmann::json hide = node.value("hide", nlohmann::json::object());
    ReadSeconds(hide, "hide", tuning.hideSeconds);
    ReadEase(hide, "hide", tuning.hideEase);
    return tuning;
}

void PopupTuning::ApplyTo(Popup& popup) const {
    popup.showAnimDuration = showSeconds;
    popup.showAnimEase = showEase;
    popup.hideAnimDuration = hideSeconds;
    popup.hideAnimEase = hideEase;
}

} // namespace PTQ
