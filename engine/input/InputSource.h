#pragma once

namespace engine {

// Something that turns platform events into Input::Submit calls (and pause or quit requests).
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Pump() = 0;
};

} // namespace engine
