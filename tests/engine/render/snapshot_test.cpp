// A whole scene compared with a reference kept as text, so that any change
// in how things are drawn shows up: sprites with alpha, scale, opacity and
// tint; a turned parent with a child; TrueType and bitmap-font labels; a
// clipped scroll view; a nine-slice panel; a progress timer; an armature.
//
// The reference (tests/fixtures/render/fixture_scene.txt) holds a hash of the
// exact pixels and the mean colour of each 20x20 cell. An equal hash passes at
// once; otherwise every cell must be within kTolerance per channel, so that a
// different FreeType build cannot fail the test but a misplaced, missing,
// wrongly tinted or unclipped node does.
//
//   LAWN_RENDER_REGENERATE=1  rewrites the reference from this machine's frame
//   LAWN_RENDER_OUTPUT=DIR    also writes the frame as DIR/fixture_scene.png

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/anim/armature.h"
#include "engine/bitmap_label.h"
#include "engine/label.h"
#include "engine/progress_timer.h"
#include "engine/scale9_sprite.h"
#include "engine/sprite.h"
#include "engine/ui/scroll_view.h"
#include "render_test_env.h"

using namespace rendertest;
using engine::Color4;
using engine::Vec2;

namespace {

// The rendered frame is cut into 800 / 20 = 40 columns and 480 / 20 = 24 rows, 960 cells with no
// pixels left over. The test builds the scene, renders one frame and lets describe reduce it to a
// hash and cell means. It then either writes that through toText or reads the stored reference
// back with parse and compares. toText and parse share one text format and must change together,
// and a new cell size needs a regenerated reference.
constexpr int kCell = 20;
constexpr int kColumns = 800 / kCell;
constexpr int kRows = 480 / kCell;
// Applies to the mean of 400 pixels, so stray pixels hardly count: one pixel off by 255 moves a
// cell by less than 1. At least 13 pixels of a cell must change by the full 255 before its mean is
// more than 8 off.
constexpr int kTolerance = 8;
// Regenerating writes to this same path, so a rewritten reference is what the next run reads.
const std::string kReference = std::string(LAWN_FIXTURE_DIR) + "/render/fixture_scene.txt";

// Used both for the frame just drawn and for the stored file, so the two compare field by field.
// The cell at (col, row) sits at index row * kColumns + col.
struct Reference {
    std::string hash;
    std::vector<Rgb> cells;  // row by row, top row first
};

// Each byte is mixed in before the multiplication, so the order of the bytes matters as well as
// their values. The unsigned product wraps modulo 2^64 by the rules of the language. Changing a
// constant here changes the hashes, and a stored reference then passes through its cells alone.
uint64_t fnv1a(const std::vector<uint8_t>& bytes) {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

// Works in image coordinates, row 0 at the top, unlike the scene, whose y grows upwards. The loops
// run over the fixed 800x480 grid and not over the size of the image, so the frame must be at
// least that large.
Reference describe(const engine::Image& frame) {
    Reference r;
    char hex[17];
    // Zero padding keeps the text at 16 digits, which with the terminator fills hex exactly. The
    // hashes are compared as strings, so a dropped leading zero would look like a different
    // picture.
    std::snprintf(hex, sizeof(hex), "%016llx", static_cast<unsigned long long>(fnv1a(frame.pixels())));
    r.hash = hex;
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            // The largest sum is 400 * 255 = 102000, which fits even a 32-bit long.
            long sum[3] = {0, 0, 0};
            for (int y = row * kCell; y < (row + 1) * kCell; ++y) {
                for (int x = col * kCell; x < (col + 1) * kCell; ++x) {
                    const Rgb p = pixelAt(frame, x, y);
                    sum[0] += p.r;
                    sum[1] += p.g;
                    sum[2] += p.b;
                }
            }
            // Adding half the divisor rounds to the nearest value where plain division would cut
            // off: a sum of 1000 gives (1000 + 200) / 400 = 3, not 2.
            const long n = kCell * kCell;
            r.cells.push_back(Rgb{static_cast<int>((sum[0] + n / 2) / n),
                                  static_cast<int>((sum[1] + n / 2) / n),
                                  static_cast<int>((sum[2] + n / 2) / n)});
        }
    }
    return r;
}

// The counterpart of parse: the explanatory lines begin with # so that parse skips them. Their
// 800x480, 20x20 and 40 by 24 are plain text and do not follow the constants, unlike the "cells"
// line.
std::string toText(const Reference& r) {
    std::ostringstream out;
    out << "# The fixture scene of tests/engine/render/snapshot_test.cpp: an 800x480 frame\n"
        << "# as the mean colour (RRGGBB) of each 20x20 cell, 40 columns by 24 rows, top row\n"
        << "# first, after the FNV-1a hash of its exact RGBA pixels. Regenerate it after an\n"
        << "# intended change (and look at the frame first: LAWN_RENDER_OUTPUT=DIR):\n"
        << "#   LAWN_RENDER_REGENERATE=1 <build>/tests/engine_render_tests --gtest_filter='*Snapshot*'\n"
        << "pixels " << r.hash << "\n"
        << "cells " << kColumns << "x" << kRows << "\n";
    char hex[8];
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            const Rgb& c = r.cells[static_cast<std::size_t>(row * kColumns + col)];
            // A mean of byte values stays within 0 to 255, so two digits per channel are enough
            // and the text has the six digits parse insists on.
            std::snprintf(hex, sizeof(hex), "%02x%02x%02x", c.r, c.g, c.b);
            out << (col ? " " : "") << hex;
        }
        out << "\n";
    }
    return out.str();
}

// Returns false with the reason in error, and r may then be partly filled. Cells are appended
// without clearing, so r must come in empty. A file without a "pixels" line leaves the hash empty,
// which cannot equal a 16-digit one, and the cells decide.
bool parse(const std::string& path, Reference& r, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "pixels") {
            words >> r.hash;
        } else if (word == "cells") {
            // The dimensions are there for the reader; the count after the loop is what gets
            // checked.
            continue;
        } else {
            // The first word of this line is already consumed as a possible keyword, so the line
            // is read again from its start; going on with words would lose the first cell of each
            // row.
            for (std::istringstream cells(line); cells >> word;) {
                unsigned v = 0;
                // %06x sets a maximum width only, so sscanf alone would take "ff" as a colour. The
                // length test is what demands six characters.
                if (word.size() != 6 || std::sscanf(word.c_str(), "%06x", &v) != 1) {
                    error = "bad cell \"" + word + "\"";
                    return false;
                }
                // "ff8000" gives 0xff8000, split into 255, 128 and 0. Six digits hold 24 bits, so
                // the top channel needs no mask.
                r.cells.push_back(Rgb{static_cast<int>(v >> 16), static_cast<int>((v >> 8) & 0xFF),
                                      static_cast<int>(v & 0xFF)});
            }
        }
    }
    // The comparison indexes both references up to kColumns * kRows, so a short file has to be
    // refused here.
    if (r.cells.size() != static_cast<std::size_t>(kColumns * kRows)) {
        error = "expected " + std::to_string(kColumns * kRows) + " cells, found " +
                std::to_string(r.cells.size());
        return false;
    }
    return true;
}

// Measures from pixel centres and leaves a hard edge without smoothing. For d = 48 the radius is
// 24: pixel (0, 24) has a squared distance of 552.5, within 576, while the corner (0, 0) has
// 1104.5 and stays transparent.
std::shared_ptr<engine::Image> disc(int d, Color4 c) {
    return makeImage(d, d, [d, c](int x, int y) {
        const float r = d * 0.5f, dx = x + 0.5f - r, dy = y + 0.5f - r;
        return dx * dx + dy * dy <= r * r ? c : Color4(0, 0, 0, 0);
    });
}

// The command in the reference's header selects the test with *Snapshot*, so that filter has to
// follow a new class name.
class Snapshot : public RenderTest {
  protected:
    // Pictures are registered before the sprites that name them. The function returns void because
    // the ASSERT macros inside it require that.
    void buildScene() {
        // A dusk-blue gradient backdrop.
        addImage("fx/backdrop.png", makeImage(800, 480, [](int, int y) {
                     // Runs from (20, 40, 90) in the top row to (20, 119, 209) in the bottom one,
                     // so no channel leaves the byte range.
                     return Color4(20, static_cast<uint8_t>(40 + y / 6), static_cast<uint8_t>(90 + y / 4),
                                   255);
                 }));
        addImage("fx/disc.png", disc(48, Color4(255, 255, 255, 255)));
        addImage("fx/box.png", quadrantImage(40, 40));
        addImage("fx/checker.png", makeImage(160, 320, [](int x, int y) {
                     return ((x / 20 + y / 20) % 2) ? Color4(230, 200, 40, 255) : Color4(60, 120, 30, 255);
                 }));
        addImage("fx/frame9.png", makeImage(30, 30, [](int x, int y) {
                     // The border is 4 pixels wide, x 0 to 3 and 26 to 29, to match the inner
                     // rectangle (4, 4, 22, 22) given to the panel below. Change one and the
                     // border would be stretched along with the middle.
                     const bool border = x < 4 || y < 4 || x >= 26 || y >= 26;
                     return border ? Color4(250, 240, 220, 255) : Color4(140, 70, 30, 220);
                 }));
        addImage("text/digits.png", makeImage(128, 64, [](int x, int y) {
                     // One solid block in place of drawn digits: glyphs cut from it come out as
                     // filled boxes, which is enough to show their position, size and spacing.
                     return (y < 14 && x < 96) ? Color4(255, 230, 120, 255) : Color4(0, 0, 0, 0);
                 }));

        engine::Sprite* backdrop = engine::Sprite::create("fx/backdrop.png");
        backdrop->setAnchor(Vec2(0, 0));
        // The negative z keeps the backdrop behind its siblings whatever order they are added in.
        scene->addChild(backdrop, -10);

        // A row of discs: tinted, faded, squashed.
        const engine::Color3 tints[] = {engine::Color3(255, 80, 80), engine::Color3(80, 255, 80),
                                        engine::Color3(80, 80, 255), engine::Color3(255, 255, 80),
                                        engine::Color3(255, 255, 255)};
        // The first disc is tinted but opaque and round. The last, i = 4, is centred at x = 340
        // with opacity 255 - 160 = 95 and a vertical scale of 0.4, about 19 units high; its tint
        // is white, so only fading and squashing show there.
        for (int i = 0; i < 5; ++i) {
            engine::Sprite* d = engine::Sprite::create("fx/disc.png");
            d->setPosition(60 + i * 70, 420);
            d->setColor(tints[i]);
            d->setOpacity(static_cast<uint8_t>(255 - i * 40));
            d->setScale(1.f, 1.f - i * 0.15f);
            scene->addChild(d);
        }

        // A turned parent carrying a child.
        engine::Sprite* parent = engine::Sprite::create("fx/box.png");
        parent->setPosition(520, 380);
        parent->setRotation(30);
        scene->addChild(parent);
        // Placed in the parent's space: the turns add up to 30 - 60 = -30 degrees, and half of 40
        // makes the box 20 units wide. The four colours of the picture make a wrong turn visible.
        engine::Sprite* child = engine::Sprite::create("fx/box.png");
        child->setPosition(60, 20);
        child->setScale(0.5f);
        child->setRotation(-60);
        parent->addChild(child);

        engine::Label* title = engine::Label::create("Lawn 123", "", 30);
        title->setPosition(660, 430);
        title->setColor(engine::Color3(255, 250, 210));
        scene->addChild(title);

        engine::BitmapLabel* digits = engine::BitmapLabel::create("2048", "text/digits.fnt");
        digits->setPosition(660, 380);
        digits->setScale(1.5f);
        scene->addChild(digits);

        // A scroll view showing part of a checker board, with a disc crossing its edge.
        engine::ScrollView* scroll = engine::ScrollView::create();
        scroll->setSize(engine::Size(160, 150));
        scroll->setPosition(40, 60);
        scroll->setBackgroundColor(engine::Color3(10, 10, 10));
        scroll->setInnerSize(engine::Size(160, 320));
        engine::Sprite* board = engine::Sprite::create("fx/checker.png");
        board->setAnchor(Vec2(0, 0));
        scroll->addContent(board);
        // Centred on the right edge of the 160-wide content with a radius of 24, so its right half
        // must be cut off. Unscrolled, the view shows the top 150 of 320 units, from 170 up, which
        // puts the disc 80 units above the view's lower edge.
        engine::Sprite* edge = engine::Sprite::create("fx/disc.png");
        edge->setPosition(160, 250);
        scroll->addContent(edge, 1);
        scene->addChild(scroll);

        engine::Scale9Sprite* panel =
            engine::Scale9Sprite::create("fx/frame9.png", engine::Rect(4, 4, 22, 22), engine::Size(220, 120));
        panel->setAnchor(Vec2(0, 0));
        panel->setPosition(250, 60);
        scene->addChild(panel);

        engine::ProgressTimer* timer = engine::ProgressTimer::create(engine::Sprite::create("fx/disc.png"));
        timer->setPercentage(60);
        timer->setScale(1.6f);
        timer->setPosition(360, 260);
        timer->setColor(engine::Color3(120, 220, 255));
        scene->addChild(timer);

        // An armature half-way through a movement.
        const std::string json = R"({"version": 1, "armatures": [{"name": "waver",
          "bones": [{"name": "body", "displays": [{"image": "fx/box.png"}]},
                    {"name": "arm", "parent": "body", "x": 30, "y": 10, "displays": [{"image": "fx/disc.png", "scaleX": 0.4, "scaleY": 0.4}]}],
          "movements": [{"name": "wave", "duration": 20,
            "timelines": [{"bone": "body", "frames": [{"frame": 0}, {"frame": 19, "rotation": -80, "scaleY": 1.5}]}]}]}]})";
        // The data must be registered before create, which finds the armature by its name. The arm
        // has no timeline of its own and moves through its parent, the body.
        ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureData("publish/waver.ExportJson",
                                                                            json.data(), json.size()));
        engine::Armature* waver = engine::Armature::create("waver");
        ASSERT_NE(waver, nullptr);
        waver->setPosition(620, 180);
        scene->addChild(waver);
        waver->animation().play("wave");
        // Has to follow play. Frame 10 lies between the keys at 0 and 19, so the pose is an
        // interpolated one that neither key gives by itself.
        tick(11);  // frame 10
    }
};

}  // namespace

// The order matters: the picture is written before anything can end the test, and regenerating
// comes before parse, so it works with no reference on disk.
TEST_F(Snapshot, TheFixtureSceneMatchesItsReference) {
    buildScene();
    engine::Image frame = render();
    const Reference actual = describe(frame);

    if (const char* dir = std::getenv("LAWN_RENDER_OUTPUT"); dir && *dir)
        frame.writePng(std::string(dir) + "/fixture_scene.png");
    // Unset, empty and "0" mean no; any other value, even "no", rewrites the file.
    if (const char* regen = std::getenv("LAWN_RENDER_REGENERATE");
        regen && *regen && std::string(regen) != "0") {
        // The temporary stream closes at the end of the statement, so the text is handed over
        // before the skip returns from the test. A regenerating run is thus reported as skipped,
        // not as passed.
        std::ofstream(kReference) << toText(actual);
        GTEST_SKIP() << "rewrote " << kReference;
    }

    Reference expected;
    std::string error;
    ASSERT_TRUE(parse(kReference, expected, error)) << error;
    if (actual.hash == expected.hash) return;

    int worst = 0, differing = 0;
    std::ostringstream where;
    for (int i = 0; i < kColumns * kRows; ++i) {
        const Rgb& a = actual.cells[static_cast<std::size_t>(i)];
        const Rgb& e = expected.cells[static_cast<std::size_t>(i)];
        // The largest channel difference counts: (100, 50, 20) against (104, 41, 20) gives 9, one
        // over the tolerance.
        const int d = std::max({std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b)});
        worst = std::max(worst, d);
        // The increment runs only for cells over the tolerance and counts them all, while the
        // first 12 are spelled out. Index 45 is reported as cell (5, 1).
        if (d > kTolerance && differing++ < 12)
            where << " cell (" << i % kColumns << ", " << i / kColumns << ") is " << a << ", expected " << e
                  << ";";
    }
    EXPECT_EQ(differing, 0) << differing << " cells differ by more than " << kTolerance << " (worst " << worst
                            << "):" << where.str()
                            << " Write the frame with LAWN_RENDER_OUTPUT=DIR to look at it.";
}
