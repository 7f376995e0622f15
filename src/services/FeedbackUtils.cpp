#include "services/FeedbackUtils.h"

#include <cctype>
#include <cstdio>

#include "engine/core/Log.h"
#include "platform/UrlOpener.h"
#include "services/AnalyticsBackendManager.h"

namespace game {

namespace {

constexpr std::size_t SupportIdLength = 5;

// Form escaping, as the platform's URL escaping does it: letters, digits and
// "-_.~" stay, a space becomes "+", every other byte "%XX".
std::string formEscape(const std::string& text) {
    std::string escaped;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            escaped += static_cast<char>(c);
        } else if (c == ' ') {
            escaped += '+';
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            escaped += hex;
        }
    }
    return escaped;
}

}  // namespace

FeedbackUtils::FeedbackUtils(platform::DeviceInfo device, std::string supportEmail)
    : device(std::move(device)), supportEmail(std::move(supportEmail)) {}

std::string FeedbackUtils::myEscapeURL(const std::string& text) {
    std::string escaped = formEscape(text);
    std::string spaced;
    for (char c : escaped)
        spaced += c == '+' ? std::string("%20") : std::string(1, c);
    return spaced;
}

std::string FeedbackUtils::getSupportId() const {
    return device.deviceId.substr(0, SupportIdLength);
}

std::string FeedbackUtils::mailLink(const std::string& email) const {
    std::string subject = myEscapeURL("Feedback/Suggestion/" + device.productName);
    std::string body = myEscapeURL(
        "Please Enter your message here\n\n\n\n\n~~~~~~~~\n\nPlease Do Not Modify This\n\nModel: " +
        device.model + "\n\nOS: " + device.operatingSystem + "\n\nLanguage: " + device.language +
        "\n\nVersion:" + device.appVersion + "\n\nSupport ID: " + getSupportId() + "\n\n~~~~~~~~" +
        (replayNote.empty() ? "" : "\n\n" + replayNote));
    return "mailto:" + email + "?subject=" + subject + "&body=" + body;
}

void FeedbackUtils::SendEmail() {
    engine::Log::warning("feedback: writing to the default support address " + supportEmail);
    SendEmail(supportEmail);
}

void FeedbackUtils::SendEmail(const std::string& email) {
    std::string link = mailLink(email);
    engine::Log::info("feedback: " + link);
    platform::UrlOpener::Instance->open(link);
    AnalyticsBackendManager::SetUserProperty("s_id", getSupportId());
}

}  // namespace game
