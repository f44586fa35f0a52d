#pragma once

#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// Screen positions are in pixels from the BOTTOM-LEFT corner of the screen, y upwards.
struct Touch {
    int fingerId = 0;
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
};

enum class Key { Back, U, F11, Other };

// What a backend (window events) or the script runner reports, in arrival order.
struct InputEvent {
    enum class Type { FingerDown, FingerMove, FingerUp, FingerCancel, KeyDown } type;
    int fingerId = 0;
    Vec2 position;
    Key key = Key::Other;
};

// The input of one frame. Events arrive between frames; beginFrame() turns them into
// touches with phases, so every finger that went down shows Began for exactly one frame,
// even when it went down and up between two frames.
class Input {
  public:
    void push(const InputEvent& e) { pending_.push_back(e); }
    void beginFrame();

    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* touch(int fingerId) const;
    bool keyPressed(Key k) const;
    bool backPressed() const { return keyPressed(Key::Back); }

    // The mouse as the game sees it (the window app reports the mouse as finger 0 too).
    Vec2 mousePosition() const { return mouse_; }
    bool mouseHeld() const { return mouseHeld_; }
    bool mousePressedThisFrame() const { return mousePressed_; }
    bool mouseReleasedThisFrame() const { return mouseReleased_; }
    void setMouse(Vec2 p, bool held);

    void clear();
    // No finger or key down, none pending, none that ended this frame: a frame would see no input.
    bool idle() const {
        return pending_.empty() && fingers_.empty() && keys_.empty() && !mouseHeld_ && !mouseWasHeld_;
    }

  private:
    struct Finger {
        int id;
        Vec2 position;
        bool down;
        bool began;  // went down since the last frame
        bool moved;
        bool up;  // lifted since the last frame
        bool cancelled;
        bool endNext;  // went down and up within one frame: ends in the next one
    };
    std::vector<InputEvent> pending_;
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    std::vector<Key> keys_;
    Vec2 mouse_;
    bool mouseHeld_ = false, mousePressed_ = false, mouseReleased_ = false, mouseWasHeld_ = false;
};

}  // namespace eng
