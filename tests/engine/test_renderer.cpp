#include "engine/renderer.h"

#include "engine/image.h"
#include "engine/image_io.h"
#include "engine/pixel_memory.h"
#include "engine/scene_manager.h"
#include "engine/shapes.h"
#include "engine/text.h"
#include "pixels.h"
#include "tests/support/headless_app.h"
#include "tests/support/temp_dir.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

namespace engine {
namespace {

using enginetest::near;
using enginetest::pixelAt;
using enginetest::Rgba;

// On the tablet one content unit is two device pixels and the origin is (0, 0).
struct RendererTest : ::testing::Test {
    testsupport::HeadlessApp app{testsupport::HeadlessOptions().onDevice("tablet")};
    Group& layer() { return app.stage().scenesLayer(); }
    Runtime& rt() { return app.runtime(); }
};

void buildScene(Runtime& rt) {
    Group& g = rt.stage().scenesLayer();
    auto bg = g.add<Rect>(768, 1024);
    bg->setPosition(384, 512);
    bg->setFill(Fill::radial({{0.8, 0, 0.2, 1}, {0.149, 0.0078, 0.0313, 1}, 0, 1}));
    auto card = g.add<RoundedRect>(300, 200, 30);
    card->setPosition(384, 400);
    card->setRotation(12);
    card->setFill(Fill::linear({1, 0.92, 0.23, 1}, {0.96, 0.26, 0.21, 0.8}));
    card->setStroke(3, {1, 1, 1, 0.5});
    auto t = g.add<Text>(rt.fontLibrary(), TextOptions("Velmora è qui", "DejaVuSerif.ttf", 48).colored({1, 1, 1, 0.9}));
    t->setPosition(384, 700);
}

TEST(Renderer, HeadlessFramesAreIdenticalRunAfterRun) {
    testsupport::HeadlessApp first, second;
    buildScene(first.runtime());
    buildScene(second.runtime());
    auto a = first.runtime().screenshot(), b = second.runtime().screenshot();
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->h * a->pitch, b->h * b->pitch);
    EXPECT_EQ(std::memcmp(a->pixels, b->pixels, static_cast<std::size_t>(a->h * a->pitch)), 0);
    auto again = first.runtime().screenshot();  // from cached pictures this time
    EXPECT_EQ(std::memcmp(a->pixels, again->pixels, static_cast<std::size_t>(a->h * a->pitch)), 0);
}

// A cross-fade composites each scene once into a picture of the screen and then only blends it.
TEST_F(RendererTest, CompositedGroupIsDrawnOnceUntilSomethingBelowChanges) {
    auto scene = layer().add<Group>();
    auto bg = scene->add<Rect>(768, 1024);
    bg->setPosition(384, 512);
    bg->setFill(Fill::radial({{0.8, 0, 0.2, 1}, {0.149, 0.0078, 0.0313, 1}, 0, 1}));
    auto mark = scene->add<Rect>(100, 100);
    mark->setPosition(200, 200);
    mark->setFillColor({1, 1, 1, 1});
    auto plain = rt().screenshot();

    scene->setComposited(true);
    auto composited = rt().screenshot();
    const std::uint64_t redraws = rt().renderer().compositeRedraws();
    EXPECT_EQ(redraws, 1u);
    for (auto [x, y] : {std::pair{400, 400}, std::pair{10, 2000}, std::pair{1500, 40}})
        EXPECT_TRUE(near(pixelAt(*plain, x, y), pixelAt(*composited, x, y), 1)) << x << "," << y;

    scene->setAlpha(0.5);  // the fade itself does not redraw the scene
    auto faded = rt().screenshot();
    EXPECT_EQ(rt().renderer().compositeRedraws(), redraws);
    const Rgba full = pixelAt(*plain, 400, 400), half = pixelAt(*faded, 400, 400);
    EXPECT_TRUE(near(half, {full.r / 2, full.g / 2, full.b / 2, 255}, 2));

    mark->setPosition(600, 200);  // a change below is drawn afresh
    auto moved = rt().screenshot();
    EXPECT_EQ(rt().renderer().compositeRedraws(), redraws + 1);
    EXPECT_TRUE(near(pixelAt(*moved, 1200, 400), {127, 127, 127, 255}, 2));
    EXPECT_FALSE(near(pixelAt(*moved, 400, 400), {127, 127, 127, 255}, 20));

    scene->setComposited(false);
    scene->setAlpha(1);
    auto after = rt().screenshot();
    EXPECT_TRUE(near(pixelAt(*after, 1200, 400), {255, 255, 255, 255}, 0));
}

// A scene filling the screen with one colour, with a white mark that moves to show it is drawn live.
struct ColourScene : Scene {
    explicit ColourScene(Color c) : colour(c) {}
    void create(const SceneEvent&) override {
        auto bg = view().add<Rect>(768, 1024);
        bg->setPosition(384, 512);
        bg->setFillColor(colour);
        mark = view().add<Rect>(100, 100);
        mark->setPosition(100, 100);
        mark->setFillColor({1, 1, 1, 1});
    }
    Color colour;
    std::shared_ptr<Rect> mark;
};

// Halfway through a cross-fade the screen holds half of each scene; the old one is blended as one
// picture while the new one is drawn as it is, changes and all. Either way one picture of the
// screen is ready for the next fade, made when no fade needed it.
TEST_F(RendererTest, CrossFadeShowsBothScenesHalfWayAndTheNewOneLive) {
    ColourScene* incoming = nullptr;
    rt().scenes().registerScene("red", [] { return std::make_unique<ColourScene>(Color{1, 0, 0, 1}); });
    rt().scenes().registerScene("blue", [&] {
        auto s = std::make_unique<ColourScene>(Color{0, 0, 1, 1});
        incoming = s.get();
        return s;
    });
    rt().scenes().gotoScene("red");
    rt().advance(100);
    rt().renderer().drawFrame(rt().stage());  // makes the scene's pictures
    EXPECT_FALSE(rt().renderer().hasSpareComposite());
    rt().renderer().drawFrame(rt().stage());
    EXPECT_TRUE(rt().renderer().hasSpareComposite()) << "made on a quiet frame";

    rt().scenes().gotoScene("blue", 400);
    rt().advance(200);
    ASSERT_TRUE(incoming);
    incoming->mark->setPosition(600, 600);  // the new scene changes while the fade runs
    auto shot = rt().screenshot();
    const double p = 1 - rt().scenes().find("red")->view().alpha();
    ASSERT_GT(p, 0.3);
    ASSERT_LT(p, 0.7);
    const Rgba mid = pixelAt(*shot, 768, 300);
    EXPECT_TRUE(near(mid, {static_cast<int>(255 * (1 - p)), 0, static_cast<int>(255 * p), 255}, 3))
        << mid.r << "," << mid.b << " at " << p;
    const Rgba moved = pixelAt(*shot, 1200, 1200);
    const int white = static_cast<int>(255 * p);
    EXPECT_TRUE(near(moved, {255, white, white, 255}, 3))
        << "the new scene's mark where it is now";
    EXPECT_EQ(rt().renderer().composites(), 1u) << "only the old scene is a picture";

    rt().advance(400);
    EXPECT_TRUE(near(pixelAt(*rt().screenshot(), 768, 300), {0, 0, 255, 255}, 0));
    rt().renderer().dropSpares();
    EXPECT_FALSE(rt().renderer().hasSpareComposite()) << "a still screen keeps none";
    rt().renderer().drawFrame(rt().stage());
    EXPECT_FALSE(rt().renderer().hasSpareComposite()) << "nor makes one again by itself";
    rt().renderer().prepareForChange();  // a touch: memory for one is warmed instead
    const std::size_t screenBytes = std::size_t{1536} * 2048 * 4;
    for (int i = 0; i < 200 && warmPixelBytes() < screenBytes; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(warmPixelBytes(), screenBytes);
    rt().renderer().drawFrame(rt().stage());
    EXPECT_FALSE(rt().renderer().hasSpareComposite());
    releaseWarmPixelBlocks();
}

// The screen coming in under a fade barely shows on its first frames, so its texts are rasterised
// a few a frame over them; a picture of the screen has every one at once.
// The new screen's texts come over the fade's first frames, with the decodes off the frame or
// (a browser, which has no thread for them) without.
void textsArriveOverTheFadesFirstFrames(Runtime& rt) {
    rt.scenes().registerScene("plain", [] { return std::make_unique<ColourScene>(Color{0, 0, 0, 1}); });
    struct Texts : ColourScene {
        Texts(std::shared_ptr<FontLibrary> f, std::string w) : ColourScene(Color{0, 0, 0.5, 1}), fonts(std::move(f)), word(std::move(w)) {}
        void create(const SceneEvent& e) override {
            ColourScene::create(e);
            for (int i = 0; i < 24; ++i) {
                auto t = view().add<Text>(fonts, TextOptions(word + " " + std::to_string(i), "DejaVuSerif.ttf", 30));
                t->setPosition(384, 40 + 40 * i);
            }
        }
        std::shared_ptr<FontLibrary> fonts;
        std::string word;
    };
    for (std::string word : {"Riga", "Verso"})
        rt.scenes().registerScene(word, [&rt, word] { return std::make_unique<Texts>(rt.fontLibrary(), word); });
    rt.scenes().gotoScene("plain");
    rt.advance(50);
    rt.renderer().drawFrame(rt.stage());
    rt.scenes().gotoScene("Riga", 1000);
    rt.advance(17);

    rt.renderer().drawFrame(rt.stage());
    EXPECT_TRUE(rt.stage().isDirty()) << "some texts wait for the next frame";
    int frames = 1;
    while (rt.stage().isDirty() && frames < 24) {
        rt.renderer().drawFrame(rt.stage());
        ++frames;
    }
    EXPECT_FALSE(rt.stage().isDirty()) << "every text is there within a few frames";
    EXPECT_GT(frames, 1);
    EXPECT_LT(frames, 12);

    // Halfway through another fade, drawn at once as a picture: its last line is there already.
    rt.scenes().gotoScene("plain", 0);
    rt.advance(1100);
    auto before = rt.screenshot();
    rt.scenes().gotoScene("Verso", 1000);
    rt.advance(500);
    auto shot = rt.screenshot();
    int lit = 0;
    for (int x = 600; x < 936; ++x)
        for (int y = 1860; y < 1980; ++y) lit += pixelAt(*shot, x, y).r > pixelAt(*before, x, y).r + 40;
    EXPECT_GT(lit, 50) << "the last line shows, half faded in";
}

TEST_F(RendererTest, UnderAFadeTheNewScreensTextsArriveOverItsFirstFrames) {
    rt().renderer().setDecodeOffFrame(true);
    textsArriveOverTheFadesFirstFrames(rt());
}

TEST_F(RendererTest, UnderAFadeTheNewScreensTextsArriveOverItsFirstFramesWithoutAThread) {
    rt().renderer().setSpreadUnderFade(true);
    textsArriveOverTheFadesFirstFrames(rt());
}

// A still screen keeps what it shows; of what it no longer shows only the small pictures of objects
// still alive stay (a screen one goes back to draws its texts at once), never a big one.
TEST_F(RendererTest, SettlingKeepsOnlySmallPicturesOfWhatIsNotShown) {
    auto gone = layer().add<Group>();
    auto big = gone->add<Rect>(768, 1024);
    big->setPosition(384, 512);
    big->setFill(Fill::radial({{0.8, 0, 0.2, 1}, {0.149, 0.0078, 0.0313, 1}, 0, 1}));
    auto label = gone->add<Text>(rt().fontLibrary(), TextOptions("Ritorno", "DejaVuSerif.ttf", 30).colored({1, 0, 0, 1}));
    label->setPosition(384, 100);
    rt().renderer().drawFrame(rt().stage());
    const std::size_t shown = rt().renderer().cachedBytes();
    ASSERT_GT(shown, std::size_t{768 * 1024 * 4 * 4}) << "the gradient's picture, at two pixels a unit";

    rt().renderer().settle();
    EXPECT_EQ(rt().renderer().cachedBytes(), shown) << "what the screen shows stays";
    gone->setVisible(false);
    rt().renderer().drawFrame(rt().stage());
    rt().renderer().drawFrame(rt().stage());
    rt().renderer().settle();
    const std::size_t kept = rt().renderer().cachedBytes();
    EXPECT_GT(kept, 0u) << "the label's pictures stay";
    EXPECT_LE(kept, TextureCache::kKeptUndrawn);
}

// Off the frame, a new photo costs its frame nothing and shows from the next frame after its
// decode; a picture of the screen waits for it, and so does a composited scene.
TEST_F(RendererTest, PhotosDecodedOffTheFrameShowOnTheNextFrame) {
    rt().renderer().setDecodeOffFrame(true);
    auto scene = layer().add<Group>();
    scene->setComposited(true);
    auto photo = scene->add<Image>("assets/img2.jpg", 400, 400);
    photo->setPosition(384, 512);
    rt().renderer().drawFrame(rt().stage());
    EXPECT_TRUE(rt().stage().isDirty()) << "drawn again once the decode is done";
    EXPECT_TRUE(rt().images().hasPending());

    auto shot = rt().screenshot();  // waits for the decode
    EXPECT_FALSE(rt().images().hasPending());
    EXPECT_FALSE(near(pixelAt(*shot, 768, 1024), {0, 0, 0, 255}, 0)) << "the photo is in the picture";

    rt().renderer().drawFrame(rt().stage());
    EXPECT_FALSE(rt().stage().isDirty());
    auto again = rt().screenshot();
    EXPECT_TRUE(near(pixelAt(*again, 768, 1024), pixelAt(*shot, 768, 1024), 0));
}

// A screen-sized gradient is rasterised on a worker thread: the frames go on without it until it
// is done, a picture of the screen waits for it.
TEST_F(RendererTest, BigGradientsAreRasterisedOffTheFrame) {
    rt().renderer().setDecodeOffFrame(true);
    auto scene = layer().add<Group>();
    scene->setComposited(true);
    const auto screenGradient = [&](Color inner) {
        auto bg = scene->add<Rect>(768, 1024);
        bg->setPosition(384, 512);
        bg->setFill(Fill::radial({inner, {0, 0, 0, 1}, 0.5, 0.5, 0, 1}));
        return bg;
    };
    screenGradient({1, 0, 0, 1});
    rt().renderer().drawFrame(rt().stage());
    EXPECT_TRUE(rt().stage().isDirty()) << "drawn again once the raster is done";
    auto shot = rt().screenshot();
    EXPECT_TRUE(near(pixelAt(*shot, 768, 1024), {255, 0, 0, 255}, 4)) << "the picture waited for it";

    screenGradient({0, 0, 1, 1});
    rt().renderer().drawFrame(rt().stage());
    EXPECT_TRUE(rt().stage().isDirty());
    for (int i = 0; i < 400 && rt().stage().isDirty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        rt().renderer().drawFrame(rt().stage());
    }
    EXPECT_FALSE(rt().stage().isDirty()) << "a later frame has it";
    shot = rt().screenshot();
    EXPECT_TRUE(near(pixelAt(*shot, 768, 1024), {0, 0, 255, 255}, 4));
}

// A photo still on its way shows its stand-in, in an image and in a shape's fill, inside a
// composited scene too; once the file comes, every picture made from the stand-in is made again.
TEST_F(RendererTest, AnImageFileThatComesReplacesItsStandInEverywhere) {
    testsupport::TempDir dir;
    const std::string file = (dir.path() / "img9.png").string();
    rt().images().setStandIn([&](const std::string& path) {
        SurfacePtr red = path == file ? newArgbSurface(2, 16) : nullptr;
        if (red) SDL_FillRect(red.get(), nullptr, 0xffff0000u);
        return red;
    });
    auto scene = layer().add<Group>();
    scene->setComposited(true);
    auto image = scene->add<Image>(file, 200, 200);
    image->setPosition(200, 200);
    auto card = scene->add<RoundedRect>(200, 200, 20);
    card->setPosition(500, 200);
    card->setFill(Fill::image(file));
    const std::pair<int, int> inImage{400, 400}, inCard{1000, 400};

    auto shot = rt().screenshot();
    EXPECT_TRUE(near(pixelAt(*shot, inImage.first, inImage.second), {255, 0, 0, 255}, 2));
    EXPECT_TRUE(near(pixelAt(*shot, inCard.first, inCard.second), {255, 0, 0, 255}, 2));

    SurfacePtr blue = newArgbSurface(16, 16);
    SDL_FillRect(blue.get(), nullptr, 0xff0000ffu);
    ASSERT_TRUE(saveSurface(*blue, file, ImageFormat::Png).ok());
    rt().images().forget(file);
    rt().renderer().imageChanged(file);
    shot = rt().screenshot();
    EXPECT_TRUE(near(pixelAt(*shot, inImage.first, inImage.second), {0, 0, 255, 255}, 2));
    EXPECT_TRUE(near(pixelAt(*shot, inCard.first, inCard.second), {0, 0, 255, 255}, 2));
}

TEST_F(RendererTest, ObjectPictureKeepsStraightAlphaAndJpegGetsABackground) {
    auto group = layer().add<Group>();
    auto half = group->add<Rect>(50, 50);
    half->setPosition(100, 100);
    half->setFillColor({1, 1, 1, 0.5});
    auto red = group->add<Rect>(50, 50);
    red->setPosition(150, 100);
    red->setFill(Fill::linear({1, 0, 0, 1}, {1, 0, 0, 1}));  // a rasterised shape, not the plain-rect path

    auto png = rt().renderObject(*group, std::nullopt);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->w, 200);  // 100 units wide, 2 pixels each
    EXPECT_EQ(png->h, 100);
    EXPECT_TRUE(near(pixelAt(*png, 50, 50), Rgba{255, 255, 255, 128})) << "white at half opacity, not grey";
    EXPECT_TRUE(near(pixelAt(*png, 150, 50), Rgba{255, 0, 0, 255}));

    testsupport::TempDir dir;
    const auto file = dir.path() / "card.jpeg";
    ASSERT_TRUE(rt().renderToFile(*group, file, 95).ok());
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr);
    auto argb = adoptSurface(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_FreeSurface(loaded);
    EXPECT_TRUE(near(pixelAt(*argb, 50, 50), Rgba{128, 128, 128, 255}, 6)) << "composited on black";
}

// A baked group is one picture under its name: every pixel opaque when asked for, shown by an
// Image of that name, and unchanged when the group changes afterwards.
TEST_F(RendererTest, ABakedGroupIsOnePictureThatAnImageShows) {
    auto art = std::make_shared<Group>();
    auto base = art->add<Rect>(60, 40);
    base->setAnchor(0, 0);
    base->setFill(Fill::linear({0, 0.4, 0.8, 1}, {0, 0.1, 0.3, 1}));
    auto panel = art->add<RoundedRect>(40, 20, 6);
    panel->setAnchor(0, 0);
    panel->setPosition(10, 10);
    panel->setFillColor({1, 1, 1, 0.05});

    ASSERT_TRUE(rt().bakeImage("baked:asdrawn", *art, Color{0, 0.1, 0.3, 1}));
    ASSERT_TRUE(rt().bakeImage("baked:opaque", *art, Color{0, 0.1, 0.3, 1}, BakeAlpha::Opaque));
    auto asDrawn = rt().images().load("baked:asdrawn");
    auto opaque = rt().images().load("baked:opaque");
    ASSERT_TRUE(asDrawn && opaque);
    EXPECT_EQ(opaque->w, 120);
    EXPECT_EQ(opaque->h, 80);
    for (int y = 0; y < opaque->h; ++y)
        for (int x = 0; x < opaque->w; ++x) {
            EXPECT_EQ(pixelAt(*opaque, x, y).a, 255) << x << "," << y;
            const Rgba a = pixelAt(*asDrawn, x, y), o = pixelAt(*opaque, x, y);
            EXPECT_TRUE(a.r == o.r && a.g == o.g && a.b == o.b) << "only the alpha changes";
        }

    panel->setFillColor({1, 0, 0, 1});  // the picture is what was drawn then
    auto image = layer().add<Image>("baked:opaque", 60, 40);
    image->setAnchor(0, 0);
    image->setPosition(100, 200);
    auto shot = rt().screenshot();
    EXPECT_TRUE(near(pixelAt(*shot, 2 * 100 + 2, 2 * 200 + 2), pixelAt(*opaque, 2, 2)));
    EXPECT_TRUE(near(pixelAt(*shot, 2 * 100 + 40, 2 * 200 + 30), pixelAt(*opaque, 40, 30)));
    EXPECT_LT(pixelAt(*shot, 2 * 100 + 40, 2 * 200 + 30).r, 100) << "not the red drawn later";
}

TEST_F(RendererTest, RoundShapesHaveSoftEdgesAndGradientsTheirEndColours) {
    auto card = layer().add<RoundedRect>(200, 100, 40);
    card->setAnchor(0, 0);
    card->setPosition(0, 0);
    card->setFill(Fill::radial({{1, 0, 0, 1}, {0, 0, 1, 1}, 0.5, 0.5, 0.1, 0.4}));
    auto pic = rt().renderObject(*card, std::nullopt);
    ASSERT_TRUE(pic);
    EXPECT_EQ(pixelAt(*pic, 2, 2).a, 0) << "outside the rounded corner";
    int soft = 0;
    for (int i = 0; i < 80; ++i) {
        const int a = pixelAt(*pic, i, i).a;
        if (a > 0 && a < 255) ++soft;
    }
    EXPECT_GE(soft, 1) << "the corner's edge is anti-aliased";
    EXPECT_TRUE(near(pixelAt(*pic, pic->w / 2, pic->h / 2), Rgba{255, 0, 0, 255})) << "inner colour at the centre";
    EXPECT_TRUE(near(pixelAt(*pic, 10, pic->h / 2), Rgba{0, 0, 255, 255})) << "outer colour far from it";
}

// Two shapes that look alike share one picture; one anchored at its centre and one at its corner
// must still each be painted where they stand.
TEST_F(RendererTest, LookalikeShapesWithOtherAnchorsEachDrawWhereTheyAre) {
    const Fill fill = Fill::linear({1, 0, 0, 1}, {0, 0, 1, 1});
    auto centred = layer().add<Rect>(200, 100);
    centred->setPosition(100, 50);
    centred->setFill(fill);
    auto cornered = layer().add<Rect>(200, 100);
    cornered->setAnchor(0, 0);
    cornered->setPosition(300, 0);
    cornered->setFill(fill);
    auto shot = rt().screenshot();
    ASSERT_TRUE(shot);
    for (double x : {20.0, 320.0}) {
        EXPECT_TRUE(near(pixelAt(*shot, static_cast<int>(2 * (x + 80)), 2 * 2), Rgba{255, 0, 0, 255}, 12)) << x;
        EXPECT_TRUE(near(pixelAt(*shot, static_cast<int>(2 * (x + 80)), 2 * 98), Rgba{0, 0, 255, 255}, 12)) << x;
    }
    EXPECT_TRUE(near(pixelAt(*shot, 2 * 250, 2 * 20), Rgba{0, 0, 0, 255})) << "nothing between them";
    // Anchored anew after it was drawn, in the same place: the same pixels.
    cornered->setAnchor(0.5, 0.5);
    cornered->setPosition(400, 50);
    shot = rt().screenshot();
    EXPECT_TRUE(near(pixelAt(*shot, 2 * 400, 2 * 98), Rgba{0, 0, 255, 255}, 12));
    EXPECT_TRUE(near(pixelAt(*shot, 2 * 250, 2 * 20), Rgba{0, 0, 0, 255}));
}

TEST_F(RendererTest, CaptureAreaRotationTintAndSheetFrames) {
    auto blue = layer().add<Rect>(100, 20);
    blue->setPosition(200, 200);
    blue->setFill(Fill::linear({0, 0, 1, 1}, {0, 0, 1, 1}));
    blue->setRotation(90);  // now 20 wide and 100 high

    auto sheetPic = newArgbSurface(20, 10);
    SDL_Rect left{0, 0, 10, 10}, right{10, 0, 10, 10};
    SDL_FillRect(sheetPic.get(), &left, 0xffffffffu);
    SDL_FillRect(sheetPic.get(), &right, 0xff00ff00u);
    rt().images().put("test:sheet", sheetPic);
    auto sheet = std::make_shared<const ImageSheet>("test:sheet", std::vector<PixelRect>{{0, 0, 10, 10}, {10, 0, 10, 10}});
    auto white = layer().add<SheetFrame>(sheet, 0, 40, 40);
    white->setPosition(500, 200);
    white->setTint({1, 0, 0, 1});  // white tinted red
    auto green = layer().add<SheetFrame>(sheet, 1, 40, 40);
    green->setPosition(600, 200);

    auto area = rt().captureArea(Box::fromSize(150, 150, 500, 100));
    ASSERT_TRUE(area);
    EXPECT_EQ(area->w, 1000);
    EXPECT_EQ(area->h, 200);
    const auto at = [&](double x, double y) { return pixelAt(*area, static_cast<int>((x - 150) * 2), static_cast<int>((y - 150) * 2)); };
    EXPECT_TRUE(near(at(200, 160), Rgba{0, 0, 255, 255})) << "the turned bar reaches up";
    EXPECT_TRUE(near(at(230, 200), Rgba{0, 0, 0, 255})) << "and is no longer wide";
    EXPECT_TRUE(near(at(500, 200), Rgba{255, 0, 0, 255}));
    EXPECT_TRUE(near(at(600, 200), Rgba{0, 255, 0, 255}));
}

TEST_F(RendererTest, SteadyAndChangingTintsAndAlphasLookTheSame) {
    auto white = newArgbSurface(8, 8);
    SDL_FillRect(white.get(), nullptr, 0xffffffffu);
    rt().images().put("test:white", white);
    auto image = layer().add<Image>("test:white", 100, 100);  // scaled up, so also drawn from a scaled copy
    image->setPosition(100, 100);
    image->setTint({1, 0.5, 0, 1});
    image->setAlpha(0.5);
    const Rgba expected{128, 64, 0, 255};  // orange at half opacity over black
    auto first = rt().screenshot();        // steady: colour and alpha baked into a copy
    EXPECT_TRUE(near(pixelAt(*first, 200, 200), expected)) << pixelAt(*first, 200, 200).g;
    for (double a : {0.6, 0.55, 0.5}) {    // changing from frame to frame: modulated on the fly
        image->setAlpha(a);
        rt().renderer().drawFrame(app.stage());
    }
    image->setScale(1.01, 1.01);
    auto moving = rt().screenshot();
    EXPECT_TRUE(near(pixelAt(*moving, 200, 200), expected));
}

// A gradient rectangle on whole pixels is drawn as a plain copy of its opaque part: what lies
// around it must stay as it was.
TEST_F(RendererTest, AShapeOnWholePixelsCoversExactlyItsBox) {
    auto below = layer().add<Rect>(400, 400);
    below->setAnchor(0, 0);
    below->setFill(Fill::linear({0, 1, 0, 1}, {0, 1, 0, 1}));
    auto card = layer().add<Rect>(100, 50);
    card->setAnchor(0, 0);
    card->setPosition(50, 50);  // device pixels 100..300 x 100..200
    card->setFill(Fill::linear({1, 0, 0, 1}, {0, 0, 1, 1}));
    auto shot = rt().screenshot();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(near(pixelAt(*shot, 99, 150), Rgba{0, 255, 0, 255})) << "left of it";
    EXPECT_TRUE(near(pixelAt(*shot, 300, 150), Rgba{0, 255, 0, 255})) << "right of it";
    EXPECT_TRUE(near(pixelAt(*shot, 200, 99), Rgba{0, 255, 0, 255})) << "above it";
    EXPECT_TRUE(near(pixelAt(*shot, 200, 200), Rgba{0, 255, 0, 255})) << "below it";
    EXPECT_TRUE(near(pixelAt(*shot, 100, 100), Rgba{255, 0, 0, 255}, 12)) << "its first pixel";
    EXPECT_TRUE(near(pixelAt(*shot, 299, 199), Rgba{0, 0, 255, 255}, 12)) << "its last pixel";
    // With round corners the picture has no plain core: its soft corners blend with what is below.
    auto round = layer().add<RoundedRect>(100, 50, 20);
    round->setAnchor(0, 0);
    round->setPosition(50, 120);  // device pixels 100..300 x 240..340
    round->setFill(Fill::linear({1, 0, 0, 1}, {1, 0, 0, 1}));
    shot = rt().screenshot();
    EXPECT_TRUE(near(pixelAt(*shot, 101, 241), Rgba{0, 255, 0, 255})) << "outside the round corner";
    EXPECT_TRUE(near(pixelAt(*shot, 200, 290), Rgba{255, 0, 0, 255})) << "inside";
}

// Texts are drawn from glyphs made in their look while it is steady, and modulated on the fly
// while it changes; texts laid out alike (a quote and its shadow) share one set of glyphs. Every
// way must give the same pixels.
TEST_F(RendererTest, TextsLookTheSameSteadyOrChanging) {
    const auto make = [&](Color c, double y) {
        auto t = layer().add<Text>(rt().fontLibrary(), TextOptions("Ciao è qui", "DejaVuSerif.ttf", 40).colored(c));
        t->setPosition(200, y);
        return t;
    };
    auto shadow = make({0, 0, 1, 0.65}, 103);
    auto quote = make({1, 0.5, 0, 1}, 100);
    rt().renderer().drawFrame(app.stage());
    for (double a : {0.9, 0.7}) {
        quote->setAlpha(a);
        shadow->setAlpha(a);
        auto changing = rt().screenshot();  // the look differs from the last frame's: modulated
        auto steady = rt().screenshot();    // the same look again: its own glyphs
        ASSERT_TRUE(changing && steady);
        int lit = 0, shaded = 0;
        for (int y = 60; y < 260; ++y)
            for (int x = 100; x < 700; ++x) {
                const Rgba p = pixelAt(*changing, x, y), q = pixelAt(*steady, x, y);
                ASSERT_TRUE(near(p, q, 3)) << a << " at " << x << "," << y;  // SDL rounds its modulation down
                if (q.r > 100) ++lit;
                if (q.b > 60 && q.r < 20) ++shaded;
            }
        EXPECT_GT(lit, 100) << "the quote is drawn";
        EXPECT_GT(shaded, 20) << "and its shadow shows under it";
    }
}

TEST_F(RendererTest, DrawingClearsTheDirtyFlagAndChangesSetIt) {
    auto r = layer().add<Rect>(10, 10);
    rt().renderer().drawFrame(app.stage());
    EXPECT_FALSE(app.stage().isDirty());
    app.advance(100);
    EXPECT_FALSE(app.stage().isDirty()) << "nothing changed, nothing to draw";
    r->setX(5);
    EXPECT_TRUE(app.stage().isDirty());
    rt().renderer().drawFrame(app.stage());
    auto detached = std::make_shared<Rect>(1, 1);
    detached->setX(3);
    EXPECT_FALSE(app.stage().isDirty()) << "objects outside the tree do not count";
}

// A screenshot is opaque, as a phone's is, even where translucent layers were blended over one
// another.
TEST_F(RendererTest, ScreenshotsOnABackgroundAreOpaque) {
    Group& g = rt().stage().scenesLayer();
    auto bg = g.add<Rect>(768, 1024);
    bg->setPosition(384, 512);
    bg->setFillColor({0.2, 0.4, 0.6, 1});
    for (int i = 0; i < 6; ++i) {
        auto veil = g.add<RoundedRect>(500 - 60 * i, 700 - 80 * i, 24);
        veil->setPosition(384, 512);
        veil->setFillColor({1, 1, 1, 0.12 + 0.1 * i});
    }
    for (const auto& background : {std::optional<Color>(Color{0, 0, 0, 1}), std::optional<Color>(Color{1, 1, 1, 1})}) {
        auto shot = rt().screenshot(background);
        ASSERT_TRUE(shot);
        int translucent = 0;
        for (int y = 0; y < shot->h; y += 3)
            for (int x = 0; x < shot->w; x += 3) translucent += enginetest::pixelAt(*shot, x, y).a != 255;
        EXPECT_EQ(translucent, 0);
    }
}

}  // namespace
}  // namespace engine
