#pragma once
// A screen of the app. The scene manager drives its phases:
//   create            once, when the scene is first shown (or again after it was removed)
//   show  Will / Did  before the scene appears / when it has fully appeared
//   hide  Will / Did  before the scene starts to disappear / when it is gone from the screen
//   destroy           when the scene is removed
// The optional hooks default to doing nothing: onBackListener (the back key while the scene is
// current), onKey (any other key the keyboard focus did not take; true: used), onSystemEvent
// (start, suspend, resume, exit), updateHeight (after the content area changed), dumpScreen (the
// scene's state for scripts and tests). A scene draws into view(), a
// group of the stage's scenes layer.

#include "engine/events.h"
#include "engine/group.h"

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class SceneManager;

enum class ScenePhase { Will, Did };

// A scene's state as `key=value` lines, in the order the scene adds them.
class ScreenDump {
public:
    void add(std::string key, std::string value) { m_lines.emplace_back(std::move(key), std::move(value)); }
    const std::vector<std::pair<std::string, std::string>>& lines() const { return m_lines; }
    std::string text() const {
        std::string out;
        for (const auto& [k, v] : m_lines) out += k + "=" + v + "\n";
        return out;
    }

private:
    std::vector<std::pair<std::string, std::string>> m_lines;
};

struct SceneEvent {
    ScenePhase phase = ScenePhase::Did;
    const std::any* params = nullptr;  // the goto's parameter, or null
    template <class T>
    const T* param() const {
        return params ? std::any_cast<T>(params) : nullptr;
    }
};

class Scene {
public:
    virtual ~Scene() = default;

    virtual void create(const SceneEvent&) {}
    virtual void show(const SceneEvent&) {}
    virtual void hide(const SceneEvent&) {}
    virtual void destroy(const SceneEvent&) {}

    virtual void onBackListener() {}
    virtual bool onKey(const KeyEvent&) { return false; }
    virtual void onSystemEvent(const SystemEvent&) {}
    virtual void updateHeight() {}
    virtual void dumpScreen(ScreenDump&) const {}

    Group& view() { return *m_view; }
    const std::shared_ptr<Group>& viewPtr() const { return m_view; }
    const std::string& sceneName() const { return m_name; }
    // Expires when the scene is destroyed: guard timers with it.
    std::weak_ptr<const void> lifetime() const { return m_lifetime; }

private:
    friend class SceneManager;
    std::shared_ptr<Group> m_view;
    std::string m_name;
    std::shared_ptr<const void> m_lifetime = std::make_shared<int>(0);
};

}  // namespace engine
