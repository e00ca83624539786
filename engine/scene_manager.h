#pragma once
// Scenes by name, navigation with cross-fades, and the scene variables.
//
// gotoScene(name, crossFadeMs, params) and removeScene(name) are requests: they take effect at the
// next safe point (the end of the event or frame step in which they were made), one after the
// other, and never while a transition runs — a request made meanwhile waits for its end. So a
// scene can navigate or remove another scene from inside any phase, listener or timer.
//
// A goto from scene A to scene B, in this order:
//   B.create (if B is not loaded; current is already B and previous A)
//   A.hide(Will), B.show(Will)
//   the cross-fade: A's view fades out while B's fades in, over crossFadeMs (0: at once)
//   A.hide(Did) (A's view is then hidden), B.show(Did)
// While a cross-fade runs the scenes take no new touches. A goto to the current scene hides and
// shows it again, at once, with the new params. A scene stays loaded (and keeps its state) until it
// is removed; removing the current scene is refused. When the manager itself goes (the process
// ends) its scenes are deleted without a destroy phase.

#include "engine/clock.h"
#include "engine/scene.h"
#include "engine/scene_variables.h"
#include "engine/stage.h"

#include <any>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class SceneManager {
public:
    using Factory = std::function<std::unique_ptr<Scene>()>;

    SceneManager(Stage& stage, const Clock& clock) : m_stage(stage), m_clock(clock) {}
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void registerScene(const std::string& name, Factory factory);
    bool isRegistered(const std::string& name) const { return m_factories.count(name) != 0; }

    void gotoScene(const std::string& name, double crossFadeMs = 0, std::any params = {});
    void removeScene(const std::string& name);
    // Destroys every loaded scene at once, the current one too, dropping any pending request or
    // transition: for the app's owner as it ends, while what the scenes refer to still exists.
    void destroyAll();

    // Empty before the first goto / when there was none before.
    const std::string& currentName() const { return m_currentName; }
    const std::string& previousName() const { return m_previousName; }
    Scene* current() const { return find(m_currentName); }
    Scene* find(const std::string& name) const;
    bool isLoaded(const std::string& name) const { return find(name) != nullptr; }
    bool inTransition() const { return m_transition.has_value(); }
    // What the screen shows: the current scene's name, or "from>to" while a cross-fade runs.
    std::string screenLabel() const;
    bool hasPending() const { return !m_requests.empty(); }

    SceneVariables& variables() { return m_variables; }

    // Run loop: advance the cross-fade, then apply waiting requests.
    void update();
    void applyPending();

private:
    struct Request {
        bool remove = false;
        std::string name;
        double time = 0;
        std::any params;
    };
    struct Transition {
        Scene* from = nullptr;
        Scene* to = nullptr;
        double start = 0;
        double time = 0;
        std::any params;
    };
    void startGoto(Request& request);
    void finishTransition();
    void destroyScene(const std::string& name);

    Stage& m_stage;
    const Clock& m_clock;
    std::map<std::string, Factory> m_factories;
    std::map<std::string, std::unique_ptr<Scene>> m_loaded;
    std::string m_currentName, m_previousName;
    std::deque<Request> m_requests;
    std::optional<Transition> m_transition;
    bool m_applying = false;
    SceneVariables m_variables;
};

}  // namespace engine
