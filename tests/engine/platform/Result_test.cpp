/*
 * Checks that a result holds either a value or a message, using a small function that can fail,
 * and that a status without a value starts out as ok.
 */
#include "engine/platform/Result.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace {

eng::Result<int> Half(int value) {
    // Fail converts to the returned Result, so both paths use a plain return: 8 gives 4, 7 gives
    // the message.
    if (value % 2 != 0) return eng::Fail("half: " + std::to_string(value) + " is odd");
    return value / 2;
}

TEST(Result, CarriesTheValueOrTheMessage) {
    const eng::Result<int> even = Half(8);
    ASSERT_TRUE(even.Ok());
    EXPECT_EQ(*even, 4);
    EXPECT_TRUE(even.ErrorMessage().empty());

    const eng::Result<int> odd = Half(7);
    EXPECT_FALSE(odd);
    EXPECT_EQ(odd.ErrorMessage(), "half: 7 is odd");
}

TEST(Result, MovesAValueThatCannotBeCopied) {
    eng::Result<std::unique_ptr<int>> made = std::make_unique<int>(3);
    ASSERT_TRUE(made);
    // Value is called on an rvalue so the pointer can be moved out; a copy would not compile.
    std::unique_ptr<int> taken = std::move(made).Value();
    EXPECT_EQ(*taken, 3);
}

TEST(Result, StatusIsOkUntilFailed) {
    const eng::Status fine;
    EXPECT_TRUE(fine.Ok());
    const eng::Status failed = eng::Fail("disk full");
    EXPECT_FALSE(failed.Ok());
    EXPECT_EQ(failed.ErrorMessage(), "disk full");
}

}  // namespace
