#include "kernel/qbcore/SharedObject.h"

#include <gtest/gtest.h>

#include <memory>

using QBCore::SharedObject;

namespace {

struct Counted : SharedObject<Counted> {
    explicit Counted(int* destroyed)
        : destroyed(destroyed)
    {
    }
    ~Counted() override { ++*destroyed; }
    int* destroyed;
};

struct Other : SharedObject<Other> {};

// Reaches SharedObject through two bases: one owner record all the same.
struct Both : Counted, Other {
    explicit Both(int* destroyed)
        : Counted(destroyed)
    {
    }
};

} // namespace

TEST(SharedObject, SharesTheExistingOwner)
{
    int destroyed = 0;
    auto owner = std::make_shared<Counted>(&destroyed);
    std::shared_ptr<Counted> again = owner->shared_from_this();
    EXPECT_EQ(again, owner);
    EXPECT_EQ(owner.use_count(), 2);
    owner.reset();
    EXPECT_EQ(destroyed, 0);
    again.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(SharedObject, RefusesAnObjectNoSharedPointerOwns)
{
    // Adopting an object on the stack (or owned by a Qt parent) would delete
    // it a second time.
    int destroyed = 0;
    {
        Counted onStack(&destroyed);
        EXPECT_THROW(onStack.shared_from_this(), std::bad_weak_ptr);
        EXPECT_TRUE(onStack.weak_from_this().expired());
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(SharedObject, CopiesStartUnownedAndAssignmentKeepsTheOwner)
{
    int destroyed = 0;
    auto owner = std::make_shared<Counted>(&destroyed);
    Counted copy(*owner);
    EXPECT_THROW(copy.shared_from_this(), std::bad_weak_ptr);

    auto target = std::make_shared<Counted>(&destroyed);
    *target = copy;
    EXPECT_EQ(target->shared_from_this(), target);
}

TEST(SharedObject, SeveralSharedObjectBasesShareOneOwner)
{
    int destroyed = 0;
    auto both = std::make_shared<Both>(&destroyed);
    std::shared_ptr<Other> asOther = static_cast<Other*>(both.get())->shared_from_this();
    std::shared_ptr<Counted> asCounted = static_cast<Counted*>(both.get())->shared_from_this();
    EXPECT_EQ(both.use_count(), 3);
    EXPECT_EQ(static_cast<Other*>(both.get()), asOther.get());
    both.reset();
    asOther.reset();
    EXPECT_EQ(destroyed, 0);
    asCounted.reset();
    EXPECT_EQ(destroyed, 1);
}
