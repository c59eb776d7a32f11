// The generated art, fonts and sounds as the engine reads them: every PNG
// decodes, every sheet loads whole with its frames inside its texture, every
// skeleton registers and builds armatures whose displays all exist, every
// bitmap font parses with its glyphs on its page, and every file the
// descriptions (tools/art, tools/fonts, tools/sound) name was made.

#include <map>
#include <regex>
#include <set>

#include "art_test_env.h"
#include "engine/anim/armature.h"
#include "engine/bitmap_font.h"
#include "engine/image.h"
#include "engine/ref.h"

using namespace art_test;

namespace {

// Splits one description line at spaces, tabs and carriage returns. A double quote only switches
// quoting on or off and is dropped, so a line such as frame "a b.png" 3 gives the three words
// frame, a b.png and 3. An empty pair of quotes gives no word at all.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::string w;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
            if (!w.empty()) out.push_back(w), w.clear();
        } else {
            w += c;
        }
    }
    // The last word has no separator after it, so it is stored here.
    if (!w.empty()) out.push_back(w);
    // Only a line whose first word starts with # is a comment; a # further along stays an ordinary
    // word. Callers see a comment as an empty list, the same as a blank line.
    if (!out.empty() && out[0].rfind('#', 0) == 0) out.clear();
    return out;
}

// readText opens the file in binary mode, so a line may still end in a carriage return; words()
// drops it. A file that cannot be opened reads as empty text and gives no lines.
std::vector<std::string> lines(const std::string& path) {
    std::vector<std::string> out;
    std::istringstream in(readText(path));
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// What the art descriptions declare, by a plain scan of their structure lines.
struct Declared {
    std::vector<std::string> images;
    std::map<std::string, std::vector<std::string>> sheetFrames;  // sheet path (no extension) -> frames
    // Sheets whose line has "files" as its third word. Their frame names are also paths under
    // res/, and each must exist there as a file of its own.
    std::set<std::string> sheetsWithFiles;
    std::map<std::string, std::vector<std::string>> animParts;  // animation -> parts
};

// Works as a small state machine: sheet and anim name the block now open, and at most one of them
// is set. A frame or part line belongs to that block and is ignored when no fitting block is open.
Declared readDescriptions() {
    Declared d;
    std::vector<std::string> files;
    const fs::path art = fs::path(LAWN_SOURCE_DIR) / "tools/art";
    for (const auto& dir : {art, art / "anims"})
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".txt" && e.path().filename() != "CMakeLists.txt")
                files.push_back(e.path().string());
    // Directory order is unspecified; sorting gives the same order of checks and failures on each
    // run.
    std::sort(files.begin(), files.end());
    for (const std::string& f : files) {
        // Declared inside the loop, so a block left open at the end of one file does not take in
        // lines of the next.
        std::string sheet, anim;
        for (const std::string& l : lines(f)) {
            const auto w = words(l);
            // Skips blank and comment lines, and makes reading w[1] below valid.
            if (w.size() < 2) continue;
            if (w[0] == "image") {
                d.images.push_back(w[1]), sheet.clear(), anim.clear();
            } else if (w[0] == "sheet") {
                sheet = w[1], anim.clear();
                // The bare lookup creates the entry, so a sheet with no frame lines still has its
                // .plist and .png checked.
                d.sheetFrames[sheet];
                if (w.size() > 2 && w[2] == "files") d.sheetsWithFiles.insert(sheet);
            } else if (w[0] == "frame" && !sheet.empty()) {
                d.sheetFrames[sheet].push_back(w[1]);
            } else if (w[0] == "anim") {
                anim = w[1], sheet.clear();
                // Creates the entry even without parts, so the animation counts toward the minimum
                // and its files are checked.
                d.animParts[anim];
            } else if (w[0] == "part" && !anim.empty()) {
                d.animParts[anim].push_back(w[1]);
            }
        }
    }
    return d;
}

// The frame names a sheet file declares.
std::set<std::string> sheetFrameNames(const std::string& plist) {
    // Parses the sheet directly instead of asking the shared cache, so the names come from this
    // sheet alone.
    const std::string text = readText(resDir() + "/" + plist);
    std::string error;
    auto sheet = engine::SpriteFrameCache::parseSheet(text.data(), text.size(), plist, &error);
    std::set<std::string> out;
    if (sheet)
        for (const auto& [name, frame] : sheet->frames) out.insert(name);
    // A sheet that does not parse gives an empty set, and the caller then reports each expected
    // name as missing.
    return out;
}

// Layouts use the .ExportJson extension too; the quoted "armatures" key tells a skeleton apart
// without parsing the JSON.
bool isSkeleton(const std::string& text) {
    return text.find("\"armatures\"") != std::string::npos;
}

}  // namespace

class ArtFiles : public ArtTest {};

TEST_F(ArtFiles, EveryPngDecodes) {
    const auto pngs = generatedFiles({".png"});
    // generatedFiles returns an empty list when the folder cannot be walked, and the loop below
    // would then pass without checking anything.
    ASSERT_GT(pngs.size(), 100u) << "the art was not generated";
    for (const std::string& p : pngs) {
        std::string error;
        auto image = engine::Image::decodeFile(p, &error);
        EXPECT_TRUE(image && !image->empty()) << p << ": " << error;
    }
}

TEST_F(ArtFiles, EverySheetLoadsWholeInsideItsTexture) {
    const auto sheets = generatedFiles({".plist"});
    ASSERT_FALSE(sheets.empty());
    for (const std::string& plist : sheets) {
        SCOPED_TRACE(plist);
        const std::string text = readText(resDir() + "/" + plist);
        std::string error;
        auto sheet = engine::SpriteFrameCache::parseSheet(text.data(), text.size(), plist, &error);
        // A failed ASSERT ends the whole test, not just this sheet; it is needed here because the
        // next lines dereference the pointer.
        ASSERT_TRUE(sheet) << error;
        ASSERT_FALSE(sheet->frames.empty());
        auto texture = engine::Image::decodeFile(sheet->textureFile, &error);
        ASSERT_TRUE(texture) << sheet->textureFile << ": " << error;
        // The sheet's declared size is the texture's, so the reader's inside-check means something.
        EXPECT_EQ(sheet->textureSize.width, texture->width());
        EXPECT_EQ(sheet->textureSize.height, texture->height());
        // Loads the sheet a second time through the cache, the route by which frames become
        // available by name.
        EXPECT_TRUE(engine::SpriteFrameCache::instance().addFramesFromFile(plist)) << errorLines();
    }
    // Catches a problem that was logged as an error although the call itself reported success.
    EXPECT_EQ(logs.errors(), 0u) << errorLines();
}

TEST_F(ArtFiles, EverySkeletonBuildsArmaturesWhoseDisplaysAllExist) {
    std::size_t skeletons = 0;
    for (const std::string& file : generatedFiles({".ExportJson"})) {
        if (!isSkeleton(readText(resDir() + "/" + file))) continue;  // a layout
        SCOPED_TRACE(file);
        ++skeletons;
        auto& manager = engine::ArmatureDataManager::instance();
        ASSERT_TRUE(manager.addArmatureFile(file)) << errorLines();
        // "publish/animX.ExportJson" declares the armature "animX".
        const std::string name = fs::path(file).stem().string();
        auto data = manager.armatureData(name);
        ASSERT_TRUE(data) << "no armature named " << name;
        EXPECT_FALSE(data->movements.empty());
        for (const auto& bone : data->bones) {
            for (const auto& display : bone.displays) {
                // Only displays of kind Frame name a sprite frame, so the others have nothing to
                // look up in the cache.
                if (display.kind != engine::DisplayData::Kind::Frame) continue;
                EXPECT_TRUE(engine::SpriteFrameCache::instance().hasFrame(display.name))
                    << "bone " << bone.name << " shows the missing frame " << display.name;
            }
        }
        engine::RefPtr<engine::Armature> armature(engine::Armature::create(name));
        ASSERT_TRUE(armature);
        // Checks that each movement can be started; none of them is played through.
        for (std::size_t i = 0; i < data->movements.size(); ++i)
            EXPECT_TRUE(armature->animation().playByIndex(static_cast<int>(i)));
        // No frame loop runs in this test, so the pool is drained by hand after each skeleton to
        // keep pooled objects from piling up.
        engine::AutoreleasePool::drain();
    }
    EXPECT_GE(skeletons, 48u);  // the 47 of the animation table and "animBrain"
    EXPECT_EQ(logs.errors(), 0u) << errorLines();
}

TEST_F(ArtFiles, EveryBitmapFontParsesWithItsGlyphsOnItsPage) {
    const auto fonts = generatedFiles({".fnt"});
    ASSERT_FALSE(fonts.empty());
    for (const std::string& fnt : fonts) {
        SCOPED_TRACE(fnt);
        const std::string text = readText(resDir() + "/" + fnt);
        std::string error;
        auto font = engine::BitmapFont::parse(text.data(), text.size(), fnt, &error);
        ASSERT_TRUE(font) << error;
        // The size and pixel checks below look at page 0 only, so a font spread over several pages
        // must fail here.
        ASSERT_EQ(font->pages().size(), 1u);
        auto page = engine::Image::decodeFile(font->pages()[0], &error);
        ASSERT_TRUE(page) << font->pages()[0] << ": " << error;
        EXPECT_EQ(font->textureSize().width, page->width());
        EXPECT_EQ(font->textureSize().height, page->height());
        // Every printable ASCII character, with real widths: digits share one, "i" is narrower than "W".
        for (char32_t c = 32; c < 127; ++c) EXPECT_TRUE(font->glyph(c)) << "no glyph " << static_cast<int>(c);
        // These four glyphs are dereferenced below, so a missing one has to stop the test first.
        ASSERT_TRUE(font->glyph(U'i') && font->glyph(U'W') && font->glyph(U'0') && font->glyph(U'8'));
        EXPECT_LT(font->glyph(U'i')->xAdvance, font->glyph(U'W')->xAdvance);
        EXPECT_EQ(font->glyph(U'0')->xAdvance, font->glyph(U'8')->xAdvance);
        // A glyph with pixels has some opaque ones where the file says.
        const auto* g = font->glyph(U'8');
        bool opaque = false;
        // Both loops also test opaque, so the scan ends at the first hit. The lowest byte of a
        // pixel is read as its alpha, and it must be above 128: a glyph made only of faint edge
        // pixels counts as blank.
        for (int y = 0; y < g->rect.size.height && !opaque; ++y)
            for (int x = 0; x < g->rect.size.width && !opaque; ++x)
                opaque = (page->pixel(static_cast<int>(g->rect.origin.x) + x,
                                      static_cast<int>(g->rect.origin.y) + y) &
                          0xff) > 128;
        EXPECT_TRUE(opaque) << "glyph '8' is blank on its page";
        EXPECT_TRUE(engine::BitmapFontCache::instance().font(fnt)) << errorLines();
    }
}

TEST_F(ArtFiles, EveryDescribedFileWasMade) {
    const Declared d = readDescriptions();
    ASSERT_FALSE(d.images.empty());
    for (const std::string& image : d.images) EXPECT_TRUE(existsInRes(image)) << image;
    for (const auto& [sheet, frames] : d.sheetFrames) {
        SCOPED_TRACE(sheet);
        // Sheet names carry no extension, so a sheet "a/b" needs both a/b.plist and a/b.png.
        ASSERT_TRUE(existsInRes(sheet + ".plist"));
        EXPECT_TRUE(existsInRes(sheet + ".png"));
        const auto inSheet = sheetFrameNames(sheet + ".plist");
        for (const std::string& f : frames) {
            EXPECT_TRUE(inSheet.count(f)) << "frame " << f << " is not in the sheet";
            if (d.sheetsWithFiles.count(sheet)) {
                EXPECT_TRUE(existsInRes(f)) << "no file " << f;
            }
        }
    }
    // Guards against a scan that finds too few animations, which would let the loop below pass
    // while checking little.
    ASSERT_GE(d.animParts.size(), 48u);
    for (const auto& [anim, parts] : d.animParts) {
        SCOPED_TRACE(anim);
        // The sheet of an animation has a 0 after its name: "animZombie" needs
        // animZombie.ExportJson, animZombie0.png and animZombie0.plist, all in publish/.
        EXPECT_TRUE(existsInRes("publish/" + anim + ".ExportJson"));
        EXPECT_TRUE(existsInRes("publish/" + anim + "0.png"));
        ASSERT_TRUE(existsInRes("publish/" + anim + "0.plist"));
        const auto inSheet = sheetFrameNames("publish/" + anim + "0.plist");
        for (const std::string& p : parts)
            EXPECT_TRUE(inSheet.count(p)) << "part " << p << " is not in the sheet";
    }
    // Fonts: "FNT TTF SIZE ..." makes FNT and its page; "copy DEST TTF" makes DEST.
    for (const std::string& l : lines(std::string(LAWN_SOURCE_DIR) + "/tools/fonts/fonts.txt")) {
        const auto w = words(l);
        if (w.size() < 3) continue;
        if (w[0] == "copy") {
            EXPECT_TRUE(existsInRes(w[1])) << w[1];
        } else {
            EXPECT_TRUE(existsInRes(w[0])) << w[0];
            // Cuts the last four characters, the length of ".fnt", to find the page: "x.fnt"
            // becomes "x.png".
            EXPECT_TRUE(existsInRes(w[0].substr(0, w[0].size() - 4) + ".png")) << w[0];
        }
    }
}

TEST_F(ArtFiles, EveryDescribedSoundIsAWaveWithSamples) {
    std::size_t sounds = 0;
    for (const std::string& l : lines(std::string(LAWN_SOURCE_DIR) + "/tools/sound/sounds.txt")) {
        const auto w = words(l);
        if (w.empty()) continue;
        SCOPED_TRACE(w[0]);
        ++sounds;
        const std::string data = readText(resDir() + "/" + w[0]);
        // 44 bytes is the usual size of a WAVE header, so a larger file has room for samples. A
        // missing file reads as empty and fails here too, before substr(8, 4) could throw on short
        // data.
        ASSERT_GT(data.size(), 44u) << "missing or empty";
        EXPECT_EQ(data.substr(0, 4), "RIFF");
        // Bytes 4 to 7 hold the RIFF chunk size, which is not checked.
        EXPECT_EQ(data.substr(8, 4), "WAVE");
        // 22050 samples a second, 16 bits, mono: longer than 30 ms, shorter than 10 s.
        EXPECT_GT(data.size(), 44u + 2u * 22050u * 3u / 100u);
        // The limits work out to 44 + 1323 = 1367 bytes and 44 + 441000 = 441044 bytes, both
        // exclusive.
        EXPECT_LT(data.size(), 44u + 2u * 22050u * 10u);
    }
    // An exact count, so adding or removing a line in sounds.txt means changing this number as
    // well.
    EXPECT_EQ(sounds, 48u);  // 2 music files and 46 effects
}
