#pragma once
#include "engine/core/AppService.h"

namespace PTQ {

// Turns Ctrl+C and a terminate signal into an ordinary quit, so the quit handlers run and the
// settings are saved.
class QuitOnSignal : public engine::AppService {
public:
    QuitOnSignal();
    ~QuitOnSignal() override;
    void PollEvents() override;
};

} // namespace PTQ
