#pragma once
// What the car's explosion and the dealer's showroom need of a drivable car's entry and exit;
// the car's EnterExitCar implements it.
class ICarExit {
public:
    virtual ~ICarExit() = default;
    // Starts the exit of the local player from this car.
    virtual void GetOut() = 0;
};
