#include "services/QueryParameters.h"

#include <gtest/gtest.h>

using Query = std::map<std::string, std::string>;

// Links from outside are read defensively: whatever they hold gives a map,
// never a failure.
TEST(ParseQueryParameters, ReadsEveryShapeOfLink) {
    struct Case {
        std::string url;
        Query expected;
    };
    for (const Case& c : std::vector<Case>{
             {"tricube://open?a=1&b=2;a=3&c", {{"a", "1,3"}, {"b", "2"}, {"c", ""}}},
             {"tricube://open", {}},
             {"tricube://open?", {}},
             {"tricube://open??&&;;utm_campaign=spring", {{"utm_campaign", "spring"}}},
             {"https://x.test/p?utm_campaign=spring%20sale%2b1#utm_medium=frag",
              {{"utm_campaign", "spring sale+1"}}},
             {"?a=b=c&d==e&=f", {{"a", "b=c"}, {"d", "e"}, {"f", ""}}},
             {"?bad=%zz%4&cut=%", {{"bad", "%zz%4"}, {"cut", "%"}}},
             {"?k=line%0Abreak%00&%00=x", {{"k", "linebreak"}}},
             {"?" + std::string(game::MaxLinkLength, 'a'), {}},
         }) {
        EXPECT_EQ(game::ParseQueryParameters(c.url), c.expected) << c.url;
    }
}
