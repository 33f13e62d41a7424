#pragma once
// A small armature for the skeletal suites: an arm of two bones with a piece of art on each.
//   root ─ upper (at the origin) ─ lower (10 along upper's x)
// "swing" turns upper from 0° to 90° over one second, for ever, and pushes lower out to 4 by the
// half, where a stepped key holds it; "raise" holds upper at 30°, tints "body" from red to blue and hides
// "tip" after a second, twice; "nod" turns lower by -90° on its own; "flash" is a single pose.
#include <memory>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/skeletal/SkeletalData.h"

namespace skeletaltest {

inline constexpr std::string_view ARM = R"({
  "name": "test",
  "armatures": [{
    "name": "Arm",
    "bones": [
      {"name": "root"},
      {"name": "upper", "parent": "root"},
      {"name": "lower", "parent": "upper", "x": 10}
    ],
    "slots": [
      {"name": "body", "bone": "upper", "attachment": "bar"},
      {"name": "tip", "bone": "lower", "attachment": "point", "colour": [1, 1, 1, 0.5]}
    ],
    "skins": [
      {"name": "default", "slots": [
        {"slot": "body", "attachments": [{"name": "bar", "quad": {"x": 5, "width": 10, "height": 2}}]},
        {"slot": "tip", "attachments": [{"name": "point", "colour": [0, 1, 0, 1],
                                          "vertices": [0, 0, 2, 0, 0, 2], "triangles": [0, 1, 2]}]}
      ]},
      {"name": "gold", "slots": [
        {"slot": "body", "attachments": [{"name": "bar", "colour": [1, 0.8, 0, 1],
                                           "quad": {"x": 5, "width": 10, "height": 4}}]}
      ]}
    ],
    "animations": [
      {"name": "swing", "duration": 1, "playTimes": 0,
       "bones": [
         {"bone": "upper", "rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]},
         {"bone": "lower", "translate": [{"time": 0, "x": 0}, {"time": 0.5, "x": 4, "curve": "step"},
                                         {"time": 1, "x": 0}]}
       ],
       "events": [{"time": 0.5, "name": "half", "int": 7}]},
      {"name": "raise", "duration": 2, "playTimes": 2,
       "bones": [{"bone": "upper", "rotate": [{"time": 0, "angle": 30}]}],
       "slots": [
         {"slot": "body", "colour": [{"time": 0, "colour": [1, 0, 0, 1]}, {"time": 2, "colour": [0, 0, 1, 1]}]},
         {"slot": "tip", "visible": [{"time": 0, "shown": true}, {"time": 1, "shown": false}]}
       ],
       "events": [{"time": 0, "name": "start"}, {"time": 2, "name": "end"}]},
      {"name": "nod", "duration": 1,
       "bones": [{"bone": "lower", "rotate": [{"time": 0, "angle": -90}]}]},
      {"name": "flash", "duration": 0, "events": [{"time": 0, "name": "lit"}]}
    ]
  }]
})";

inline std::shared_ptr<const eng::SkeletalData> ArmData() {
    eng::Result<eng::SkeletalData> data = eng::ParseSkeletalData(ARM, "arm.json");
    EXPECT_TRUE(data.Ok()) << data.ErrorMessage();
    return std::make_shared<const eng::SkeletalData>(std::move(*data));
}

}  // namespace skeletaltest
