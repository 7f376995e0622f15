#include "platform/DeepLink.h"

#include <gtest/gtest.h>

using platform::DeepLink;

TEST(DeepLink, IsTakenOnce) {
    DeepLink link("tricube://open?campaign=spring&source=mail");
    EXPECT_TRUE(link.pending());
    EXPECT_EQ(link.take(), "tricube://open?campaign=spring&source=mail");
    EXPECT_FALSE(link.pending());
    EXPECT_EQ(link.take(), std::nullopt);

    // An empty text is no link; a new one can be set later.
    link.set("");
    EXPECT_EQ(link.take(), std::nullopt);
    link.set("tricube://again");
    EXPECT_EQ(link.take(), "tricube://again");
    EXPECT_FALSE(DeepLink().take().has_value());
}
