// The window icons: iconconv turning small hand-made PNGs into headers, and
// the icons compiled into the programs showing their SVG's colours where the
// SVG draws them, the right way up.
#include <png.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "icons/kehrwelt_icon.h"
#include "icons/sonnbahn_icon.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;

// Gives a test its own directory and three steps: write_png makes the input, convert runs the tool
// on it, and the test reads back the header at the output path.
class IconConversion : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the directory's, so two tests of this fixture running at once
        // in separate processes do not overwrite each other's in.png and out.h.
        dir_ = fs::path(::testing::TempDir()) /
               ("weltbilder_iconconv_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that died before TearDown left behind; a directory that does not exist
        // is no error here.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // A PNG of the given libpng format from its bytes, written with libpng's
    // own writer so the fixture does not depend on the tool under test.
    std::string write_png(const std::string& name, png_uint_32 format, int width, int height,
                          const std::vector<std::uint8_t>& bytes) const {
        // The empty braces zero the struct, which libpng's simplified interface needs before
        // version, size and format are filled in.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(width);
        image.height = static_cast<png_uint_32>(height);
        image.format = format;
        const std::string p = path(name);
        // The row stride of 0 tells libpng that the rows are packed without padding, so bytes must
        // hold width * height * channels values: 1 by 2 in RGB is six. The check is an EXPECT
        // because an ASSERT cannot return from a function that gives back a value.
        EXPECT_NE(png_image_write_to_file(&image, p.c_str(), 0, bytes.data(), 0, nullptr), 0) << image.message;
        return p;
    }

    test_support::ProcessResult convert(const std::string& name, const std::string& input,
                                        const std::string& output) const {
        // The quotes keep a path with spaces in one piece, while name goes in bare and so must be
        // a single word. Standard error is joined to the output because the refusal test looks for
        // its messages in r.out.
        return test_support::run_command(std::string(WELTBILDER_ICONCONV_PATH) + " " + name + " '" + input + "' '" +
                                         output + "' 2>&1");
    }

    fs::path dir_;
};

// A file that cannot be opened gives an empty string, so the checks on the text fail instead of
// this function.
std::string read_text(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The words of the pixel array, in the order the header gives them.
std::vector<std::uint32_t> header_pixels(const std::string& header) {
    std::vector<std::uint32_t> pixels;
    // Starts at the array so that hexadecimal numbers before it are not counted as pixels. The
    // text must contain "_argb[", as substr throws when find has found nothing. The copy has a
    // name because the regex iterators point into it throughout the loop.
    const std::string array = header.substr(header.find("_argb["));
    const std::regex word("0x([0-9A-F]{8}),");
    for (auto it = std::sregex_iterator(array.begin(), array.end(), word); it != std::sregex_iterator(); ++it) {
        // The unsigned conversion matters: an opaque pixel such as 0xFFFF0080 is too large for a
        // signed 32-bit int.
        pixels.push_back(static_cast<std::uint32_t>(std::stoul((*it)[1].str(), nullptr, 16)));
    }
    return pixels;
}

TEST_F(IconConversion, EveryColourTypeBecomesStraightArgbRowsFromTheTop) {
    struct Case {
        const char* what;
        png_uint_32 format;
        int width;
        int height;
        std::vector<std::uint8_t> bytes;
        std::vector<std::uint32_t> argb;
    };
    // The PNG's bytes come as red, green, blue, alpha and the word puts alpha first: 12 34 56 78
    // becomes 0x78123456. Grey is repeated in the three colours, so 80 with alpha 40 becomes
    // 0x40808080.
    const Case cases[] = {
        // Half-transparent stays unpremultiplied: the colour bytes keep their values.
        {"RGBA, two pixels in a row", PNG_FORMAT_RGBA, 2, 1,
         {0x12, 0x34, 0x56, 0x78, 0xFF, 0x00, 0x80, 0xFF}, {0x78123456, 0xFFFF0080}},
        {"RGB without alpha is opaque, top row first", PNG_FORMAT_RGB, 1, 2,
         {0x10, 0x20, 0x30, 0xA0, 0xB0, 0xC0}, {0xFF102030, 0xFFA0B0C0}},
        {"grey with alpha", PNG_FORMAT_GA, 1, 1, {0x80, 0x40}, {0x40808080}},
        // Nine pixels: the rows of eight words end on a partial one.
        {"three by three grey", PNG_FORMAT_GRAY, 3, 3,
         {0, 1, 2, 3, 4, 5, 6, 7, 8},
         {0xFF000000, 0xFF010101, 0xFF020202, 0xFF030303, 0xFF040404, 0xFF050505, 0xFF060606, 0xFF070707,
          0xFF080808}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string input = write_png("in.png", c.format, c.width, c.height, c.bytes);
        const std::string output = path("out.h");
        const auto r = convert("sample", input, output);
        ASSERT_EQ(r.status, 0) << r.out;
        const std::string header = read_text(output);
        // The semicolon belongs to the search, or a width of 1 would also be found in one of 12.
        EXPECT_NE(header.find("sample_width = " + std::to_string(c.width) + ";"), std::string::npos) << header;
        EXPECT_NE(header.find("sample_height = " + std::to_string(c.height) + ";"), std::string::npos) << header;
        EXPECT_NE(header.find("sample_argb[" + std::to_string(c.argb.size()) + "]"), std::string::npos) << header;
        EXPECT_EQ(header_pixels(header), c.argb);
    }
}

TEST_F(IconConversion, RefusalsLeaveNoHeaderBehind) {
    std::ofstream(path("text.png")) << "not a picture\n";
    // A valid PNG with one byte a pixel, so its size is the reason left for refusing it.
    const std::string big =
        write_png("big.png", PNG_FORMAT_GRAY, 513, 1, std::vector<std::uint8_t>(513, 0));
    // The picture is good so that the last case can fail on its name alone.
    const std::string good = write_png("good.png", PNG_FORMAT_GRAY, 1, 1, {0});
    struct Case {
        const char* what;
        std::string name;
        std::string input;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"a missing file", "icon", path("missing.png"), 1, "missing.png"},
        {"a file that is no PNG", "icon", path("text.png"), 1, "text.png"},
        {"a picture too large for an icon", "icon", big, 1, "513 x 1"},
        {"a name that is no C++ identifier", "9icon", good, 2, "usage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string output = path("out.h");
        // An old header lies at the output path beforehand, so a tool that merely writes nothing
        // fails the check: after status 1 the old one has to be gone too.
        std::ofstream(output) << "stale\n";
        const auto r = convert(c.name, c.input, output);
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        if (c.status == 1) {
            EXPECT_FALSE(fs::exists(output));
        }
        // Nothing is asked about the old header after status 2, so it may still be there; removing
        // a file that is already gone does no harm.
        fs::remove(output);
    }
}

struct IconSample {
    const char* what;
    int x;
    int y;
    std::uint32_t argb;
};

// Rows follow one another from the top: (46, 18) in a picture 64 wide is word 18 * 64 + 46 = 1198.
// The index is not checked, so callers make sure of the size first.
std::uint32_t pixel(const std::uint32_t* argb, int width, int x, int y) { return argb[y * width + x]; }

// Points of the 64-pixel icons, a quarter of the SVG's 256 units, chosen
// away from every edge so smoothing leaves them the SVG's own colour.
TEST(WindowIcons, KehrweltShowsBothWorldsTheRightWayUp) {
    // These stop the test at another size, because the samples below are read with a fixed width
    // of 64 and could otherwise fall outside the array.
    ASSERT_EQ(icons::kehrwelt_width, 64);
    ASSERT_EQ(icons::kehrwelt_height, 64);
    // The shot's row 18 would land in row 63 - 18 = 45 if the picture were upside down, hence the
    // two samples in column 46.
    const IconSample samples[] = {
        {"the corner outside the rounded square", 0, 0, 0x00000000},
        {"the blue background", 32, 5, 0xFF0000AA},
        {"the Hohlwelt's sky inside the earth circle", 18, 38, 0xFF55FFFF},
        {"the Hohlwelt's rock outside it", 7, 20, 0xFFAA5500},
        {"the Normalwelt's earth", 46, 32, 0xFF00AA00},
        {"the shot above the Normalwelt's earth", 46, 18, 0xFFFF5555},
        {"the sky below the earth, where a flipped picture has the shot", 46, 45, 0xFF5555FF},
    };
    for (const auto& s : samples) {
        EXPECT_EQ(pixel(icons::kehrwelt_argb, 64, s.x, s.y), s.argb) << s.what << " at (" << s.x << ", " << s.y << ")";
    }
}

TEST(WindowIcons, SonnbahnShowsTheSunAtTheHeliocentricCentre) {
    ASSERT_EQ(icons::sonnbahn_width, 64);
    ASSERT_EQ(icons::sonnbahn_height, 64);
    // The Sun and the Earth share row 32, which a flip would move just to row 31, so this pair
    // tells left from right: in a mirrored picture column 18 would show column 45, beside the
    // Earth's sample.
    const IconSample samples[] = {
        {"the corner outside the rounded square", 63, 63, 0x00000000},
        {"the Sun", 18, 32, 0xFFFFFF55},
        {"the dark sky of the heliocentric view", 8, 20, 0xFF000000},
        {"the Earth at the geocentric centre", 46, 32, 0xFF55FFFF},
    };
    for (const auto& s : samples) {
        EXPECT_EQ(pixel(icons::sonnbahn_argb, 64, s.x, s.y), s.argb) << s.what << " at (" << s.x << ", " << s.y << ")";
    }
}

}  // namespace
