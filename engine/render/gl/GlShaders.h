#pragma once
// GLSL sources of the GL backend and a compile-and-link helper. Private to engine/render/gl.

#include <epoxy/gl.h>

#include <string>

namespace eng::gl {

// Lit or unlit meshes, always instanced; limbs of people turn by the per-instance pose.
extern const char* const MESH_VERTEX;
extern const char* const MESH_FRAGMENT;
// Position + uv + colour geometry built on the CPU each frame: lines, labels, screen quads.
extern const char* const SIMPLE_VERTEX;
extern const char* const SIMPLE_FRAGMENT;

// 0 and a reason with the driver's log on failure.
GLuint LinkProgram(const char* vertex, const char* fragment, std::string& error);

}  // namespace eng::gl
