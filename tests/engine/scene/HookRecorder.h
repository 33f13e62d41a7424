/*
 * Turns each lifecycle hook into one line appended to a journal the caller owns, so recorders
 * sharing a journal also show the order of hooks across components.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/scene/World.h"

// A component that writes every hook it receives into a shared journal as "name:hook".
class HookRecorder : public eng::Component {
public:
    HookRecorder(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFixedStep() override { Note("fixed"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

    void Note(const std::string& hook) { journal_.push_back(name_ + ":" + hook); }

private:
    // Held by reference, so the vector must outlive the last hook call, OnDestroy included.
    std::vector<std::string>& journal_;
    std::string name_;
};
