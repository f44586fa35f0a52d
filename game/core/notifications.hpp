#pragma once

#include <optional>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/math.hpp"

namespace varnique {

// The platform's local notifications: one notification, shown once with the application's
// own icon. At most one is pending: a new one replaces the one before. The window app offers the
// desktop's service; headless runs and tests record, and write each to the log.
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
        pending = Scheduled{delaySeconds, title, message, iconColour, smallIcon};
        ++requests;
        eng::logInfo("reminder: " + title + ": " + message);
    }

    std::optional<Scheduled> pending;  // the one that will show
    int requests = 0;
};

}  // namespace varnique
