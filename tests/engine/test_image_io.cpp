// A picture that did not reach its file is a failure with the reason, never "saved".
#include "engine/image_io.h"

#include "tests/support/process_temp_dir.h"

#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <filesystem>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Covers both formats on the good path, then three ways a write can fail. The folder is emptied
// first so that files left by an earlier run cannot make a check pass.
TEST(SaveSurface, WritesOnlyWhereItCanAndSaysWhyNot) {
    SurfacePtr picture = newArgbSurface(40, 30);
    ASSERT_TRUE(picture);
    SDL_FillRect(picture.get(), nullptr, 0xff336699);
    const auto dir = fs::path(testsupport::processTempDir()) / "save_surface";
    fs::remove_all(dir);
    fs::create_directories(dir);

    for (const auto format : {ImageFormat::Png, ImageFormat::Jpeg}) {
        const auto file = dir / (format == ImageFormat::Png ? "ok.png" : "ok.jpg");
        ASSERT_TRUE(saveSurface(*picture, file, format).ok());
        SurfacePtr loaded = adoptSurface(IMG_Load(file.c_str()));
        // Stops here if nothing was read back, because the next line goes through the pointer.
        ASSERT_TRUE(loaded) << IMG_GetError();
        EXPECT_EQ(loaded->w, 40);
    }

    // Opening /dev/full works and only writing to it fails, so that row needs errors from the
    // write itself to be reported. The other two rows cannot even be opened as files.
    const struct {
        fs::path file;
        const char* reason;
    } failures[] = {
        {"/dev/full", "No space left on device"},
        {dir / "missing" / "x.png", "does not exist"},
        {dir, "Is a directory"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.file.string());
        const Status s = saveSurface(*picture, f.file, ImageFormat::Png);
        EXPECT_FALSE(s.ok());
        EXPECT_NE(s.error.find(f.reason), std::string::npos) << s.error;
    }
    EXPECT_FALSE(fs::exists(dir / "missing")) << "no folder is made on the way";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
