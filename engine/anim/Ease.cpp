/*
 * Turns a tween's linear progress into eased progress: EvaluateEase switches on the Ease value and
 * hands t to a small pure function for that curve. Out curves are their In curve mirrored through
 * the middle, and InOut curves join two half-size pieces that meet at 0.5. Progress is not clamped
 * on entry, though the Expo and Elastic helpers pin the ends they would otherwise miss. A separate
 * table pairs values with names for EaseName and ParseEase. Nothing here keeps state between
 * calls.
 */
#include "engine/anim/Ease.h"
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
// Sets how far the Back curves overshoot: InBack dips to about -0.1 near t = 0.42.
constexpr float backOvershoot = 1.70158f;
// InOutBack halves its output, so it needs a larger constant to keep a dip of about 0.1.
constexpr float backInOutOvershoot = backOvershoot * 1.525f;

float Power(float t, int exponent) {
    float result = 1.0f;
    for (int i = 0; i < exponent; ++i) {
        result *= t;
    }
    return result;
}

float InPower(float t, int exponent) { return Power(t, exponent); }
// For t = 0.25 and exponent 2 this is 1 - 0.75 * 0.75 = 0.4375.
float OutPower(float t, int exponent) { return 1.0f - Power(1.0f - t, exponent); }
float InOutPower(float t, int exponent) {
    if (t < 0.5f) {
        // The factor scales the first half to end at 0.5: with exponent 3, 4 * 0.125 = 0.5, where
        // the second half takes over.
        return Power(2.0f, exponent - 1) * Power(t, exponent);
    }
    return 1.0f - Power(-2.0f * t + 2.0f, exponent) / 2.0f;
}

// Without the test t = 0 would give 2^-10, about 0.001, and the tween would start with a small
// jump.
float InExpo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f); }
float OutExpo(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }
float InOutExpo(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (t < 0.5f) return std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f;
    return (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
}

float InBack(float t) { return (backOvershoot + 1.0f) * t * t * t - backOvershoot * t * t; }
float OutBack(float t) {
    // u runs from -1 to 0, which turns the InBack polynomial round so that it passes 1 and settles
    // back.
    const float u = t - 1.0f;
    return 1.0f + (backOvershoot + 1.0f) * u * u * u + backOvershoot * u * u;
}
float InOutBack(float t) {
    const float c = backInOutOvershoot;
    if (t < 0.5f) {
        const float u = 2.0f * t;
        return u * u * ((c + 1.0f) * u - c) / 2.0f;
    }
    const float u = 2.0f * t - 2.0f;
    return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
}

float InElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // The phase puts the sine at -1 when t = 1, so the curve arrives at 1. At t = 0 the formula
    // leaves about -0.0005, hence the early return.
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * pi / 3.0f));
}
float OutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * pi / 3.0f)) + 1.0f;
}
float InOutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // At t = 0.5 the wave is -1, which makes both branches give 0.5.
    const float wave = std::sin((20.0f * t - 11.125f) * (2.0f * pi / 4.5f));
    if (t < 0.5f) return -std::pow(2.0f, 20.0f * t - 10.0f) * wave / 2.0f;
    return std::pow(2.0f, -20.0f * t + 10.0f) * wave / 2.0f + 1.0f;
}

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    // Four parabolas touch 1 where they meet. This one gets there at t = 1 / 2.75, because n is d
    // squared.
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        // Centres t on the arc's lowest point: t = 0.5 becomes about -0.045 and gives 0.7656.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
float InOutBounce(float t) {
    if (t < 0.5f) return (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f;
    return (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
}

// A new Ease needs a row here as well as a case in EvaluateEase, or it reads back as "Linear" and
// cannot be parsed.
constexpr std::array<std::pair<Ease, std::string_view>, 25> names{{
    {Ease::Linear, "Linear"},
    {Ease::InQuad, "InQuad"}, {Ease::OutQuad, "OutQuad"}, {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"}, {Ease::OutCubic, "OutCubic"}, {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"}, {Ease::OutQuart, "OutQuart"}, {Ease::InOutQuart, "InOutQuart"},
    {Ease::InSine, "InSine"}, {Ease::OutSine, "OutSine"}, {Ease::InOutSine, "InOutSine"},
    {Ease::InExpo, "InExpo"}, {Ease::OutExpo, "OutExpo"}, {Ease::InOutExpo, "InOutExpo"},
    {Ease::InBack, "InBack"}, {Ease::OutBack, "OutBack"}, {Ease::InOutBack, "InOutBack"},
    {Ease::InElastic, "InElastic"}, {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"}, {Ease::InOutBounce, "InOutBounce"},
}};

} // namespace

float EvaluateEase(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return InPower(t, 2);
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InSine: return 1.0f - std::cos(t * pi / 2.0f);
    case Ease::OutSine: return std::sin(t * pi / 2.0f);
    case Ease::InOutSine: return -(std::cos(pi * t) - 1.0f) / 2.0f;
    case Ease::InExpo: return InExpo(t);
    case Ease::OutExpo: return OutExpo(t);
    case Ease::InOutExpo: return InOutExpo(t);
    case Ease::InBack: return InBack(t);
    case Ease::OutBack: return OutBack(t);
    case Ease::InOutBack: return InOutBack(t);
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return OutElastic(t);
    case Ease::InOutElastic: return InOutElastic(t);
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOutBounce(t);
    }
    // Reached for a value outside the enumerators, which then behaves as Linear.
    return t;
}

std::string_view EaseName(Ease ease) {
    for (const auto& [value, name] : names) {
        if (value == ease) return name;
    }
    return "Linear";
}

std::optional<Ease> ParseEase(std::string_view name) {
    for (const auto& [value, text] : names) {
        // The match is exact, including case; an unknown name gives nullopt, leaving the fallback
        // to the caller.
        if (text == name) return value;
    }
    return std::nullopt;
}

} // namespace engine
