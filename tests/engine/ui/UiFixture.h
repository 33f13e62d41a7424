#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiService.h"
#include "tests/support/WorldFixture.h"

// A world without a drawing service, a screen of the reference size (one pixel per canvas unit)
// unless a test sets another, and one canvas.
class UiFixture : public testsupport::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        ui = &eng::UiService::Of(*world);
        ui->SetScreenSize({1080, 1920});
        canvas = world->CreateObject("Canvas")->AddComponent<eng::Canvas>();
        Frames();
    }

    // A UI object under PARENT (the canvas when null) with anchors and pivot at the parent's
    // bottom-left, at POSITION with SIZE.
    eng::RectTransform* Rect(const char* name, eng::SceneObject* parent = nullptr, glm::vec2 position = {0, 0},
                             glm::vec2 size = {100, 100}) {
        eng::SceneObject* o = world->CreateObject(name, &(parent ? parent : &canvas->Object())->transform);
        auto* r = o->AddComponent<eng::RectTransform>();
        r->SetFixed({0, 0}, size, {0, 0});
        r->anchoredPosition = {position, 0};
        return r;
    }
    eng::Image* ImageAt(const char* name, glm::vec2 position, glm::vec2 size, eng::SceneObject* parent = nullptr) {
        return Rect(name, parent, position, size)->Object().AddComponent<eng::Image>();
    }

    eng::UiService* ui = nullptr;
    eng::Canvas* canvas = nullptr;
};
