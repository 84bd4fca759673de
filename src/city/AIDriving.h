#pragma once
// AIDriving: the driving arithmetic the city's AI drivers share (the police chase driver and the
// race driver): gas and brake from the speed, the steering and the brake zone, the six obstacle
// rays, the hand-over of the inputs to the vehicle package's car script and the stuck check.
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/packages/vehicle/VDM_CarController.h"

class AIDriving {
public:
    // The speed cap of the brake zone the car is in; a zone is entered with its target speed.
    struct Zone {
        bool inside = false;
        float maximumSpeed = 0.0f;  // km/h
    };
    // Gas for a speed: full to pull away, a little less while steering hard, none while the
    // gear changes; inside a zone it falls to 0 at the zone's speed. A zone that asks for
    // standstill (a target of 0) gives no gas instead of dividing by its speed.
    static float Gas(float speed, bool shifting, Zone zone, float steer, float rayInput);
    // Brake for a speed: inside a zone it rises from the zone's speed to full at twice it (full
    // at once in a zone of 0); outside, from curveBrakeFrom km/h on, up to a quarter with the
    // steering.
    static float Brake(float speed, Zone zone, float steer, float curveBrakeFrom);

    struct Pedals {
        float gas = 0.0f, steer = 0.0f, brake = 0.0f;
    };
    // One step's inputs: the way's steering plus the rays' (the rays' alone while they override
    // the way), signed by the car's direction, with the gas and brake above for them.
    static Pedals Drive(const engine::VDM_CarController& car, Zone zone, float waySteer, float rayInput,
                        bool raysOverride, float curveBrakeFrom);

    struct Rays {
        int wideLength = 20;
        int tightLength = 20;
        int sideLength = 3;
        int layers = 0;
    };
    // Casts the six rays from origin about the car's up axis (positive angles to its right);
    // hits on triggers and on the car itself do not count. True when any counts, with rayInput
    // the sum of the contributions, else false with rayInput 0.
    static bool CastRays(const engine::Transform* car, engine::Vector3 origin, const Rays& rays, float& rayInput);

    // Hands the inputs to the car script: gas only forward (capped near maximumSpeed with
    // limitSpeed), steering smoothed over the frame, and the gas driving the brake in reverse.
    static void Feed(engine::VDM_CarController& car, float gas, float steer, float brake, bool limitSpeed,
                     float maximumSpeed, bool smoothedSteer);
    // Reverses after 2 s stuck (at 5 km/h or less and not moving forward) and drives forward
    // again at 4 s or from 25 km/h on.
    static void Unstick(engine::VDM_CarController& car, const engine::Transform* transform, float& resetTime);

    // The steering straight at a point, for a car whose navigation agent is off the mesh (the car
    // pushed or slid off the roads): gain times the sideways part of the way there, full lock
    // when the point lies behind; the agent takes the car up again once it is back in reach.
    static float SteerTowards(const engine::Transform* car, engine::Vector3 point, float gain);

    // The local z of the front-left wheel: the front axle.
    static float FrontAxleZ(const engine::VDM_CarController* car);
};
