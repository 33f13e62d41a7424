/*
 * Assembles a car from boxes, tapered boxes and cylinders in one mesh, with its origin on the
 * ground under the middle. The body goes straight into the result, while each wheel is built
 * upright in a mesh of its own and appended through a matrix.
 */
#include "engine/render/procedural/CarBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/procedural/MeshBuilder.h"

namespace eng {

MeshData BuildCar(const glm::vec4& body) {
    MeshData mesh;
    MeshBuilder b(mesh);
    const glm::vec4 glass{0.25f, 0.35f, 0.50f, 1}, tyre{0.12f, 0.12f, 0.13f, 1}, rim{0.75f, 0.75f, 0.78f, 1};
    const glm::vec4 trim = body * glm::vec4(0.75f, 0.75f, 0.75f, 1);
    b.AddBox({0, 0.62f, 0}, {1.80f, 0.62f, 4.0f}, body);                              // lower body
    b.AddBox({0, 0.34f, 0}, {1.70f, 0.10f, 3.7f}, trim);                              // sill
    b.AddTaperedBox({0, 1.18f, -0.25f}, {1.60f, 0.52f, 2.1f}, {0.88f, 0.78f}, body);  // cabin
    // Windows sit just proud of the cabin faces.
    b.AddTaperedBox({0, 1.17f, -0.25f}, {1.62f, 0.38f, 2.02f}, {0.88f, 0.78f}, glass);
    // Sits at the top of the cabin, 1.18 + 0.52 / 2 = 1.44, so body colour covers the glass there.
    b.AddBox({0, 1.44f, -0.25f}, {1.42f, 0.02f, 1.64f}, body);                        // roof over the glass band
    // The lower body ends at z = 2.0, so a plate 0.02 thick centred on 2.005 stands 0.015 proud of
    // it. The tail lights mirror this at the back.
    b.AddBox({-0.6f, 0.72f, 2.005f}, {0.36f, 0.16f, 0.02f}, {1.0f, 0.95f, 0.6f, 1});  // headlights
    b.AddBox({0.6f, 0.72f, 2.005f}, {0.36f, 0.16f, 0.02f}, {1.0f, 0.95f, 0.6f, 1});
    b.AddBox({-0.62f, 0.74f, -2.005f}, {0.32f, 0.14f, 0.02f}, {0.9f, 0.1f, 0.1f, 1});  // tail lights
    b.AddBox({0.62f, 0.74f, -2.005f}, {0.32f, 0.14f, 0.02f}, {0.9f, 0.1f, 0.1f, 1});
    b.AddBox({0, 0.48f, 2.02f}, {1.5f, 0.14f, 0.06f}, trim);  // bumpers
    b.AddBox({0, 0.48f, -2.02f}, {1.5f, 0.14f, 0.06f}, trim);
    for (float x : {-0.82f, 0.82f}) {
        for (float z : {-1.3f, 1.3f}) {
            // Wheels: upright prisms turned onto their side.
            const glm::mat4 m =
                glm::rotate(glm::translate(glm::mat4(1), {x, 0.36f, z}), glm::radians(90.0f), {0, 0, 1});
            MeshData wheel;
            MeshBuilder w(wheel);
            // The rotation applies before the translation and lays the cylinder's axis along x.
            // The hub height of 0.36 equals the radius, which puts the tyre on y = 0.
            w.AddCylinder({0, -0.14f, 0}, 0.36f, 0.36f, 0.28f, 10, tyre);
            // Slightly longer than the tyre, so the rim shows by 0.01 at both ends.
            w.AddCylinder({0, -0.15f, 0}, 0.2f, 0.2f, 0.30f, 8, rim);
            mesh.Append(wheel, m);
        }
    }
    return mesh;
}

}  // namespace eng
