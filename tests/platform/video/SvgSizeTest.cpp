/*
 * Checks the reader that takes a pixel size from SVG text without rasterising it. A table of short
 * hand-written roots fixes which texts yield a size and which yield nothing. A second test walks
 * the default asset folder and compares each size the reader gives with the surface SDL_image
 * produces from the same file.
 */
#include "platform/data/AssetPaths.h"
#include "platform/video/SvgSize.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

using namespace platform;

namespace {

struct SizeCase {
    // Also used as the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    const char* text;
    // An empty value means the reader must decline the text.
    std::optional<Vector2Int> size;
};

class SvgSize : public testing::TestWithParam<SizeCase> {};

TEST_P(SvgSize, ReadsWholePixelSizesAndNothingElse)
{
    const SizeCase& c = GetParam();
    const std::optional<Vector2Int> size = ReadSvgPixelSize(c.text);
    // Stops the test on a mismatch, because the lines below read c.size on the strength of size
    // alone.
    ASSERT_EQ(size.has_value(), c.size.has_value());
    if (size) {
        EXPECT_EQ(size->x, c.size->x);
        EXPECT_EQ(size->y, c.size->y);
    }
}

// The less obvious cases: the 1 x 1 root sits inside a comment and is passed over, and
// stroke-width="3" is not taken for a width, so the result is 10 x 12. A height on an inner rect
// does not complete a root that states only its width. 99999999999 does not fit a 32-bit int, and
// svgfoo is a different element although it starts with the same letters.
INSTANTIATE_TEST_SUITE_P(
    Roots, SvgSize,
    testing::Values(
        SizeCase{"Plain", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="36" viewBox="0 0 64 36">)",
                 Vector2Int{64, 36}},
        SizeCase{"PixelsSingleQuotedSpaced", "<?xml version='1.0'?>\n<svg\n  height = '20px'\n  width='300px'>",
                 Vector2Int{300, 20}},
        SizeCase{"AfterACommentAndAStrokeWidth",
                 R"(<!-- <svg width="1" height="1"> --><svg stroke-width="3" width="10" height="12"><rect width="2"/>)",
                 Vector2Int{10, 12}},
        SizeCase{"OtherUnits", R"(<svg width="10mm" height="20mm">)", std::nullopt},
        SizeCase{"Percent", R"(<svg width="100%" height="100%" viewBox="0 0 5 5">)", std::nullopt},
        SizeCase{"Fractional", R"(<svg width="10.5" height="20">)", std::nullopt},
        SizeCase{"ViewBoxAlone", R"(<svg viewBox="0 0 64 64">)", std::nullopt},
        SizeCase{"OnlyTheWidth", R"(<svg width="64"><rect height="5"/>)", std::nullopt},
        SizeCase{"Zero", R"(<svg width="0" height="5">)", std::nullopt},
        SizeCase{"Huge", R"(<svg width="99999999999" height="5">)", std::nullopt},
        SizeCase{"Unclosed", R"(<svg width="64" height="64")", std::nullopt},
        SizeCase{"NoRoot", "<svgfoo width=\"1\" height=\"1\">", std::nullopt}),
    [](const testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

// Binary mode keeps the bytes as they are on disk. A file that does not open gives an empty
// string.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The sprite library takes an SVG's stated size as the art's own instead of rasterising it to
// learn it: for every piece of the game's art, the two agree.
TEST(GameArt, EverySvgStatesTheSizeItRasterisesAt)
{
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(AssetPaths::DefaultRoot())) {
        if (entry.path().extension() != ".svg") continue;
        SCOPED_TRACE(entry.path().string());
        const std::optional<Vector2Int> stated = ReadSvgPixelSize(ReadAll(entry.path()));
        // Art without a whole pixel size has nothing to compare, so it is skipped and not counted.
        if (!stated) continue;
        SDL_RWops* file = SDL_RWFromFile(entry.path().c_str(), "rb");
        ASSERT_NE(file, nullptr);
        // A width and height of 0 ask SDL_image for the drawing's own size. The call leaves the
        // stream open, so it is closed here, ahead of the assertion that may leave the test.
        SDL_Surface* surface = IMG_LoadSizedSVG_RW(file, 0, 0);
        SDL_RWclose(file);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->w, stated->x);
        EXPECT_EQ(surface->h, stated->y);
        SDL_FreeSurface(surface);
        ++checked;
    }
    // Without this the test would pass on a folder in which no file was compared.
    EXPECT_GT(checked, 0);
}

} // namespace
