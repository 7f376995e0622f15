#pragma once

#include "engine/core/Link.h"

namespace engine {

// Points a static Instance handle at an object for as long as the object
// lives: the first object to claim a free handle keeps it, and clears it when
// it goes. A class that others know by an interface holds one of these as a
// member, so the interface's Instance can never outlive it.
template <typename T>
class InstanceClaim {
public:
    InstanceClaim(Link<T>& handle, T* self) : handle(handle), self(self) {
        if (!handle.linked()) handle = self;
    }
    ~InstanceClaim() {
        if (handle == self) handle = nullptr;
    }
    InstanceClaim(const InstanceClaim&) = delete;
    InstanceClaim& operator=(const InstanceClaim&) = delete;

private:
    Link<T>& handle;
    T* self;
};

}  // namespace engine
