#pragma once

#include "engine/core/Link.h"

#include <string>

#include "engine/core/InstanceClaim.h"
#include "platform/DeviceInfo.h"

namespace game {

// Feedback by mail: opens the device's mail program on a prepared message
// whose body names the device, the system, the language, the app's version
// and the player's support id (so support can find the player), and tells
// analytics the support id.
class FeedbackUtils {
public:
    static inline engine::Link<FeedbackUtils> Instance{"FeedbackUtils"};
    // While the session is recorded: a line for the mail that asks for the
    // replay to be attached (on the desktop it names the file). Empty: none.
    static inline std::string replayNote;

    // supportEmail: where SendEmail() writes to (the setting "support.email").
    FeedbackUtils(platform::DeviceInfo device, std::string supportEmail);

    // To the default support address.
    void SendEmail();
    void SendEmail(const std::string& email);

    // The first five characters of the device identifier (all of a shorter
    // one, nothing without one).
    std::string getSupportId() const;
    // The link SendEmail(email) opens.
    std::string mailLink(const std::string& email) const;
    // Escapes text for a link, spaces as %20 (never "+").
    static std::string myEscapeURL(const std::string& text);

private:
    platform::DeviceInfo device;
    std::string supportEmail;
    engine::InstanceClaim<FeedbackUtils> handle{Instance, this};
};

}  // namespace game
