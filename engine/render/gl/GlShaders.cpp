/*
 * Holds the GLSL sources as string constants and turns a vertex and fragment pair into a linked GL
 * program. LinkProgram compiles both stages through Compile, links them, and passes a failure from
 * either step up as a Result with the driver's log in it. The strings reach the driver only at run
 * time, so a GLSL mistake shows up there and not in the C++ build. Attribute locations, uniform
 * names and the in/out names shared by a pair must match what the calling code binds.
 */
#include "engine/render/gl/GlShaders.h"

#include <vector>

namespace eng::gl {

// Part 0 ignores the pose. Parts 1 to 4 are left leg, right leg, left arm and right arm, turned
// about aPivot; parts from 3 up also twist about the model's y axis, and every non-zero part bobs.
// Swing and raise must come before the twist, because the pivot is given in the untwisted model.
// Adding 0.5 before truncating rounds the float part number, so 2.999 still selects part 3. iModel
// fills locations 5 to 8, one per column.
const char* const MESH_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec3 aPivot;
layout(location = 4) in float aPart;
layout(location = 5) in mat4 iModel;   // 5..8
layout(location = 9) in vec4 iTint;
layout(location = 10) in vec4 iPoseA;  // leg left, leg right, arm left, arm right
layout(location = 11) in vec4 iPoseB;  // raise left, raise right, bob, twist
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColour;

vec3 RotX(vec3 v, float a) { float c = cos(a), s = sin(a); return vec3(v.x, c * v.y - s * v.z, s * v.y + c * v.z); }
vec3 RotY(vec3 v, float a) { float c = cos(a), s = sin(a); return vec3(c * v.x + s * v.z, v.y, -s * v.x + c * v.z); }
vec3 RotZ(vec3 v, float a) { float c = cos(a), s = sin(a); return vec3(c * v.x - s * v.y, s * v.x + c * v.y, v.z); }

void main() {
  vec3 p = aPosition;
  vec3 n = aNormal;
  int part = int(aPart + 0.5);
  if (part >= 1 && part <= 4) {
    // A forward swing moves the hanging limb towards +z; a raise moves it out to its own side.
    float swing = part == 1 ? iPoseA.x : part == 2 ? iPoseA.y : part == 3 ? iPoseA.z : iPoseA.w;
    float raise = part == 3 ? -iPoseB.x : part == 4 ? iPoseB.y : 0.0;
    vec3 d = RotZ(RotX(p - aPivot, -swing), raise);
    n = RotZ(RotX(n, -swing), raise);
    p = aPivot + d;
  }
  if (part >= 3) {
    p = RotY(p, iPoseB.w);
    n = RotY(n, iPoseB.w);
  }
  if (part != 0) p.y += iPoseB.z;
  vec4 world = iModel * vec4(p, 1.0);
  vNormal = mat3(iModel) * n;
  vColour = aColour * iTint;
  gl_Position = uViewProjection * world;
}
)";

// uLightDirection must have unit length, as only the normal is normalised here, after
// interpolation has shortened it. The ambient term goes from ground colour for a normal pointing
// down (weight 0) to sky colour for one pointing up (weight 1). Lighting leaves alpha alone.
const char* const MESH_FRAGMENT = R"(#version 330 core
in vec3 vNormal;
in vec4 vColour;
uniform vec4 uBaseColour;
uniform int uUnlit;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uSunColour;
uniform vec3 uSkyColour;
uniform vec3 uGroundColour;
out vec4 fragColour;

void main() {
  vec4 c = vColour * uBaseColour;
  if (uUnlit == 0) {
    vec3 n = normalize(vNormal);
    float sun = max(dot(n, -uLightDirection), 0.0);
    vec3 ambient = mix(uGroundColour, uSkyColour, n.y * 0.5 + 0.5);
    c.rgb *= ambient + uSunColour * sun;
  }
  fragColour = c;
}
)";

const char* const SIMPLE_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColour;
void main() {
  vUv = aUv;
  vColour = aColour;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// The discard keeps nearly invisible pixels from writing depth. Its limit lies just above 1/255,
// so an alpha of 1/255 is dropped and 2/255 is drawn.
const char* const SIMPLE_FRAGMENT = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
uniform int uMode;  // 0 solid, 1 RGBA texture, 2 glyph coverage in red
out vec4 fragColour;
void main() {
  if (uMode == 0) fragColour = vColour;
  else if (uMode == 1) fragColour = vColour * texture(uTexture, vUv);
  else fragColour = vec4(vColour.rgb, vColour.a * texture(uTexture, vUv).r);
  if (fragColour.a <= 0.004) discard;
}
)";

namespace {

// On success the caller owns the shader and must delete it; on failure it is deleted here.
Result<GLuint> Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The extra byte keeps the buffer non-empty and terminated even when the driver reports a
        // log length of 0.
        std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        return Fail(std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data());
    }
    return shader;
}

}  // namespace

Result<GLuint> LinkProgram(const char* vertex, const char* fragment) {
    Result<GLuint> vertexShader = Compile(GL_VERTEX_SHADER, vertex);
    if (!vertexShader) return vertexShader;
    Result<GLuint> fragmentShader = Compile(GL_FRAGMENT_SHADER, fragment);
    if (!fragmentShader) {
        // The vertex stage has already compiled by now and would leak if this path returned
        // without deleting it.
        glDeleteShader(*vertexShader);
        return fragmentShader;
    }
    const GLuint vs = *vertexShader;
    const GLuint fs = *fragmentShader;
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it together with the program, so the
    // caller has just one object to own.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof(log) - 1, nullptr, log);
        glDeleteProgram(program);
        return Fail(std::string("shader link: ") + log);
    }
    return program;
}

}  // namespace eng::gl
