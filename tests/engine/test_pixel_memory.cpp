// Big pixel blocks are mapped on their own and can be warmed ahead; everything else is the C
// library's, whatever mix of calls SDL makes.
#include "engine/pixel_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
constexpr bool kBlocks = true;
#else
constexpr bool kBlocks = false;
#endif

constexpr int kW = 1080, kH = 1920;  // a screen-sized picture
// 1080 x 1920 x 4 is 8,294,400 bytes, so with the extra 100 this is 8,294,500.
constexpr std::size_t kScreen = std::size_t{kW} * kH * 4 + 100;  // as SDL asks for one

// Samples the block instead of reading it all: a step of 4093 is shorter than 4096, so no
// 4096-byte stretch is passed over. The last byte is checked apart as the steps may miss it. n
// must be at least 1, or n - 1 wraps round.
bool allZero(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; i += 4093)
        if (b[i] != 0) return false;
    return b[n - 1] == 0;
}

// Warm blocks are state of the whole process, so they are released before and after a test to keep
// one test's blocks out of the next one's counts.
struct PixelMemory : ::testing::Test {
    void SetUp() override {
        if (!kBlocks) GTEST_SKIP() << "no mapped blocks here";
        releaseWarmPixelBlocks();
    }
    void TearDown() override { releaseWarmPixelBlocks(); }
};

// kPixelBlockMin is the first size that is mapped; one byte less goes to the C library.
TEST_F(PixelMemory, SmallBlocksAreTheCLibrarysAndBigOnesMappedAndUsable) {
    void* small = pixelMalloc(kPixelBlockMin - 1);
    void* big = pixelMalloc(kPixelBlockMin);
    ASSERT_TRUE(small && big);
    EXPECT_FALSE(isPixelBlock(small));
    EXPECT_TRUE(isPixelBlock(big));
    std::memset(big, 0x5a, kPixelBlockMin);
    pixelFree(small);
    pixelFree(big);
    EXPECT_FALSE(isPixelBlock(big));
    EXPECT_EQ(warmPixelBytes(), 0u) << "a freed block goes back, it is not kept";
    pixelFree(nullptr);

    // Calloc has to judge by the product, 1920 x 4320 bytes, and not by either factor.
    void* zeros = pixelCalloc(kH, std::size_t{kW} * 4);
    ASSERT_TRUE(zeros);
    EXPECT_TRUE(isPixelBlock(zeros));
    EXPECT_TRUE(allZero(zeros, std::size_t{kW} * kH * 4));
    pixelFree(zeros);
}

TEST_F(PixelMemory, ReallocKeepsTheContentsAcrossEveryKindOfBlock) {
    // Small growing big stays the C library's; big growing moves with its bytes; shrinking stays.
    auto* p = static_cast<unsigned char*>(pixelMalloc(64));
    ASSERT_TRUE(p);
    std::memset(p, 7, 64);
    p = static_cast<unsigned char*>(pixelRealloc(p, kPixelBlockMin * 2));
    ASSERT_TRUE(p);
    EXPECT_EQ(p[63], 7);

    auto* big = static_cast<unsigned char*>(pixelMalloc(kPixelBlockMin));
    ASSERT_TRUE(big);
    big[0] = 1;
    big[kPixelBlockMin - 1] = 2;
    // The block may move, so big must not be used after this call; the first and last bytes of the
    // old size show that the whole of it was copied.
    auto* grown = static_cast<unsigned char*>(pixelRealloc(big, kPixelBlockMin * 3));
    ASSERT_TRUE(grown && isPixelBlock(grown));
    EXPECT_EQ(grown[0], 1);
    EXPECT_EQ(grown[kPixelBlockMin - 1], 2);
    grown[kPixelBlockMin * 3 - 1] = 3;
    EXPECT_EQ(pixelRealloc(grown, kPixelBlockMin), grown) << "a shrinking block stays where it is";
    // A new size of 0 frees the block and returns null, so grown gets no pixelFree of its own.
    EXPECT_EQ(pixelRealloc(grown, 0), nullptr);
    EXPECT_FALSE(isPixelBlock(grown));

    void* fresh = pixelRealloc(nullptr, kPixelBlockMin);
    EXPECT_TRUE(isPixelBlock(fresh));
    pixelFree(fresh);
    pixelFree(p);
}

// The block is warmed for 8,294,400 bytes of pixels, yet must still serve a request for 8,294,500,
// since SDL asks for a little more than the pixels need.
TEST_F(PixelMemory, AWarmedBlockServesThePictureOfItsSizeOnceAndIsClear) {
    warmPixelBlock(kW, kH);
    ASSERT_GE(warmPixelBytes(), std::size_t{kW} * kH * 4);
    void* other = pixelMalloc(kScreen / 2);  // another size does not take it
    EXPECT_GT(warmPixelBytes(), 0u);
    void* picture = pixelCalloc(1, kScreen);
    ASSERT_TRUE(picture);
    EXPECT_EQ(warmPixelBytes(), 0u) << "taken by the picture of its size";
    EXPECT_TRUE(allZero(picture, kScreen));
    void* next = pixelMalloc(kScreen);  // nothing warm left: a fresh block
    EXPECT_TRUE(next && next != picture);
    for (void* b : {other, picture, next}) pixelFree(b);

    // 270 x 480 x 4 is 518,400 bytes, for which no block is warmed.
    warmPixelBlock(kW / 4, kH / 4);  // too small to be worth it
    EXPECT_EQ(warmPixelBytes(), 0u);
}

// Five screens would take 41,472,000 bytes; requests past the limit must not push the total over
// it.
TEST_F(PixelMemory, WarmBlocksStayWithinTheirLimitAndGoWhenReleased) {
    for (int i = 0; i < 5; ++i) warmPixelBlock(kW, kH);
    EXPECT_LE(warmPixelBytes(), kWarmPixelBytesMax);
    EXPECT_GT(warmPixelBytes(), 0u);
    releaseWarmPixelBlocks();
    EXPECT_EQ(warmPixelBytes(), 0u);

    warmPixelBlock(kW, kH);
    // The argument is the age a block may reach: 60,000 spares one warmed just now, 0 drops it.
    expireWarmPixelBlocks(60'000);
    EXPECT_GT(warmPixelBytes(), 0u) << "young enough to wait for its picture";
    expireWarmPixelBlocks(0);
    EXPECT_EQ(warmPixelBytes(), 0u) << "its picture never came";
}

}  // namespace
}  // namespace engine
