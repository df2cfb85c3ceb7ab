/*
 * Checks that the registry hands back the very control registered under a name, reports failed
 * lookups in words a developer can use, and keeps the order of registration. The tests share a
 * fixture with three controls of different kinds and compare addresses, not contents.
 */
#include "shell/ControlRegistry.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace pelmora::shell;

namespace {

// The message of the error `lookup` throws, or an empty text when it throws none.
template <typename Lookup> std::string errorOf(Lookup lookup)
{
    // Only std::out_of_range is turned into text; an error of another type leaves the function and
    // fails the test.
    try {
        lookup();
    } catch (const std::out_of_range &error) {
        return error.what();
    }
    return {};
}

class ControlRegistryTest : public testing::Test
{
protected:
    // Must stay the first member, since members are initialised in order and the references below
    // are made by calling add on it.
    ControlRegistry registry;
    Button &listPage = registry.add<Button>(QStringLiteral("BitBtn16"));
    Memo &output = registry.add<Memo>(QStringLiteral("Memoasp"));
    CheckBox &cache = registry.add<CheckBox>(QStringLiteral("Cache"));
};

} // namespace

TEST_F(ControlRegistryTest, FindsMembersByExactNameAndKind)
{
    EXPECT_EQ(&registry.button(QStringLiteral("BitBtn16")), &listPage);
    EXPECT_EQ(&registry.memo(QStringLiteral("Memoasp")), &output);
    EXPECT_EQ(&registry.control(QStringLiteral("Cache")), &cache);
    EXPECT_TRUE(registry.contains(QStringLiteral("Cache")));
    EXPECT_FALSE(registry.contains(QStringLiteral("cache")));
}

TEST_F(ControlRegistryTest, UnknownNameNamesTheMember)
{
    EXPECT_EQ(errorOf([&] { registry.button(QStringLiteral("bitbtn16")); }),
              "Unknown control \"bitbtn16\"");
}

TEST_F(ControlRegistryTest, WrongKindNamesBothKinds)
{
    EXPECT_EQ(errorOf([&] { registry.button(QStringLiteral("Memoasp")); }),
              "Control \"Memoasp\" is a Memo, not a Button");
}

// A name is taken whatever the kind: an Edit cannot share it with a Memo. The refused call leaves
// the first control and the count of three untouched.
TEST_F(ControlRegistryTest, NameIsRegisteredOnce)
{
    EXPECT_THROW(registry.add<Edit>(QStringLiteral("Memoasp")), std::invalid_argument);
    EXPECT_EQ(&registry.memo(QStringLiteral("Memoasp")), &output);
    EXPECT_EQ(registry.controls().size(), 3);
}

TEST_F(ControlRegistryTest, KeepsRegistrationOrder)
{
    Edit &path = registry.add<Edit>(QStringLiteral("w_Path"));
    EXPECT_EQ(registry.controls(), (QList<Control *>{&listPage, &output, &cache, &path}));
}
