#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

namespace game {

// One toast on screen: a text that pops up, rises and fades out by itself, then reports its text and
// goes. Destroyed early (with its parent), it reports its text all the same, so nothing keeps it.
class AlertView : public engine::Component {
public:
    using Completion = std::function<void(const std::string& text)>;

    // Ends the toast at once: its sequence jumps to the end, which recycles it.
    void StopAnimation();
    // The end of a toast: reports the text, then destroys the object.
    void Recycle();
    void OnDestroy() override;

    const std::string& text() const { return _text; }
    bool IsRunning() const { return _sequence.IsActive() && !_recycled; }

protected:
    // Starts the sequence built by the toast kind; it recycles the toast when it completes.
    void Play(engine::Sequence sequence);

    engine::Sequence _sequence;
    std::string _text;
    Completion _onComplete;

private:
    void Report();

    bool _recycled = false;
};

}  // namespace game
