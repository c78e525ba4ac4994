#pragma once
#include "engine/core/AppService.h"

namespace PTQ {

// Saves the current settings store after the pause handlers and after the quit sequence, so a
// player who leaves the app never loses what the handlers just wrote.
class SettingsSaveHook : public engine::AppService {
public:
    void AfterPause(bool paused) override;
    void AfterQuit() override;

private:
    static void Save();
};

} // namespace PTQ
