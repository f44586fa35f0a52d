#pragma once

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/math.hpp"

// The platform's local notifications: one notification, shown once with the application's
// own icon. The window app offers the desktop's service; headless runs and tests record.
class NotificationService {
  public:
    enum class SmallIcon { Bell = 0 };

    virtual ~NotificationService() = default;
    virtual void schedule(double delaySeconds, const std::string& title, const std::string& message,
                          eng::Color iconColour, SmallIcon smallIcon) = 0;
};

class RecordingNotifications : public NotificationService {
  public:
    struct Scheduled {
        double delaySeconds;
        std::string title;
        std::string message;
        eng::Color iconColour;
        SmallIcon smallIcon;
    };

    void schedule(double delaySeconds, const std::string& title, const std::string& message,
                  eng::Color iconColour, SmallIcon smallIcon) override {
        scheduled.push_back({delaySeconds, title, message, iconColour, smallIcon});
        eng::logInfo("reminder: " + title + ": " + message);
    }

    std::vector<Scheduled> scheduled;
};
