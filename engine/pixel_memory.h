#pragma once
// Pictures of the screen's size (a screen's gradient, a photo at the card's size) are megabytes
// each, and a fresh block of that size faults its pages in when first written: 4-5 ms for 8 MB,
// most of the frame that shows it. SDL's pixels come from here instead: big blocks are mapped on
// their own, and warmed on a worker
// thread ahead of a picture known to be coming, so that the frame that makes it only copies.
// Freed blocks go back to the system at once, as the C library's would.

#include <cstddef>

namespace engine {

// Blocks from this size up are mapped, pooled and warmed; smaller ones are the C library's.
constexpr std::size_t kPixelBlockMin = 4u * 1024 * 1024;

// Installs the allocator under SDL, once, before any picture is made (on systems without memory
// mapping, or in the browser, SDL keeps its own).
void usePixelMemory();

// Whether big blocks are this allocator's here (not in the browser, where there are no threads
// to warm them on either).
bool pixelBlocksHere();
// Makes a block ready for a picture of w x h 32-bit pixels, faulted in and kept warm for the next
// allocation of that size. Thread-safe; meant for a worker thread that is about to hand one over.
void warmPixelBlock(int w, int h);
// Hands every warm block nobody uses back to the system (the screen is still).
void releaseWarmPixelBlocks();
// The same for blocks warmed at least that long ago: the picture they were for never came.
void expireWarmPixelBlocks(double maxAgeMs);
constexpr double kWarmPixelBlockLifeMs = 500;
// Bytes held warm, unused.
std::size_t warmPixelBytes();
// Warm blocks kept at most (two screen-sized pictures); the oldest go first.
constexpr std::size_t kWarmPixelBytesMax = 17u * 1024 * 1024;

// The allocator itself (for tests).
void* pixelMalloc(std::size_t size);
void* pixelCalloc(std::size_t count, std::size_t size);
void* pixelRealloc(void* block, std::size_t size);
void pixelFree(void* block);
// Whether the block is one of the mapped ones.
bool isPixelBlock(const void* block);

}  // namespace engine
