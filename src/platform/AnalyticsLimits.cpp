#include "platform/AnalyticsLimits.h"

namespace platform {

namespace {

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::string inQuotes(const std::string& text) {
    std::string quoted = "\"";
    quoted += text;
    quoted += '"';
    return quoted;
}

// A name's breach, or empty when it is fine.
std::string nameProblem(const std::string& name, std::size_t maxLength) {
    if (name.empty()) return "is empty";
    if (name.size() > maxLength)
        return "is longer than " + std::to_string(maxLength) + " characters";
    if (!AnalyticsLimits::isValidName(name))
        return "must start with a letter and hold only letters, digits and _";
    return "";
}

bool applyToEvent(AnalyticsRecord& record, std::vector<std::string>& problems) {
    const std::string event = "analytics event " + inQuotes(record.name);
    if (std::string why = nameProblem(record.name, AnalyticsLimits::MaxEventName); !why.empty()) {
        problems.push_back(event + " not sent: its name " + why);
        return false;
    }
    AnalyticsParams kept;
    for (auto& [key, value] : record.params) {
        if (std::string why = nameProblem(key, AnalyticsLimits::MaxParamKey); !why.empty()) {
            problems.push_back(event + ": parameter " + inQuotes(key) + " left out: its key " +
                               why);
            continue;
        }
        if (kept.size() == AnalyticsLimits::MaxParams) {
            problems.push_back(event + ": parameter " + inQuotes(key) + " left out: more than " +
                               std::to_string(AnalyticsLimits::MaxParams) + " parameters");
            continue;
        }
        if (auto* text = std::get_if<std::string>(&value);
            text && AnalyticsLimits::characters(*text) > AnalyticsLimits::MaxTextValue) {
            problems.push_back(event + ": parameter " + inQuotes(key) + " cut to " +
                               std::to_string(AnalyticsLimits::MaxTextValue) + " characters");
            *text = AnalyticsLimits::firstCharacters(*text, AnalyticsLimits::MaxTextValue);
        }
        kept.emplace_back(std::move(key), std::move(value));
    }
    record.params = std::move(kept);
    return true;
}

bool applyToProperty(AnalyticsRecord& record, std::vector<std::string>& problems) {
    const std::string property = "analytics user property " + inQuotes(record.name);
    if (std::string why = nameProblem(record.name, AnalyticsLimits::MaxPropertyName);
        !why.empty()) {
        problems.push_back(property + " not set: its name " + why);
        return false;
    }
    if (AnalyticsLimits::characters(record.value) > AnalyticsLimits::MaxPropertyValue) {
        problems.push_back(property + ": value cut to " +
                           std::to_string(AnalyticsLimits::MaxPropertyValue) + " characters");
        record.value =
            AnalyticsLimits::firstCharacters(record.value, AnalyticsLimits::MaxPropertyValue);
    }
    return true;
}

}  // namespace

bool AnalyticsLimits::apply(AnalyticsRecord& record, std::vector<std::string>& problems) {
    if (record.kind == AnalyticsRecord::Kind::UserProperty)
        return applyToProperty(record, problems);
    return applyToEvent(record, problems);
}

bool AnalyticsLimits::isValidName(const std::string& name) {
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (name.empty() || !letter(name[0])) return false;
    for (char c : name)
        if (!letter(c) && !digit(c) && c != '_') return false;
    return true;
}

std::size_t AnalyticsLimits::characters(const std::string& text) {
    std::size_t count = 0;
    for (char c : text)
        if (!isContinuationByte(c)) ++count;
    return count;
}

std::string AnalyticsLimits::firstCharacters(const std::string& text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isContinuationByte(text[i])) continue;
        if (seen == count) return text.substr(0, i);
        ++seen;
    }
    return text;
}

}  // namespace platform
