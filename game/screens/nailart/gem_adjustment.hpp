#pragma once

#include "engine/core/component.hpp"

// The four press-and-hold buttons that shrink, enlarge and turn the current gem, a step a frame.
// With no current gem (none placed yet, or the one chosen is gone) a press does nothing.

class ApplyContration : public eng::ComponentOf<ApplyContration> {
  public:
    bool contractPressed = false;
    bool afterPressed = false;  // stopped at the smallest size; a press re-arms only above it

    static constexpr int kStep = 2;
    static constexpr int kSmallest = 50;

    void OnPress(bool press);
    void onUpdate() override;
    static void registerHandlers(eng::Handlers<ApplyContration>& h);
};

class ApplyExpand : public eng::ComponentOf<ApplyExpand> {
  public:
    bool gemPressed = false;
    bool afterPressed = false;  // stopped at the largest size; a press re-arms only below it

    static constexpr int kStep = 2;
    static constexpr int kLargest = 300;

    void OnPress(bool press);
    void onUpdate() override;
    static void registerHandlers(eng::Handlers<ApplyExpand>& h);
};

class ApplyLeftRotation : public eng::ComponentOf<ApplyLeftRotation> {
  public:
    bool contractPressed = false;
    bool afterPressed = false;  // rotation has no limit

    static constexpr float kStep = 8;

    void OnPress(bool press);
    void onUpdate() override;
    static void registerHandlers(eng::Handlers<ApplyLeftRotation>& h);
};

class ApplyRightRotation : public eng::ComponentOf<ApplyRightRotation> {
  public:
    bool contractPressed = false;
    bool afterPressed = false;  // rotation has no limit

    static constexpr float kStep = 8;

    void OnPress(bool press);
    void onUpdate() override;
    static void registerHandlers(eng::Handlers<ApplyRightRotation>& h);
};
