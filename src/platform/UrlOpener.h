#pragma once

#include "engine/core/Link.h"

#include <string>

namespace platform {

// Opens a link with the system: a mail program for "mailto:", the store for a
// store link, the browser otherwise. The window opens links for real; the
// simulator writes them down instead. Whoever is Instance first keeps it.
class UrlOpener {
public:
    static inline engine::Link<UrlOpener> Instance{"UrlOpener"};
    virtual ~UrlOpener() = default;
    virtual void open(const std::string& url) = 0;
};

}  // namespace platform
