#pragma once
// Writes each trigger contact begin its object receives into a shared
// journal, as "<receiver>:<other collider's object>".
#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/scene/Object.h"

class ContactJournal : public Component {
public:
    explicit ContactJournal(std::vector<std::string>& journal) : _journal(journal) {}

    void OnTriggerContactBegin(Collider& other) override {
        _journal.push_back(object().name() + ":" + other.object().name());
    }

private:
    std::vector<std::string>& _journal;
};
