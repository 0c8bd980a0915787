// Every described field of every type the program registers, checked as one table: each
// configured number names its unit, a range holds the field's default, and ranges and units
// sit only on numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/type_registration.h"
#include "platform/core/type_description.h"
#include "platform/core/world.h"

namespace holdout::test {
namespace {

// A new component's value of a numeric field, each entry of a list.
std::vector<double> DefaultNumbers(const FieldDescription& field, Component& component) {
    void* value = field.address(component);
    switch (field.kind) {
        case FieldKind::Int: return {static_cast<double>(*static_cast<int*>(value))};
        case FieldKind::Float: return {*static_cast<float*>(value)};
        case FieldKind::IntList: {
            const auto& list = *static_cast<std::vector<int>*>(value);
            return {list.begin(), list.end()};
        }
        case FieldKind::FloatList: {
            const auto& list = *static_cast<std::vector<float>*>(value);
            return {list.begin(), list.end()};
        }
        default: return {};
    }
}

TEST(FieldLimits, EveryConfiguredNumberNamesItsUnitAndEveryDefaultLiesInItsRange) {
    RegisterAllTypes();
    World world;
    world.GetLog().SetEcho(false);
    int numbers = 0, ranged = 0;
    for (const std::string& name : Types().Names()) {
        const TypeDescription& type = *Types().Find(name);
        if (!type.add) continue;  // an abstract type: its fields are described by the types that extend it
        Component* component = type.add(*world.CreateDormantObject(name));
        for (const FieldDescription& field : type.fields) {
            SCOPED_TRACE(name + "." + field.name);
            if (!field.IsNumeric()) {
                EXPECT_FALSE(field.min || field.max) << "a range on something that is not a number";
                if (field.kind != FieldKind::Vec3 && field.kind != FieldKind::Vec3List) {
                    EXPECT_EQ(field.unit, "") << "a unit on something that is not a number or a vector";
                }
                continue;
            }
            ++numbers;
            if (field.role == FieldRole::Configured) {
                EXPECT_NE(field.unit, "") << "a configured number without its unit";
            }
            if (field.min && field.max) {
                EXPECT_LE(*field.min, *field.max);
            }
            ranged += field.min || field.max;
            for (double value : DefaultNumbers(field, *component)) {
                EXPECT_TRUE(field.InRange(value)) << "the default " << value << " is outside " << field.RangeText();
            }
        }
    }
    EXPECT_GT(numbers, 100);
    EXPECT_GT(ranged, 60);
}

}  // namespace
}  // namespace holdout::test
