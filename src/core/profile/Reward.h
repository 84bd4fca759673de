#pragma once
// One reward of the rewarding system (daily rewards, achievement levels).
#include "platform/json/JsonRecord.h"

namespace ZQ::RewardingSystem {

enum class RewardType { Cash = 0, Gold = 1, XP = 2 };

struct Reward {
    RewardType Type = RewardType::Cash;
    int Amount = 0;

    bool operator==(const Reward&) const = default;
};
ENGINE_JSON_RECORD(Reward, Type, Amount)

}  // namespace ZQ::RewardingSystem
