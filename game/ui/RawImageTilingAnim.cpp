/*
 * Moves an image's UV offset a little each frame in a routine that lives from OnEnable to
 * OnDisable. Awake finds the image first, because the routine ends at once without one. Each
 * enabling starts the scroll again from offset zero.
 */
#include "game/ui/RawImageTilingAnim.h"
#include <string>
#include "engine/assets/TemplateComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/core/JsonField.h"

namespace PTQ {

void RawImageTilingAnim::Register() {
    // The speeds are read after the component is added; the routine uses the fields afresh each
    // frame, so late values still count.
    engine::TemplateComponents::Register(std::string(TypeKey), [](engine::GameObject& object, const nlohmann::json& settings) {
        RawImageTilingAnim& tiling = object.AddComponent<RawImageTilingAnim>();
        JsonField::Read(settings, "xAnimSpeed", tiling.xAnimSpeed);
        JsonField::Read(settings, "yAnimSpeed", tiling.yAnimSpeed);
    });
}

void RawImageTilingAnim::Awake() {
    if (img == nullptr) {
        img = GetComponent<engine::Image>();
    }
}

void RawImageTilingAnim::OnEnable() {
    // Stopping first keeps a single loop; two would both write the image's UVs.
    StopRoutine(scrolling);
    scrolling = StartRoutine(Scroll());
}

void RawImageTilingAnim::OnDisable() {
    StopRoutine(scrolling);
}

// The offsets grow without bound: the image wraps its texture round.
engine::Routine RawImageTilingAnim::Scroll() {
    if (img == nullptr) {
        co_return;
    }
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    // Only the width and height are reused, so the tiling scale stays and the original offset is
    // dropped.
    const engine::Rect start = img->Uv();
    while (true) {
        img->SetSprite(img->Sprite(), {offsetX, offsetY, start.width, start.height});
        co_await engine::NextFrame();
        // At speed 2, a frame of 0.016 s adds 0.032.
        offsetX += engine::Time::deltaTime * xAnimSpeed;
        offsetY += engine::Time::deltaTime * yAnimSpeed;
    }
}

} // namespace PTQ
