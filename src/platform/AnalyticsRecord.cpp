#include "platform/AnalyticsRecord.h"

namespace platform {

AnalyticsRecord AnalyticsRecord::event(std::string name, AnalyticsParams params) {
    AnalyticsRecord record;
    record.kind = Kind::Event;
    record.name = std::move(name);
    record.params = std::move(params);
    return record;
}

AnalyticsRecord AnalyticsRecord::userProperty(std::string name, std::string value) {
    AnalyticsRecord record;
    record.kind = Kind::UserProperty;
    record.name = std::move(name);
    record.value = std::move(value);
    return record;
}

const char* AnalyticsRecord::typeName(const AnalyticsValue& value) {
    switch (value.index()) {
        case 1:
            return "int";
        case 2:
            return "float";
        default:
            return "text";
    }
}

nlohmann::ordered_json AnalyticsRecord::paramsJson(const AnalyticsParams& params) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [key, value] : params) {
        nlohmann::ordered_json entry;
        entry["key"] = key;
        entry["type"] = typeName(value);
        std::visit([&entry](const auto& v) { entry["value"] = v; }, value);
        list.push_back(std::move(entry));
    }
    return list;
}

std::string AnalyticsRecord::toJsonLine() const {
    nlohmann::ordered_json line;
    line["seq"] = sequence;
    line["time"] = localTime;
    if (kind == Kind::UserProperty) {
        line["user_property"] = name;
        line["value"] = value;
    } else {
        line["event"] = name;
        line["params"] = paramsJson(params);
    }
    // Texts that are not valid UTF-8 are written with replacement characters
    // rather than failing the whole line.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace platform
