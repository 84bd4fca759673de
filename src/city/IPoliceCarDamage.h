#pragma once
// What the police chase driver asks of its car's damage handler (the player subsystem's): back
// to intact when a pooled car is shown again.
namespace Tolvek::PoliceSystem {

class IPoliceCarDamage {
public:
    virtual ~IPoliceCarDamage() = default;
    virtual void ResetDamageState() = 0;
};

}  // namespace Tolvek::PoliceSystem
