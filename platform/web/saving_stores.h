#pragma once
// Preferences and files that, after every change, ask for the data folder to be written back to
// IndexedDB. A page can be reloaded or closed a moment after a tap, with no time left for a write
// on the way out: the trial build lost the theme just picked that way.

#include "platform/files.h"
#include "platform/preferences.h"

#include <functional>

namespace platform::web {

class SavingPreferences final : public Preferences {
public:
    SavingPreferences(Preferences& inner, std::function<void()> changed)
        : m_inner(inner), m_changed(std::move(changed)) {}
    std::optional<double> number(std::string_view category, std::string_view key) override {
        return m_inner.number(category, key);
    }
    std::optional<std::string> text(std::string_view category, std::string_view key) override {
        return m_inner.text(category, key);
    }
    bool write(std::string_view category, const Record& record) override {
        const bool ok = m_inner.write(category, record);
        m_changed();
        return ok;
    }

private:
    Preferences& m_inner;
    std::function<void()> m_changed;
};

class SavingFiles final : public Files {
public:
    SavingFiles(Files& inner, std::function<void()> changed) : m_inner(inner), m_changed(std::move(changed)) {}
    std::filesystem::path directory(Directory dir) const override { return m_inner.directory(dir); }
    std::optional<std::filesystem::path> path(std::string_view name, Directory dir) const override {
        return m_inner.path(name, dir);
    }
    std::optional<std::string> read(std::string_view name, Directory dir) override { return m_inner.read(name, dir); }
    bool write(std::string_view name, Directory dir, std::string_view bytes) override {
        const bool ok = m_inner.write(name, dir, bytes);
        m_changed();
        return ok;
    }
    bool remove(std::string_view name, Directory dir) override {
        const bool ok = m_inner.remove(name, dir);
        m_changed();
        return ok;
    }
    bool exists(std::string_view name, Directory dir) override { return m_inner.exists(name, dir); }

private:
    Files& m_inner;
    std::function<void()> m_changed;
};

}  // namespace platform::web
