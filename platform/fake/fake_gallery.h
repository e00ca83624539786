#pragma once
// The gallery, keeping the names of the files it was given (it copies nothing).

#include <filesystem>
#include <vector>

#include "platform/fake/call_log.h"
#include "platform/gallery.h"

namespace platform::fake {

class FakeGallery final : public Gallery {
public:
    explicit FakeGallery(CallLog& log) : m_log(log) {}

    bool saveImage(const std::filesystem::path& imageFile) override {
        m_log.record("gallery", "saveImage", imageFile.string());
        if (m_fails) return false;
        m_saved.push_back(imageFile);
        return true;
    }

    const std::vector<std::filesystem::path>& saved() const { return m_saved; }
    void setFails(bool fails) { m_fails = fails; }

private:
    CallLog& m_log;
    std::vector<std::filesystem::path> m_saved;
    bool m_fails = false;
};

}  // namespace platform::fake
