#pragma once
#include <string_view>
#include <vector>

namespace PTQ::Tools {

// What a chapter's scenery is made of: the lie of the land in its three bands, its water and
// the things that stand on it. Chapters name one in data/art/chapters.json.
struct Motif {
    enum class Terrain { Hills, Mountains, SnowPeaks, Dunes, Mesas, Terraces, Flat, Shore, Cliffs, Volcano };
    enum class Water { None, Lake, Sea, River };
    enum class Band { Far, Mid, Water, Near };
    enum class Prop {
        RoundTree, FruitTree, BlossomTree, Pine, Birch, Palm, Bamboo, Baobab, Bush,
        House, Windmill, Lighthouse, Castle, Temple, Stones, Boat, Lotus, Reeds,
        Flowers, LavenderRows, VineRows, Crystals, FloatingIsland, Waterfall, Fireflies
    };
    struct Props {
        Band band = Band::Mid;
        Prop prop = Prop::RoundTree;
        int count = 1;
    };

    std::string_view name;
    Terrain far = Terrain::Hills;
    Terrain mid = Terrain::Hills;
    Terrain near = Terrain::Hills;
    Water water = Water::None;
    std::vector<Props> props;
    bool aurora = false;
    // How thick the haze between the far and middle bands is, 0..1.
    double mist = 0.5;

    static const Motif* Find(std::string_view name);
    static const std::vector<Motif>& All();
};

} // namespace PTQ::Tools
