// The browser build's <malloc.h>: a page's memory only grows, so giving the
// heap's free end back (glibc's malloc_trim) has nothing to do.
#pragma once

#include_next <malloc.h>

#include <stddef.h>

static inline int malloc_trim(size_t) {
    return 0;
}
