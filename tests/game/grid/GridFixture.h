#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

#include <glm/vec3.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsService.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "game/grid/GridDataBase.h"
#include "tests/support/WorldFixture.h"

// A test scene with a grid of unit cells centred on the origin: countCellZ rows (z) and countCellX
// columns (x), a box 10 high, and ground under it whose top is at y = 0. Cell (positionX r,
// positionY c) has its column at x = c + 0.5 − columns / 2, z = r + 0.5 − rows / 2.
class GridFixture : public testsupport::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        ground = *Layers().Define("Ground");
        building = *Layers().Define("Building");
    }

    static constexpr float ROOF = 3.0f;

    glm::vec3 ColumnAt(int row, int column) const {
        return {static_cast<float>(column) + 0.5f - static_cast<float>(columns) * 0.5f, 0.0f,
                static_cast<float>(row) + 0.5f - static_cast<float>(rows) * 0.5f};
    }

    eng::LayerTable& Layers() { return eng::PhysicsService::Of(*world).Physics().Layers(); }

    // A static box on LAYER: CENTER and SIZE in world units.
    void AddBox(const char* name, int layer, const glm::vec3& center, const glm::vec3& size) {
        eng::SceneObject* object = world->CreateObject(name);
        object->SetLayer(layer);
        object->transform.SetPosition(center);
        object->AddComponent<eng::BoxCollider>()->SetSize(size);
    }
    // Ground whose top is at y = 0, from minX to maxX (and far along z).
    void AddGround(float minX = -50.0f, float maxX = 50.0f) {
        AddBox("Ground", ground, {(minX + maxX) * 0.5f, -0.5f, 0.0f}, {maxX - minX, 1.0f, 100.0f});
    }
    // A building ROOF high standing on the cell, thinner than the cell so neighbours stay ground.
    void AddBuilding(int row, int column) {
        AddBox("Building", building, ColumnAt(row, column) + glm::vec3(0, ROOF * 0.5f, 0), {0.8f, ROOF, 0.8f});
    }

    // Places the grid and lets the scene start, which builds it.
    game::GridDataBase& MakeGrid(int rowCount, int columnCount,
                                 std::initializer_list<std::pair<int, int>> buildings = {}, bool withGround = true) {
        rows = rowCount;
        columns = columnCount;
        if (withGround) AddGround();
        for (auto [r, c] : buildings) AddBuilding(r, c);
        grid = world->CreateObject("Grid")->AddComponent<game::GridDataBase>();
        grid->sizeCube = {static_cast<float>(columns), 10.0f, static_cast<float>(rows)};
        grid->countCellX = columns;
        grid->countCellZ = rows;
        grid->groundMask = eng::LayerBit(ground);
        Frames();
        return *grid;
    }

    game::GridCell& At(int row, int column) { return *grid->CellAt(row, column); }

    eng::LogCapture log;
    int ground = 0;
    int building = 0;
    int rows = 0;
    int columns = 0;
    game::GridDataBase* grid = nullptr;
};
