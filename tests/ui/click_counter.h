#pragma once

#include <string>
#include <vector>

#include "platform/core/world.h"

namespace holdout::test {

// A click target: its operations note their names in a shared trace.
class ClickCounter : public Component {
public:
    static constexpr const char* kTypeName = "ClickCounter";
    std::vector<std::string>* trace = nullptr;

    void First() { Note("First"); }
    void Second() { Note("Second"); }

    static void Describe(TypeBuilder<ClickCounter>& t) {
        t.Operation("First", &ClickCounter::First).Operation("Second", &ClickCounter::Second);
    }

private:
    void Note(const char* what) {
        if (trace) trace->push_back(GetObject().name + "." + what);
    }
};

}  // namespace holdout::test
