#pragma once
// GLSL sources of the GL backend and a compile-and-link helper. Private to engine/render/gl.

#include <epoxy/gl.h>

#include "engine/platform/Result.h"

namespace eng::gl {

// Lit or unlit meshes, always instanced; limbs of people turn by the per-instance pose.
extern const char* const MESH_VERTEX;
extern const char* const MESH_FRAGMENT;
// Position + uv + colour geometry built on the CPU each frame: lines, labels, screen quads.
extern const char* const SIMPLE_VERTEX;
extern const char* const SIMPLE_FRAGMENT;

// The linked program, or a failure carrying the driver's log.
Result<GLuint> LinkProgram(const char* vertex, const char* fragment);

}  // namespace eng::gl
