/*
 * Queues one label per draw at the object's position plus an unrotated offset, passing over empty
 * text before asking for the font.
 */
#include "engine/render/scene/Text3D.h"

#include "engine/render/scene/RenderService.h"
#include "engine/scene/SceneObject.h"

namespace eng {

void Text3D::Submit(DrawContext& context) {
    if (text.empty()) return;
    context.queue.AddLabel(GetTransform().Position() + offset, text, colour, characterSize,
                           context.service.LabelFont());
}

}  // namespace eng
