/*
 * Turns the events queued between frames into a snapshot of touches and key presses. beginFrame
 * retires the fingers lifted last frame, replays the queue in arrival order over the finger list,
 * builds the touches and empties the queue. The touch and key queries read that snapshot until the
 * next beginFrame. The mouse goes its own way: setMouse stores its latest state, and beginFrame
 * derives the press and release from it.
 */
#include "engine/core/input.hpp"

#include <algorithm>

namespace eng {

void Input::beginFrame() {
    // Drop fingers that ended last frame; the rest start the frame unchanged.
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return !f.down; }),
                   fingers_.end());
    for (auto& f : fingers_) {
        f.began = f.moved = f.up = f.cancelled = false;
        // A quick tap held over from last frame ends now, without an event of its own.
        if (f.endNext) {
            f.down = false;
            f.up = true;
            f.endNext = false;
        }
    }
    keys_.clear();
    touches_.clear();

    auto find = [&](int id) -> Finger* {
        for (auto& f : fingers_)
            if (f.id == id) return &f;
        return nullptr;
    };
    for (const auto& e : pending_) {
        switch (e.type) {
            case InputEvent::Type::FingerDown: {
                Finger* f = find(e.fingerId);
                if (f && f->down) {  // a second down without an up: treat as a move
                    f->position = e.position;
                    f->moved = true;
                    break;
                }
                // A listed finger that is already up has its entry reused, so an id has at most
                // one touch per frame.
                if (!f) {
                    fingers_.push_back({e.fingerId, e.position, true, true, false, false, false, false});
                } else {
                    *f = {e.fingerId, e.position, true, true, false, false, false, false};
                }
                break;
            }
            case InputEvent::Type::FingerMove:
                if (Finger* f = find(e.fingerId); f && f->down) {
                    // Moves add up: a finger that leaves and returns within one frame still counts
                    // as moved.
                    f->moved = f->moved || !(f->position == e.position);
                    f->position = e.position;
                }
                break;
            case InputEvent::Type::FingerUp:
            case InputEvent::Type::FingerCancel:
                // An up or cancel for an unknown or already lifted finger is ignored.
                if (Finger* f = find(e.fingerId); f && f->down) {
                    f->position = e.position;
                    f->down = false;
                    f->up = true;
                    f->cancelled = e.type == InputEvent::Type::FingerCancel;
                }
                break;
            case InputEvent::Type::KeyDown:
                keys_.push_back(e.key);
                break;
        }
    }
    pending_.clear();

    for (const auto& f : fingers_) {
        TouchPhase phase = TouchPhase::Stationary;
        // Began is tested first, so a finger that also moved or lifted in this batch still reports
        // its start.
        if (f.began) {
            phase = TouchPhase::Began;
        } else if (f.up) {
            phase = f.cancelled ? TouchPhase::Cancelled : TouchPhase::Ended;
        } else if (f.moved) {
            phase = TouchPhase::Moved;
        }
        touches_.push_back({f.id, f.position, phase});
    }
    // A finger that went down and up between two frames shows Began now and Ended next frame.
    for (auto& f : fingers_)
        if (f.began && f.up) {
            // Marking it down again saves it from the erase at the top of the next beginFrame,
            // where endNext then ends it.
            f.down = true;
            f.up = false;
            f.endNext = true;
        }
    // Both edges compare with the state at the previous beginFrame, so mouseWasHeld_ is updated
    // last.
    mousePressed_ = mouseHeld_ && !mouseWasHeld_;
    mouseReleased_ = !mouseHeld_ && mouseWasHeld_;
    mouseWasHeld_ = mouseHeld_;
}

// The pointer leads into touches_, so it must not be kept past the next beginFrame or clear.
const Touch* Input::touch(int fingerId) const {
    for (const auto& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool Input::keyPressed(Key k) const {
    return std::find(keys_.begin(), keys_.end(), k) != keys_.end();
}

void Input::setMouse(Vec2 p, bool held) {
    mouse_ = p;
    mouseHeld_ = held;
}

// Fingers vanish without an Ended touch, and the mouse state is kept.
void Input::clear() {
    pending_.clear();
    fingers_.clear();
    touches_.clear();
    keys_.clear();
}

}  // namespace eng
