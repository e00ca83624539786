#pragma once
// Bitmap objects: an image file drawn into a width x height box, and one frame of an image sheet
// (an atlas image with a list of frame rectangles in its pixels). Paths are resource-relative
// (e.g. "assets/img1.jpg") or absolute. A tint multiplies the image's colours (white: unchanged).

#include "engine/color.h"
#include "engine/display_object.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// What every picture shares: the size it is drawn at and the tint.
class Picture : public DisplayObject {
public:
    double width() const override { return m_w; }
    double height() const override { return m_h; }
    void setSize(double width, double height);
    const Color& tint() const { return m_tint; }
    void setTint(Color tint);

protected:
    Picture(double width, double height) : m_w(width), m_h(height) {}

private:
    double m_w, m_h;
    Color m_tint{1, 1, 1, 1};
};

class Image : public Picture {
public:
    Image(std::string path, double width, double height) : Picture(width, height), m_path(std::move(path)) {}
    ObjectKind kind() const override { return ObjectKind::Image; }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

class ImageSheet {
public:
    ImageSheet(std::string path, std::vector<PixelRect> frames)
        : m_path(std::move(path)), m_frames(std::move(frames)) {}
    const std::string& path() const { return m_path; }
    std::size_t frameCount() const { return m_frames.size(); }
    const PixelRect& frame(std::size_t index) const { return m_frames.at(index); }

private:
    std::string m_path;
    std::vector<PixelRect> m_frames;
};

// Frame numbers start at 0. A frame number outside the sheet draws nothing.
class SheetFrame : public Picture {
public:
    SheetFrame(std::shared_ptr<const ImageSheet> sheet, std::size_t frame, double width, double height)
        : Picture(width, height), m_sheet(std::move(sheet)), m_frame(frame) {}
    ObjectKind kind() const override { return ObjectKind::SheetFrame; }
    const ImageSheet& sheet() const { return *m_sheet; }
    std::size_t frame() const { return m_frame; }

private:
    std::shared_ptr<const ImageSheet> m_sheet;
    std::size_t m_frame;
};

}  // namespace engine
