#pragma once
// A pill-shaped label that fades in, stays and fades out: the viewer's notices ("Autore
// rimosso", "Frase copiata", ...), in `colorGrayLight1` with dark `medText`.

#include "services/context.h"

#include "engine/group.h"
#include "engine/shapes.h"
#include "engine/text.h"
#include "engine/timers.h"
#include "engine/tweens.h"

#include <memory>
#include <string>

namespace screens::showquote {

struct NoticeTiming {
    double fadeInMs = 400;
    double holdMs = 1700;
    double fadeOutMs = 800;
};

class PillNotice {
public:
    PillNotice(services::Context& ctx, engine::Group& layer, const std::string& name, engine::Point centre);

    // Stops what runs and shows `text` with `timing` from where the notice is.
    void show(const std::string& text, NoticeTiming timing);
    // Starts a fade-in and its fade-out without stopping the running ones; a fade-in that is
    // cancelled leaves the notice shown and still fades it out after the hold.
    void showOverlapping(const std::string& text, NoticeTiming timing);

    double opacity() const { return m_group->alpha(); }
    const std::string& text() const { return m_label->text(); }
    const std::shared_ptr<engine::Group>& group() const { return m_group; }

private:
    void setText(const std::string& text);
    void stop();

    services::Context& m_ctx;
    std::shared_ptr<engine::Group> m_group;
    std::shared_ptr<engine::RoundedRect> m_pill;
    std::shared_ptr<engine::Text> m_label;
    engine::TimerHandle m_hold;
};

}  // namespace screens::showquote
