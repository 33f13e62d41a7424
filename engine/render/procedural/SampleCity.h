#pragma once
// A small fixed city (four blocks around a square, crossing streets, trees) for tests, benchmarks
// and previews that need a believable backdrop without loading scene data.

#include "engine/render/procedural/CityBuilder.h"

namespace eng {

CityDesc SampleCityBlock();

}  // namespace eng
