#include "engine/core/Link.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/InstanceClaim.h"

namespace {

struct Counter {
    int calls = 0;
    void call() { ++calls; }
    static inline engine::Link<Counter> Instance{"Counter"};
};

}  // namespace

// Reaching a link nobody set stops with its name instead of doing nothing;
// a claim links its owner for as long as it lives, and the first claim keeps
// the link.
TEST(Link, ReachedUnsetItStopsNamingItselfAndAClaimHoldsItWhileItsOwnerLives) {
    try {
        Counter::Instance->call();
        ADD_FAILURE() << "an unset link was reached without a word";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Counter"), std::string::npos) << e.what();
    }
    Counter first, second;
    {
        engine::InstanceClaim<Counter> claim{Counter::Instance, &first};
        engine::InstanceClaim<Counter> late{Counter::Instance, &second};
        Counter::Instance->call();
        EXPECT_EQ(first.calls, 1);
        EXPECT_EQ(second.calls, 0);
    }
    EXPECT_EQ(Counter::Instance.linked(), nullptr);
}
