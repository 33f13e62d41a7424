/*
 * Checks that layer names and indices map both ways and that names combine into a bit mask.
 * Unknown or empty names and a full table give an error result, while an index without a layer
 * gives an empty name.
 */
#include "engine/physics/LayerTable.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(LayerTable, NamesMapToStableIndicesAndMasks) {
    LayerTable layers;
    EXPECT_EQ(layers.IndexOf("Default"), 0);
    const auto ground = layers.Define("Ground");
    const auto people = layers.Define("People");
    ASSERT_TRUE(ground && people);
    EXPECT_EQ(*layers.Define("Ground"), *ground) << "redefining a name keeps its index";
    EXPECT_EQ(layers.NameOf(*people), "People");
    EXPECT_EQ(*layers.MaskOf({"Ground", "People"}), LayerBit(*ground) | LayerBit(*people));

    const Result<LayerMask> unknown = layers.MaskOf({"Ground", "Cars"});
    EXPECT_FALSE(unknown);
    EXPECT_EQ(unknown.ErrorMessage(), "no physics layer is named \"Cars\"");
    EXPECT_FALSE(layers.IndexOf("Cars"));
    EXPECT_FALSE(layers.Define(""));
    EXPECT_EQ(layers.NameOf(31), "");
    EXPECT_EQ(layers.NameOf(-1), "");
}

TEST(LayerTable, RefusesAThirtyThirdLayer) {
    LayerTable layers;
    // Index 0 already belongs to the default layer, so L1 to L31 fill the remaining places and
    // each gets its own number as index.
    for (int i = 1; i < MAX_PHYSICS_LAYERS; ++i) ASSERT_EQ(*layers.Define("L" + std::to_string(i)), i);
    EXPECT_EQ(layers.Define("OneTooMany").ErrorMessage(), "physics layer \"OneTooMany\": all 32 layers are taken");
    EXPECT_EQ(layers.IndexOf("L31"), 31);
    EXPECT_EQ(layers.Count(), MAX_PHYSICS_LAYERS);
}

}  // namespace
}  // namespace eng
