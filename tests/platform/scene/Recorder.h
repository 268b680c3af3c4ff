#pragma once
// A component that writes each lifecycle step it receives into a shared
// journal, as "<object name>.<step>".
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>& journal) : _journal(journal) {}

    bool recordPhysics = false;  // physics steps come at their own rate; most tests leave them out

    void OnCreate() override { Note("create"); }
    void OnBeforeFirstFrame() override { Note("start"); }
    void OnPhysicsStep(float) override {
        if (recordPhysics) Note("physics");
    }
    void OnFrame() override { Note("frame"); }
    void OnDestroyed() override { Note("destroyed"); }

private:
    void Note(const char* step) { _journal.push_back(object().name() + "." + step); }

    std::vector<std::string>& _journal;
};
