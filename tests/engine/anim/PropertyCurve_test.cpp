/*
 * Checks keyframe curves from two sides: what a valid curve gives at chosen times, and how a
 * controller build turns down malformed ones. The first test samples a curve directly, while the
 * second sends clips through the builder and looks for the expected error text. The tests share no
 * state.
 */
#include "engine/anim/PropertyCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/AnimatorController.h"

namespace {

using eng::enAnimProperty;
using eng::enEase;

TEST(PropertyCurve, SamplesHoldTheEndsAndEaseBetweenKeys) {
    // A key's ease shapes the stretch leading up to it: 0.4 s lies halfway to the last, linear
    // key, so the value is halfway from 1 to 0.5, which is 0.75.
    const eng::PropertyCurve curve{enAnimProperty::ALPHA,
                                   {{0.1f, 0.0f}, {0.3f, 1.0f, enEase::EASE_OUT}, {0.5f, 0.5f, enEase::LINEAR}}};
    struct Case {
        float seconds, value;
    };
    // Times outside the keys hold the nearest end's value, and a NaN time gives the first key's
    // value.
    const Case cases[] = {
        {-1.0f, 0.0f},  {0.0f, 0.0f},  {0.1f, 0.0f},
        {0.2f, 0.875f},                 // halfway through an ease-out: 1 - 0.5³
        {0.3f, 1.0f},   {0.4f, 0.75f},  // linear
        {0.5f, 0.5f},   {9.0f, 0.5f},  {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(curve.Sample(c.seconds), c.value) << c.seconds;

    for (enEase e : {enEase::LINEAR, enEase::EASE_OUT, enEase::EASE_IN, enEase::EASE_IN_OUT}) {
        // Compared exactly, because an ease that missed 0 or 1 would make the curve jump at a key.
        EXPECT_EQ(eng::Eased(e, 0.0f), 0.0f);
        EXPECT_EQ(eng::Eased(e, 1.0f), 1.0f);
    }
    EXPECT_GT(eng::Eased(enEase::EASE_OUT, 0.3f), 0.3f);  // ahead early
    EXPECT_LT(eng::Eased(enEase::EASE_IN, 0.3f), 0.3f);
}

TEST(PropertyCurve, ABuilderRefusesCurvesItCannotPlay) {
    using eng::AnimationClip;
    struct Case {
        AnimationClip clip;
        const char* error;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Curve and key indices in the messages count from 0.
    const Case cases[] = {
        {AnimationClip::Once("a", 1).Curve(enAnimProperty::ALPHA, {}), "curve 0 has no keys"},
        {AnimationClip::Once("a", 1).Curve(enAnimProperty::ALPHA, {{0.5f, 1}, {0.2f, 0}}),
         "curve 0, key 1: keys must come in rising time"},
        {AnimationClip::Once("a", 1).Curve(enAnimProperty::SCALE_X, {{0, 1}}).Curve(enAnimProperty::ALPHA, {{0, nan}}),
         "curve 1, key 0: time and value must be finite"},
        {AnimationClip::Once("a", 1).Curve(enAnimProperty::ALPHA, {{0, 1}}).Curve(enAnimProperty::ALPHA, {{0, 0}}),
         "curve 1 drives a property an earlier curve drives"},
    };
    for (const Case& c : cases) {
        const auto built = eng::AnimatorController::Builder("panel").State("Show", c.clip).Build();
        EXPECT_FALSE(built);
        EXPECT_NE(built.ErrorMessage().find(std::string("state \"Show\": ") + c.error), std::string::npos)
            << built.ErrorMessage();
    }
}

}  // namespace
