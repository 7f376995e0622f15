#include "platform/HapticKind.h"

namespace platform {

const char* hapticKindName(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            return "selection";
        case HapticKind::LightImpact:
            return "light impact";
        case HapticKind::MediumImpact:
            return "medium impact";
    }
    return "?";
}

}  // namespace platform
