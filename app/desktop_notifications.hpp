#pragma once

#include "game/core/notifications.hpp"

namespace varnique::app {

// The desktop's notifications: a timer of the user's service manager that shows the reminder
// with notify-send when it is due. Where either program is missing the request is only logged.
class DesktopNotifications : public varnique::NotificationService {
  public:
    explicit DesktopNotifications(std::string iconPath) : iconPath_(std::move(iconPath)) {}
    void schedule(double delaySeconds, const std::string& title, const std::string& message,
                  eng::Color iconColour, SmallIcon smallIcon) override;

  private:
    std::string iconPath_;
};

}  // namespace varnique::app
