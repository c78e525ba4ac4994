#pragma once
#include <functional>
#include <utility>
#include "engine/anim/TweenCore.h"

namespace engine {

// A tween of one value reached through a getter and a setter. The start is read when the delay
// has passed; shape turns (start, eased progress) into the value to set.
template <typename T>
class ValueTween : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    using Shape = std::function<T(const T& start, float eased)>;

    ValueTween(Getter getter, Setter setter, Shape shape)
        : getter(std::move(getter)), setter(std::move(setter)), shape(std::move(shape)) {}

private:
    void Begin() override { start = getter(); }
    void Render(float progress, int) override { setter(shape(start, Eased(progress))); }

    Getter getter;
    Setter setter;
    Shape shape;
    T start{};
};

} // namespace engine
