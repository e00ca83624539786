#include "engine/scene_manager.h"

#include <algorithm>
#include <cstdio>

namespace engine {

// The process is ending: loaded scenes are deleted without a destroy phase, since what their
// phases would touch (the app around them) may be gone already.
SceneManager::~SceneManager() = default;

void SceneManager::registerScene(const std::string& name, Factory factory) {
    m_factories[name] = std::move(factory);
}

void SceneManager::gotoScene(const std::string& name, double crossFadeMs, std::any params) {
    m_requests.push_back(Request{false, name, std::max(0.0, crossFadeMs), std::move(params)});
}

void SceneManager::removeScene(const std::string& name) { m_requests.push_back(Request{true, name, 0, {}}); }

Scene* SceneManager::find(const std::string& name) const {
    auto it = m_loaded.find(name);
    return it == m_loaded.end() ? nullptr : it->second.get();
}

void SceneManager::applyPending() {
    if (m_applying) return;  // a phase callback asked; the loop below picks the request up
    m_applying = true;
    while (!m_transition && !m_requests.empty()) {
        Request r = std::move(m_requests.front());
        m_requests.pop_front();
        if (!r.remove) {
            startGoto(r);
        } else if (r.name == m_currentName) {
            std::fprintf(stderr, "engine: the current scene \"%s\" cannot be removed\n", r.name.c_str());
        } else {
            destroyScene(r.name);
        }
    }
    m_applying = false;
}

void SceneManager::startGoto(Request& r) {
    auto factory = m_factories.find(r.name);
    if (factory == m_factories.end()) {
        std::fprintf(stderr, "engine: no scene named \"%s\"\n", r.name.c_str());
        return;
    }
    Scene* from = current();
    m_transition = Transition{from, nullptr, m_clock.now(), r.time, std::move(r.params)};
    const SceneEvent will{ScenePhase::Will, &m_transition->params};

    if (from && from->sceneName() == r.name) {
        m_transition->to = from;
        m_transition->from = nullptr;
        from->hide(will);
        from->hide(SceneEvent{ScenePhase::Did, &m_transition->params});
        from->show(will);
        finishTransition();
        return;
    }

    m_previousName = m_currentName;
    m_currentName = r.name;
    Scene* to = find(r.name);
    if (!to) {
        auto scene = factory->second();
        scene->m_name = r.name;
        scene->m_view = std::make_shared<Group>();
        scene->m_view->setName(r.name);
        scene->m_view->setVisible(false);
        m_stage.scenesLayer().insert(scene->m_view);
        to = scene.get();
        m_loaded[r.name] = std::move(scene);
        to->create(SceneEvent{ScenePhase::Did, &m_transition->params});
    }
    m_transition->to = to;
    to->m_view->toFront();
    to->m_view->setVisible(true);
    to->m_view->setAlpha(1);
    const bool fade = r.time > 0 && from;

    if (from) from->hide(will);
    to->show(will);
    if (fade) {
        // The scene going is kept as one picture and laid over the one coming, which is drawn as
        // it is: blended at 1 - p over it, the screen shows p of the new scene and 1 - p of the
        // old. Only one picture of the screen to make and one to blend a frame, and the new
        // scene's own changes show as they happen.
        m_stage.setScenesInteractive(false);
        from->m_view->toFront();
        from->m_view->setComposited(true);
        return;
    }
    finishTransition();
}

std::string SceneManager::screenLabel() const {
    if (!m_transition) return m_currentName;
    const Transition& t = *m_transition;
    return (t.from ? t.from->sceneName() : std::string()) + ">" + (t.to ? t.to->sceneName() : m_currentName);
}

void SceneManager::finishTransition() {
    Transition t = std::move(*m_transition);
    const SceneEvent did{ScenePhase::Did, &t.params};
    if (t.from) {
        t.from->m_view->setVisible(false);
        t.from->m_view->setAlpha(1);
        t.from->m_view->setComposited(false);
    }
    t.to->m_view->toFront();
    t.to->m_view->setAlpha(1);
    m_stage.setScenesInteractive(true);
    // Cleared before the Did phases so that requests made there start right after them.
    m_transition.reset();
    if (t.from) t.from->hide(did);
    t.to->show(did);
}

void SceneManager::update() {
    if (m_transition) {
        const Transition& t = *m_transition;
        const double progress = t.time <= 0 ? 1 : std::min(1.0, (m_clock.now() - t.start) / t.time);
        if (progress >= 1) {
            finishTransition();
        } else {
            if (t.from) t.from->m_view->setAlpha(1 - progress);
        }
    }
    applyPending();
}

void SceneManager::destroyAll() {
    m_requests.clear();
    m_transition.reset();
    while (!m_loaded.empty()) {
        const std::string name = m_loaded.begin()->first;
        destroyScene(name);
    }
    m_currentName.clear();
    m_previousName.clear();
    m_stage.setScenesInteractive(true);
}

void SceneManager::destroyScene(const std::string& name) {
    auto it = m_loaded.find(name);
    if (it == m_loaded.end()) return;
    std::unique_ptr<Scene> scene = std::move(it->second);
    m_loaded.erase(it);
    scene->destroy(SceneEvent{ScenePhase::Did, nullptr});
    scene->m_view->removeSelf();
}

}  // namespace engine
