/*
 * Supplies the fixed catalogue of sceneries and finds one of them by name. The table is built on
 * the first request and then kept for the rest of the run, and a lookup is a plain walk over it
 * from the first row. Callers get references and pointers into that one shared vector rather than
 * copies. Because it is const and never grows after it is built, those pointers stay good for as
 * long as the program runs normally. Nothing is drawn here: a row only states which terrain, water
 * and props a scene has.
 */
#include "tools/artgen/Motif.h"

namespace PTQ::Tools {

namespace {

using T = Motif::Terrain;
using W = Motif::Water;
using B = Motif::Band;
using P = Motif::Prop;

// Rows fill the fields of Motif by position: name, far, mid and near terrain, water, props,
// aurora, mist. Swapping two terrains, or reordering those fields in the struct, still compiles
// but changes the picture. The "brook" row, for example, reads as hills in all three bands, a
// river, seven round trees in the middle band, then reeds, flowers and fireflies in the near one,
// no aurora and a mist of 0.6. Props in the Water band appear only in rows that have water. An
// empty list, as for "dunes", means bare land. Names are literals, so their string_view stays
// valid.
std::vector<Motif> Table() {
    return {
        {"meadow", T::Hills, T::Hills, T::Hills, W::None,
         {{B::Mid, P::RoundTree, 5}, {B::Mid, P::House, 1}, {B::Near, P::Bush, 3}, {B::Near, P::Flowers, 60}, {B::Near, P::Fireflies, 14}}, false, 0.5},
        {"brook", T::Hills, T::Hills, T::Hills, W::River,
         {{B::Mid, P::RoundTree, 7}, {B::Near, P::Reeds, 8}, {B::Near, P::Flowers, 30}, {B::Near, P::Fireflies, 12}}, false, 0.6},
        {"pines", T::Mountains, T::Hills, T::Hills, W::None,
         {{B::Far, P::Pine, 26}, {B::Mid, P::Pine, 16}, {B::Mid, P::House, 1}, {B::Near, P::Pine, 5}}, false, 0.7},
        {"orchard", T::Hills, T::Hills, T::Hills, W::None,
         {{B::Mid, P::FruitTree, 9}, {B::Mid, P::House, 1}, {B::Near, P::FruitTree, 3}, {B::Near, P::Flowers, 30}}, false, 0.4},
        {"windmills", T::Hills, T::Hills, T::Flat, W::None,
         {{B::Mid, P::Windmill, 2}, {B::Mid, P::RoundTree, 3}, {B::Near, P::Flowers, 40}}, false, 0.4},
        {"lavender", T::Hills, T::Hills, T::Flat, W::None,
         {{B::Mid, P::House, 1}, {B::Mid, P::RoundTree, 3}, {B::Near, P::LavenderRows, 1}}, false, 0.4},
        {"harbour", T::Hills, T::Shore, T::Flat, W::Sea,
         {{B::Mid, P::House, 6}, {B::Water, P::Boat, 3}}, false, 0.4},
        {"lighthouse", T::Cliffs, T::Shore, T::Flat, W::Sea,
         {{B::Mid, P::Lighthouse, 1}, {B::Water, P::Boat, 1}}, false, 0.5},
        {"bay", T::Hills, T::Shore, T::Flat, W::Sea,
         {{B::Mid, P::Palm, 4}, {B::Water, P::Boat, 1}}, false, 0.3},
        {"dunes", T::Dunes, T::Dunes, T::Dunes, W::None, {}, false, 0.3},
        {"oasis", T::Dunes, T::Dunes, T::Dunes, W::Lake,
         {{B::Mid, P::Palm, 5}, {B::Near, P::Palm, 2}}, false, 0.3},
        {"canyon", T::Mesas, T::Mesas, T::Flat, W::River, {{B::Near, P::Bush, 4}}, false, 0.3},
        {"redrocks", T::Mesas, T::Mesas, T::Hills, W::None, {{B::Near, P::Bush, 5}}, false, 0.3},
        {"misty", T::Mountains, T::Hills, T::Hills, W::River,
         {{B::Mid, P::Pine, 12}, {B::Near, P::Pine, 3}}, false, 1.0},
        {"bamboo", T::Hills, T::Hills, T::Hills, W::None,
         {{B::Mid, P::Bamboo, 24}, {B::Near, P::Bamboo, 9}}, false, 0.6},
        {"lotus", T::Hills, T::Hills, T::Flat, W::Lake,
         {{B::Mid, P::Temple, 1}, {B::Mid, P::RoundTree, 3}, {B::Water, P::Lotus, 12}}, false, 0.5},
        {"terraces", T::Mountains, T::Terraces, T::Terraces, W::None,
         {{B::Mid, P::House, 1}, {B::Near, P::Bush, 3}}, false, 0.8},
        {"blossom", T::Mountains, T::Hills, T::Hills, W::None,
         {{B::Mid, P::BlossomTree, 6}, {B::Near, P::BlossomTree, 2}, {B::Near, P::Flowers, 20}}, false, 0.5},
        {"pass", T::SnowPeaks, T::Mountains, T::Hills, W::None,
         {{B::Mid, P::Pine, 10}, {B::Near, P::Pine, 3}}, false, 0.7},
        {"glacier", T::SnowPeaks, T::Hills, T::Flat, W::Lake, {{B::Mid, P::Pine, 10}}, false, 0.6},
        {"aurora", T::SnowPeaks, T::Hills, T::Flat, W::None,
         {{B::Mid, P::Pine, 12}, {B::Mid, P::House, 1}}, true, 0.4},
        {"snowpeaks", T::SnowPeaks, T::SnowPeaks, T::Hills, W::None, {{B::Near, P::Pine, 6}}, false, 0.6},
        {"fjord", T::SnowPeaks, T::Shore, T::Flat, W::Sea,
         {{B::Mid, P::Pine, 8}, {B::Mid, P::House, 2}, {B::Water, P::Boat, 1}}, false, 0.6},
        {"birches", T::Hills, T::Hills, T::Hills, W::None,
         {{B::Mid, P::Birch, 14}, {B::Near, P::Birch, 4}, {B::Near, P::Flowers, 20}}, false, 0.5},
        {"delta", T::Flat, T::Flat, T::Flat, W::River,
         {{B::Mid, P::RoundTree, 4}, {B::Near, P::Reeds, 14}}, false, 0.6},
        {"rainforest", T::Hills, T::Hills, T::Hills, W::None,
         {{B::Far, P::RoundTree, 30}, {B::Mid, P::RoundTree, 16}, {B::Near, P::Palm, 3}, {B::Near, P::Bush, 5}}, false, 0.9},
        {"waterfall", T::Cliffs, T::Cliffs, T::Hills, W::Lake,
         {{B::Mid, P::Waterfall, 1}, {B::Mid, P::RoundTree, 5}}, false, 0.7},
        {"temple", T::Hills, T::Hills, T::Hills, W::None,
         {{B::Mid, P::Temple, 1}, {B::Mid, P::RoundTree, 9}, {B::Near, P::Palm, 2}}, false, 0.7},
        {"volcano", T::Volcano, T::Hills, T::Flat, W::None,
         {{B::Mid, P::Palm, 3}, {B::Near, P::Bush, 3}}, false, 0.4},
        {"reef", T::Flat, T::Shore, T::Flat, W::Sea,
         {{B::Mid, P::Palm, 4}, {B::Water, P::Boat, 2}}, false, 0.3},
        {"savanna", T::Flat, T::Flat, T::Flat, W::None, {{B::Mid, P::Baobab, 3}, {B::Near, P::Bush, 3}}, false, 0.4},
        {"baobabs", T::Hills, T::Flat, T::Flat, W::None, {{B::Mid, P::Baobab, 4}}, false, 0.3},
        {"saltflats", T::Mountains, T::Flat, T::Flat, W::Lake, {}, false, 0.3},
        {"stones", T::Hills, T::Hills, T::Hills, W::None,
         {{B::Mid, P::Stones, 1}, {B::Near, P::Flowers, 20}}, false, 0.6},
        {"castle", T::Hills, T::Hills, T::Hills, W::None,
         {{B::Mid, P::Castle, 1}, {B::Mid, P::RoundTree, 4}, {B::Near, P::Bush, 3}}, false, 0.5},
        {"vineyard", T::Hills, T::Hills, T::Hills, W::None,
         {{B::Mid, P::House, 1}, {B::Mid, P::RoundTree, 2}, {B::Near, P::VineRows, 1}}, false, 0.4},
        {"marsh", T::Flat, T::Flat, T::Flat, W::Lake,
         {{B::Mid, P::RoundTree, 3}, {B::Near, P::Reeds, 16}, {B::Near, P::Fireflies, 16}}, false, 0.9},
        {"steppe", T::Flat, T::Flat, T::Flat, W::None,
         {{B::Mid, P::House, 1}, {B::Near, P::Flowers, 30}, {B::Near, P::Fireflies, 8}}, false, 0.3},
        {"caves", T::Mountains, T::Cliffs, T::Flat, W::None, {{B::Near, P::Crystals, 7}}, false, 0.5},
        {"skygarden", T::Flat, T::Hills, T::Hills, W::None,
         {{B::Far, P::FloatingIsland, 4}, {B::Mid, P::BlossomTree, 4}, {B::Near, P::Flowers, 30}}, false, 0.6},
    };
}

} // namespace

// The local static is filled the first time this runs, and the language makes that initialisation
// thread-safe. Being const, it can be read from several places without one caller disturbing
// another.
const std::vector<Motif>& Motif::All() {
    static const std::vector<Motif> motifs = Table();
    return motifs;
}

// The name must match exactly, case included: "meadow" is found, "Meadow" is not. The result
// belongs to the catalogue, so callers must not delete it, and they must check it before use.
const Motif* Motif::Find(std::string_view name) {
    // Rows are taken by reference because the address of one is returned; a copy made by the loop
    // would be gone by then. Were two rows to share a name, the earlier one would win.
    for (const Motif& motif : All())
        if (motif.name == name)
            return &motif;
    // Unknown names end up here, and so does an empty one, since no row has an empty name.
    return nullptr;
}

} // namespace PTQ::Tools
