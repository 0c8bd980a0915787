/*
 * Drives both the range check and the type description from one table of member pointers.
 * NavMeshSettingsError reads each value through its pointer and stops at the first bad one, while
 * Describe registers the same rows as fields. A setting added to the struct but not to the table
 * is neither checked nor described.
 */
#include "platform/nav/nav_mesh_settings.h"

#include <sstream>
#include <variant>

namespace holdout {
namespace {

using SettingMember = std::variant<float NavMeshBuildSettings::*, int NavMeshBuildSettings::*>;

// Limits are floats even for int members, so one comparison serves both kinds.
struct SettingRange {
    const char* name;
    SettingMember member;
    float min;
    float max;
    const char* unit;
};

// The one table of the settings' names, units and ranges: the type description and the
// check before a build both read it.
const SettingRange kSettingRanges[] = {
    {"cellSize", &NavMeshBuildSettings::cellSize, 0.01f, 10, "units"},
    {"cellHeight", &NavMeshBuildSettings::cellHeight, 0.01f, 10, "units"},
    {"agentRadius", &NavMeshBuildSettings::agentRadius, 0, 10, "units"},
    {"agentHeight", &NavMeshBuildSettings::agentHeight, 0.1f, 50, "units"},
    {"agentMaxClimb", &NavMeshBuildSettings::agentMaxClimb, 0, 20, "units"},
    {"agentMaxSlope", &NavMeshBuildSettings::agentMaxSlope, 0, 89, "degrees"},
    {"regionMinSize", &NavMeshBuildSettings::regionMinSize, 0, 150, "cells"},
    {"regionMergeSize", &NavMeshBuildSettings::regionMergeSize, 0, 150, "cells"},
    {"edgeMaxLength", &NavMeshBuildSettings::edgeMaxLength, 0, 1000, "units"},
    {"edgeMaxError", &NavMeshBuildSettings::edgeMaxError, 0.1f, 3, "cells"},
    {"detailSampleDistance", &NavMeshBuildSettings::detailSampleDistance, 0, 16, "cells"},
    {"detailSampleMaxError", &NavMeshBuildSettings::detailSampleMaxError, 0, 16, "cell heights"},
};

// The generic lambda is instantiated for float and int members alike; ints as small as these
// ranges allow convert exactly.
float ValueOf(const NavMeshBuildSettings& settings, const SettingMember& member) {
    return std::visit([&](auto pointer) { return static_cast<float>(settings.*pointer); }, member);
}

}  // namespace

std::string NavMeshSettingsError(const NavMeshBuildSettings& settings) {
    for (const SettingRange& range : kSettingRanges) {
        float value = ValueOf(settings, range.member);
        // Both limits are allowed. Written as a test for being inside, it also reports NaN, which
        // fails every comparison. An agentMaxSlope of 95 gives "NavMeshSettings.agentMaxSlope:
        // expected 0–89 degrees, got 95".
        if (value >= range.min && value <= range.max) continue;
        std::ostringstream line;
        line << "NavMeshSettings." << range.name << ": expected " << range.min << "–" << range.max << " " << range.unit
             << ", got " << value;
        return line.str();
    }
    return {};
}

void NavMeshSettings::Describe(TypeBuilder<NavMeshSettings>& t) {
    for (const SettingRange& range : kSettingRanges) {
        // Visiting recovers each member's real type, so an int setting is registered as an int,
        // not as a float.
        std::visit(
            [&]<class M>(M NavMeshBuildSettings::*pointer) {
                // The members belong to the base NavMeshBuildSettings; the cast makes each a
                // pointer to a member of the component being described.
                t.Field(range.name, static_cast<M NavMeshSettings::*>(pointer)).Range(range.min, range.max, range.unit);
            },
            range.member);
    }
}

}  // namespace holdout
