/*
 * Builds one crowded sample screen from the UI widgets, runs it for some frames and checks that
 * the last frame's draw list holds five kinds of drawing command. No pixel is compared; the
 * picture can be saved for a person to look at. BuildShowcase creates the widgets, then resolves
 * the layout, and only then lays a line over the board, because the line's points come from the
 * placed tiles. The line's shape is made by Band, called from a callback that the mesh keeps.
 */
#include <cstdlib>
#include <filesystem>
#include <variant>
#include <vector>
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/Mesh.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/RenderFixture.h"

namespace engine {
namespace {

struct ShowcaseFixture : RenderFixture {
    // The base fixture's constructor has already run here and made the shipped theme active if it
    // loaded, so the reference is taken after that.
    const Theme& theme = Theme::Active();

    // A band of constant width through points, coloured from one end to the other.
    static void Band(MeshBuilder& mesh, const std::vector<Vec2>& points, float half, Color from, Color to) {
        // Shares go by point number, not by distance: four points get 0, 1/3, 2/3 and 1. At least
        // two points are needed, since the divisor is one less than their count.
        const auto mix = [&](std::size_t i) {
            const float t = static_cast<float>(i) / static_cast<float>(points.size() - 1);
            return Color{static_cast<std::uint8_t>(from.r + (to.r - from.r) * t),
                         static_cast<std::uint8_t>(from.g + (to.g - from.g) * t),
                         static_cast<std::uint8_t>(from.b + (to.b - from.b) * t),
                         static_cast<std::uint8_t>(from.a + (to.a - from.a) * t)};
        };
        for (std::size_t i = 1; i < points.size(); ++i) {
            const Vec2 a = points[i - 1], b = points[i];
            // The lower bound on the length keeps two equal points from dividing by zero; their
            // quad then has no width and only the round joints show.
            const Vec2 along = (b - a) / std::max((b - a).Length(), 1e-3f);
            const Vec2 side{-along.y * half, along.x * half};
            const std::size_t t0 = i - 1, t1 = i;
            const auto v0 = mesh.AddVertex(a - side, mix(t0));
            const auto v1 = mesh.AddVertex(b - side, mix(t1));
            const auto v2 = mesh.AddVertex(b + side, mix(t1));
            const auto v3 = mesh.AddVertex(a + side, mix(t0));
            mesh.AddQuad(v0, v1, v2, v3);
        }
        // A round joint at every point, and round ends.
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Color shade = mix(i);
            // A fan of 16 triangles, each 22.5 degrees wide. It fills the notch on the outer side
            // of a bend, where two quads meet at an angle, and has the quads' own colour at that
            // point, so opaque colours show no seam.
            const auto c = mesh.AddVertex(points[i], shade);
            constexpr int steps = 16;
            for (int k = 0; k < steps; ++k) {
                const float a0 = 6.2831853f * k / steps, a1 = 6.2831853f * (k + 1) / steps;
                const auto p0 = mesh.AddVertex(points[i] + Vec2{std::cos(a0), std::sin(a0)} * half, shade);
                const auto p1 = mesh.AddVertex(points[i] + Vec2{std::cos(a1), std::sin(a1)} * half, shade);
                mesh.AddTriangle(c, p0, p1);
            }
        }
    }

    // Boxes are given as x, y, width and height from the parent's bottom-left corner. Children
    // added later are drawn over earlier ones, so the background comes first and the line and
    // sparks last.
    void BuildShowcase() {
        UIBuilder root = UIBuilder::Root("Showcase");
        Image& sky = root.Child("Background").Stretch().AddImage(Color::White());
        sky.SetGradient(theme.GradientOf("background"));

        // The top bar: coins on the left, settings on the right.
        UIBuilder hud = Box(root, "Hud", 40, 1770, 1000, 110);
        UIBuilder coins = Box(hud, "Coins", 0, 5, 330, 100);
        coins.AddImage(theme.Palette("backgroundDeep")).SetCornerRadius(theme.Radius("pill"));
        Image& coin = Box(coins, "Coin", 10, 10, 80, 80).AddCircle(Color::White());
        coin.SetGradient(theme.GradientOf("coin"));
        coin.SetOutline(5, Color{200, 130, 0, 255});
        Text& balance = Box(coins, "Balance", 105, 0, 210, 100).AddLabel("1 250", "subtitle");
        balance.SetAlignment(TextStyle::HorizontalAlign::Left, TextStyle::VerticalAlign::Middle);
        UIBuilder settings = Box(hud, "Settings", 890, 0, 110, 110);
        settings.AddCircle(theme.Palette("panel")).SetShadow({0, 8}, theme.ShadowOf("button").color);
        settings.Object().AddComponent<Button>();
        Text& gear = settings.Child("Icon").Stretch().AddLabel("\xEE\xA2\xB8", "icon");
        gear.SetAlignment(TextStyle::HorizontalAlign::Center, TextStyle::VerticalAlign::Middle);

        Text& title = Box(root, "Title", 0, 1590, 1080, 170).AddLabel("Glyphstead", "display");
        title.SetAlignment(TextStyle::HorizontalAlign::Center, TextStyle::VerticalAlign::Middle);
        title.SetOutline(6, theme.Palette("outline"));
        Text& subtitle = Box(root, "Subtitle", 0, 1515, 1080, 80).AddLabel("Уровень 12 · Лес", "subtitle");
        subtitle.SetAlignment(TextStyle::HorizontalAlign::Center, TextStyle::VerticalAlign::Middle);
        subtitle.SetColor(theme.Palette("textMuted"));

        // A sprite repeated along a divider: dots made in code.
        std::vector<std::uint8_t> dot(16 * 16 * 4, 0);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // The centre, 7.5, lies between the two middle pixels. Alpha is full up to 4
                // pixels away and gone from 5, with a soft edge between: at x = 3, y = 7 the
                // distance is 4.53, so alpha is 0.47, stored as 120.
                const float d = std::hypot(x - 7.5f, y - 7.5f);
                const float alpha = std::clamp(5.0f - d, 0.0f, 1.0f);
                std::uint8_t* p = &dot[(y * 16 + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<std::uint8_t>(alpha * 255);
            }
        Image& divider = Box(root, "Divider", 290, 1495, 500, 20).AddImage(theme.Palette("textMuted"));
        divider.SetSprite(renderer.CreateTexture(16, 16, dot));
        // 25 copies over 500 units are 20 wide each, the same as the divider's height, so the dots
        // stay round.
        divider.SetRepeat({25, 1});

        // The board: found letters on tiles, the rest still empty.
        UIBuilder board = Box(root, "Board", 90, 1130, 900, 350);
        board.AddPanel("panel", "large");
        UIBuilder grid = board.Child("Grid");
        grid.Stretch({20, 20, 20, 20});
        // Five columns of 150 with gaps of 18 take 822 of the 860 units inside the margins, and
        // two rows of 140 with a gap of 16 take 296 of 310. The block is centred in what is left
        // over.
        grid.AddGrid(5, {150, 140}, {18, 16}).childAlignment = ChildAlignment::MiddleCenter;
        const char* letters[] = {"С", "Л", "О", "В", "О", "", "", "", "", ""};
        // The order of the tiles counts, because the finger line further down picks them by child
        // index.
        for (const char* letter : letters) {
            UIBuilder tile = grid.Child("Tile");
            const bool found = *letter != '\0';
            Image& face = tile.AddImage(found ? Color::White() : theme.Palette("tileEmpty"));
            face.SetCornerRadius(theme.Radius("medium"));
            if (found) {
                face.SetGradient(theme.GradientOf("tileFound"));
                face.SetShadow({0, 8}, theme.ShadowOf("button").color);
                Text& text = tile.Child("Letter").Stretch().AddLabel(letter, "title");
                text.SetAlignment(TextStyle::HorizontalAlign::Center, TextStyle::VerticalAlign::Middle);
                text.SetShadow(true, {0, 4}, {0, 0, 0, 70});
            }
        }

        Text& hint = Box(root, "Hint", 0, 1050, 1080, 70)
                         .AddLabel("Find <color=#FFD23F>bonus</color> words for coins!", "body");
        hint.SetAlignment(TextStyle::HorizontalAlign::Center, TextStyle::VerticalAlign::Middle);
        hint.SetOutline(3, theme.Palette("outline"));

        // Chapter progress and the challenge clock.
        UIBuilder track = Box(root, "Track", 100, 960, 700, 60);
        track.AddImage(theme.Palette("backgroundDeep")).SetCornerRadius(30);
        Image& fill = track.Child("Fill").Stretch().AddImage(Color::White());
        fill.SetCornerRadius(30);
        fill.SetGradient(theme.GradientOf("secondaryButton"));
        fill.SetFillMethod(Image::FillMethod::Horizontal);
        // 62% of 700 is 434 units shown. The label's text is written separately, so the two have
        // to be changed together.
        fill.SetFillAmount(0.62f);
        Text& percent = track.Child("Percent").Stretch().AddLabel("Chapter 3 · 62%", "caption");
        percent.SetAlignment(TextStyle::HorizontalAlign::Center, TextStyle::VerticalAlign::Middle);
        percent.SetColor(Color::White());
        UIBuilder clock = Box(root, "Clock", 840, 920, 140, 140);
        clock.AddCircle(theme.Palette("backgroundDeep"));
        Image& ring = clock.Child("Ring").Stretch().AddCircle(theme.Palette("accent"));
        ring.SetFillMethod(Image::FillMethod::Radial);
        // Seven tenths of a turn is 252 degrees, matching 42 seconds out of 60. The face, inset by
        // 14, covers the middle, so only a rim 14 wide stays visible.
        ring.SetFillAmount(0.7f);
        UIBuilder face = clock.Child("Face");
        face.Stretch({14, 14, 14, 14});
        face.AddCircle(theme.Palette("panel"));
        Text& seconds = face.Child("Time").Stretch().AddLabel("0:42", "caption");
        seconds.SetAlignment(TextStyle::HorizontalAlign::Center, TextStyle::VerticalAlign::Middle);
        seconds.SetColor(Color::White());

        Box(root, "Play", 240, 770, 600, 140).AddButton("Play");
        Box(root, "Daily", 240, 610, 600, 130).AddButton("Daily reward", "secondaryButton");

        Text& sound = Box(root, "SoundLabel", 100, 520, 250, 70).AddLabel("Sound", "body");
        sound.SetAlignment(TextStyle::HorizontalAlign::Left, TextStyle::VerticalAlign::Middle);
        Box(root, "Sound", 330, 520, 140, 70).AddSwitch(true);
        Text& music = Box(root, "MusicLabel", 600, 520, 250, 70).AddLabel("Музыка", "body");
        music.SetAlignment(TextStyle::HorizontalAlign::Left, TextStyle::VerticalAlign::Middle);
        Box(root, "Music", 840, 520, 140, 70).AddSwitch(false);

        // A list that scrolls; its last rows are cut off by the view.
        UIBuilder list = Box(root, "List", 90, 60, 900, 420);
        list.AddPanel("panel", "large");
        UIBuilder view = list.Child("View");
        view.Stretch({20, 20, 20, 20});
        ScrollRect& scroll = view.AddScroll(true);
        UIBuilder content(scroll.Content()->gameObject());
        VerticalLayoutGroup& rows = content.AddColumn(16, {0, 0, 0, 0});
        // The column takes the height of its rows from their preferredHeight. Six rows of 110 and
        // five gaps of 16 make 740, against a view 380 high, which leaves 360 to scroll.
        rows.controlChildHeight = true;
        const char* chapters[] = {"Forest", "Лес", "Floresta", "Mountains", "Горы", "Sea"};
        for (int i = 0; i < 6; ++i) {
            UIBuilder row = content.Child("Row");
            row.Object().AddComponent<LayoutElement>().preferredHeight = 110;
            row.AddImage(theme.Palette(i < 2 ? "surface" : "surfaceMuted")).SetCornerRadius(theme.Radius("medium"));
            Image& star = Box(row, "Star", 24, 20, 70, 70).AddCircle(Color::White());
            star.SetGradient(theme.GradientOf(i < 2 ? "coin" : "panel"));
            Text& name = Box(row, "Name", 120, 0, 600, 110).AddLabel(chapters[i], "bodyDark");
            name.SetAlignment(TextStyle::HorizontalAlign::Left, TextStyle::VerticalAlign::Middle);
            row.Object().AddComponent<Button>();
        }

        // The tiles get their places in this pass and the line below reads them, so the layout
        // can't be left to the first frame.
        LayoutPass::Resolve();

        // The finger line across the empty row and up to a letter, over the board.
        std::vector<Vec2> through;
        // Tiles 5, 6 and 7 begin the lower row, and 2 sits straight above 7. Taking off half of
        // the 1080 by 1920 design area moves the origin to the middle, from which the stretched
        // mesh measures.
        for (std::size_t index : {5u, 6u, 7u, 2u})
            through.push_back(grid.Object().Child(index).transform().DesignPosition() - Vec2{540, 960});
        UIBuilder line = root.Child("Line");
        line.Stretch();
        Mesh& band = line.Object().AddComponent<Mesh>();
        // The mesh is stretched over the whole screen and would otherwise stand in the way of
        // touches meant for the widgets below it.
        band.SetRaycastTarget(false);
        const Color accent = theme.Palette("accent");
        // The callback can run after BuildShowcase has returned, so it holds its own copies of the
        // points and the colour. Full alpha keeps the overlaps of quads and joints from showing.
        band.SetPopulate([through, accent](MeshBuilder& mesh, const Rect&) {
            Band(mesh, through, 14, {accent.r, accent.g, accent.b, 255}, {255, 210, 63, 255});
        });

        // A burst of sparks around the title.
        UIBuilder sparks = Box(root, "Sparks", 540, 1675, 1, 1);
        ParticleSystem& burst = sparks.Object().AddComponent<ParticleSystem>();
        burst.burstCount = 36;
        burst.minSpeed = 160;
        burst.maxSpeed = 420;
        burst.gravity = 260;
        burst.startSize = 22;
        burst.endSize = 6;
        burst.startColor = theme.Palette("coin");
        burst.endColor = Color{255, 111, 145, 0};
        burst.minLifetime = 1.2f;
        burst.maxLifetime = 1.8f;
        burst.Play();
    }
};

TEST_F(ShowcaseFixture, SampleScreenOfEveryWidget) {
    BuildShowcase();
    app.RunFrames(20);

    // The slots follow the order of the alternatives in the Command variant, so reordering those
    // changes what each check below means. A command with index 5 is recorded but not checked.
    bool kinds[6] = {};
    for (const DrawList::Command& command : ui.LastFrame().Commands())
        kinds[command.index()] = true;
    EXPECT_TRUE(kinds[0]) << "shapes";
    EXPECT_TRUE(kinds[1]) << "sprites";
    EXPECT_TRUE(kinds[2]) << "meshes";
    EXPECT_TRUE(kinds[3]) << "text";
    EXPECT_TRUE(kinds[4]) << "clips";

    // With the variable unset this is null and no file is written, so the checks above don't
    // depend on it. A folder that already exists is no error.
    if (const char* folder = std::getenv("GLYPHSTEAD_SCREENSHOTS")) {
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(renderer.SaveScreenshot((std::filesystem::path(folder) / "ui-widgets.png").string()));
    }
}

} // namespace
} // namespace engine
