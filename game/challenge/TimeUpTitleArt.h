#pragma once

namespace engine {
class UIBuilder;
}

namespace PTQ {

// "TIME'S UP" drawn, not set in a font: every letter is a few thick rounded strokes in the coin
// colour, all outlined and shadowed together so the joins do not show.
class TimeUpTitleArt {
public:
    // Fills at (placed and sized by the caller), centred and as large as fits.
    static void Build(const engine::UIBuilder& at);
};

} // namespace PTQ
