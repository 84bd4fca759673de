#pragma once
// What the settings screen needs of the car's on-screen controls (they come with the player's
// car): restyling them after the car-control setting changed.
class ICarControls {
public:
    virtual ~ICarControls() = default;
    virtual void UpdateInputStyle() = 0;
};
