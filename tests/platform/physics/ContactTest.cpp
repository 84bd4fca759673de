/*
 * Drops balls on a floor, carries a kinematic ball through trigger zones and loads scenes, then
 * compares the callbacks that scripts received with exact lists. Every Recorder appends to the one
 * shared g_log, so a list fixes the order between objects as well as the calls themselves. A test
 * steps the world and then calls Take(), which hands over the lines and empties the log, so each
 * comparison covers only what happened since the last Take().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/physics/Collision.h"

using namespace engine;

namespace {

// One sequence for all recorders, because separate logs would lose the order between the two sides
// of a pair. It lives longer than a single test, which is why the fixture's constructor empties
// it.
std::vector<std::string> g_log;

// Writes every physics callback it hears as "<own object>.<callback>(<other object>)".
class Recorder : public MonoBehaviour {
public:
    // Copies of the enters only, kept so that a test can look at the contact details after the
    // step is over; exits go to the log alone.
    std::vector<Collision> collisions;
    bool throwOnEnter = false;
    void OnCollisionEnter(const Collision& c) override {
        Note("CollisionEnter", c.collider);
        collisions.push_back(c);
        // Thrown last, after the line is logged and the collision stored, so a throwing callback
        // still leaves its trace: the car test expects "Car.CollisionEnter(Floor)" along with the
        // logged exception.
        if (throwOnEnter) throw std::runtime_error("boom");
    }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c.collider); }
    void OnTriggerEnter(Collider* other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(Collider* other) override { Note("TriggerStay", other); }
    void OnTriggerExit(Collider* other) override { Note("TriggerExit", other); }

private:
    // Names are turned into text at the time of the call, so the lines stay readable after an
    // object is deactivated or destroyed. The other collider must not be null.
    void Note(const char* what, Collider* other) { g_log.push_back(name() + "." + what + "(" + other->name() + ")"); }
};

class ContactTest : public engine::testing::PhysicsTest {
protected:
    // Runs before any SetUp, so lines left by an earlier test, even one that stopped at a failed
    // assertion, cannot get into this one.
    ContactTest() { g_log.clear(); }
    static std::vector<std::string> Take() { return std::exchange(g_log, {}); }
    // Works on its own copy of the lines. The word is matched anywhere in a line, so it would also
    // drop lines in which an object's name contains it.
    static std::vector<std::string> Without(std::vector<std::string> lines, const std::string& word) {
        std::erase_if(lines, [&](const std::string& l) { return l.find(word) != std::string::npos; });
        return lines;
    }
};

TEST_F(ContactTest, ImpactsReportTheirSpeedSoAThresholdSeparatesHardFromSoft) {
    struct Drop {
        float height;  // of the ball's underside above the floor
        bool hard;     // faster than 5 m/s
    };
    // Falling from height h gives sqrt(2 * 9.81 * h): about 3.13, 4.43, 6.26 and 8.86 m/s. The 5
    // m/s threshold lies between the second and the third.
    const Drop drops[] = {{0.5f, false}, {1.0f, false}, {2.0f, true}, {4.0f, true}};
    Floor();
    std::vector<Recorder*> balls;
    for (size_t i = 0; i < std::size(drops); ++i) {
        // The centre is a radius above the wanted underside height. Balls 3 apart with radius 0.5
        // cannot touch each other, so the floor is the only thing they hit.
        SphereCollider* ball = Ball("Ball" + std::to_string(i), {3.0f * static_cast<float>(i), drops[i].height + 0.5f, 0});
        ball->gameObject()->AddComponent<Rigidbody>();
        balls.push_back(ball->gameObject()->AddComponent<Recorder>());
    }
    // The longest fall, 4 m, takes about 0.9 s, which leaves some 0.6 s for that ball to come to
    // rest.
    StepSeconds(1.5f, kStep);
    for (size_t i = 0; i < std::size(drops); ++i) {
        SCOPED_TRACE(drops[i].height);
        // Stops here if nothing was heard, since front() on an empty vector is undefined.
        ASSERT_FALSE(balls[i]->collisions.empty());
        const Collision& first = balls[i]->collisions.front();
        const float expected = std::sqrt(2.0f * 9.81f * drops[i].height);
        // Speed grows by about 0.2 m/s per step, so the impact is only known to within a step. Ten
        // percent allows for that even at 3.13 m/s, and still keeps 4.43 below 5 and 6.26 above
        // it.
        EXPECT_NEAR(first.relativeVelocity.magnitude(), expected, expected * 0.1f);
        EXPECT_GT(first.relativeVelocity.y, 0.0f);  // the floor comes up at the ball
        EXPECT_EQ(first.relativeVelocity.magnitude() > 5.0f, drops[i].hard);
        EXPECT_EQ(first.gameObject()->name(), "Floor");
        // The floor has a collider but no Rigidbody, so there is no body to report.
        EXPECT_EQ(first.rigidbody, nullptr);
        ASSERT_GE(first.contactCount(), 1);
        // The normal points from the other collider towards the one that hears the callback, here
        // up from the floor into the ball.
        EXPECT_NEAR(first.GetContact(0).normal.y, 1.0f, 1e-3f);
        EXPECT_EQ(first.GetContact(0).thisCollider, balls[i]->GetComponent<Collider>());
        // At rest on the floor afterwards, touching it without bouncing off again.
        EXPECT_NEAR(balls[i]->transform()->position().y, 0.5f, 0.02f);
    }
    // Lower balls land first, after about 0.32, 0.45, 0.64 and 0.90 s, so the lines come in ball
    // order. A bounce would add an exit and a second enter and break the match.
    EXPECT_EQ(Without(Take(), "Trigger"),
              (std::vector<std::string>{"Ball0.CollisionEnter(Floor)", "Ball1.CollisionEnter(Floor)",
                                        "Ball2.CollisionEnter(Floor)", "Ball3.CollisionEnter(Floor)"}));
}

TEST_F(ContactTest, BothSidesHearACollisionEachSeeingTheOther) {
    Floor()->gameObject()->AddComponent<Recorder>();
    SphereCollider* ball = Ball("Ball", {0, 1, 0});
    auto* body = ball->gameObject()->AddComponent<Rigidbody>();
    ball->gameObject()->AddComponent<Recorder>();
    // The ball's underside starts 0.5 above the floor and lands after about 0.32 s, so half a
    // second includes the impact.
    StepSeconds(0.5f, kStep);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Floor.CollisionEnter(Ball)", "Ball.CollisionEnter(Floor)"}));
    const Collision& seenByFloor = GameObject::Find("Floor")->GetComponent<Recorder>()->collisions.at(0);
    EXPECT_EQ(seenByFloor.rigidbody, body);
    EXPECT_EQ(seenByFloor.gameObject(), ball->gameObject());
    // The same contact from the floor's side: normal and relative velocity both change sign, as
    // the velocity is the other's minus one's own and the ball comes down.
    EXPECT_NEAR(seenByFloor.GetContact(0).normal.y, -1.0f, 1e-3f);
    EXPECT_LT(seenByFloor.relativeVelocity.y, 0.0f);

    body->set_velocity({0, 5, 0});  // thrown up: it leaves the floor
    // At 5 m/s the ball is still about 0.45 up after 0.1 s, so the exits are heard and no new
    // landing follows.
    StepSeconds(0.1f, kStep);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Floor.CollisionExit(Ball)", "Ball.CollisionExit(Floor)"}));
}

// Contacts nobody listens to are not followed, so a script joining a resting pair hears it
// enter; one leaving stops hearing, and coming back it hears the enter again.
TEST_F(ContactTest, AScriptJoiningARestingPairHearsItEnter) {
    Floor();
    // Centre at one radius, so the ball touches the floor from the first step and the pair is
    // already resting when a script joins.
    SphereCollider* ball = Ball("Ball", {0, 0.5f, 0});
    ball->gameObject()->AddComponent<Rigidbody>();
    StepSeconds(0.5f, kStep);
    auto* recorder = ball->gameObject()->AddComponent<Recorder>();
    StepSeconds(0.2f, kStep);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Ball.CollisionEnter(Floor)"}));
    Object::Destroy(recorder);
    StepSeconds(0.2f, kStep);
    // With no script on the ball, and none on the floor, nobody listens to the pair any more. The
    // enter heard by the next recorder therefore comes from the pair being taken up afresh.
    EXPECT_FALSE(ball->gameObject()->HasScripts());
    ball->gameObject()->AddComponent<Recorder>();
    StepSeconds(0.2f, kStep);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Ball.CollisionEnter(Floor)"}));
}

// A kinematic ball carried along x through trigger A (x 0..2) and then B (x 2..4).
class TriggerTest : public ContactTest {
protected:
    // The zones meet at x = 2. The ball starts with its right side at -0.75, outside A, and being
    // kinematic it does not fall, so it changes place only when a test moves it.
    void SetUp() override {
        for (auto [name, x] : {std::pair{"A", 1.0f}, std::pair{"B", 3.0f}}) {
            BoxCollider* zone = Box(name, {x, 0, 0}, {2, 2, 2});
            zone->set_isTrigger(true);
            zone->gameObject()->AddComponent<Recorder>();
        }
        SphereCollider* ball = Ball("Ball", {-1, 0, 0}, 0.25f);
        body = ball->gameObject()->AddComponent<Rigidbody>();
        body->set_isKinematic(true);
        ball->gameObject()->AddComponent<Recorder>();
    }
    // MovePosition only sets a target that the step then carries out, so each call gives exactly
    // one step's callbacks. At x = 1 the ball spans 0.75 to 1.25, inside A alone; at x = 3 it is
    // clear of A and inside B.
    void MoveTo(float x) {
        body->MovePosition({x, 0, 0});
        Steps(1);
    }
    Rigidbody* body = nullptr;
};

TEST_F(TriggerTest, EnterStayAndExitInOrderAsTheBallCrossesTwoZones) {
    MoveTo(1.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.TriggerEnter(Ball)", "Ball.TriggerEnter(A)"}));
    Steps(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.TriggerStay(Ball)", "Ball.TriggerStay(A)"}));
    // Straight from inside A to inside B: leaving comes before entering.
    MoveTo(3.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.TriggerExit(Ball)", "Ball.TriggerExit(A)", "B.TriggerEnter(Ball)",
                                                "Ball.TriggerEnter(B)"}));
    // Well past B's far side at x = 4; the steps that follow must then stay silent.
    MoveTo(6.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"B.TriggerExit(Ball)", "Ball.TriggerExit(B)"}));
    Steps(3);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, ABallDeactivatedInsideLeavesWithoutAnExitAndEntersAgainWhenBack) {
    MoveTo(1.0f);
    // Drops the enter lines, so that the empty log below speaks only of the deactivation.
    Take();
    body->gameObject()->SetActive(false);
    Steps(2);
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(Physics::OverlapSphere({1, 0, 0}, 0.1f, Physics::AllLayers).size() == 1);  // only A is left there
    // The ball comes back at x = 1, still inside A, so one step without any movement is enough for
    // the enter.
    body->gameObject()->SetActive(true);
    Steps(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.TriggerEnter(Ball)", "Ball.TriggerEnter(A)"}));
    // A zone switched off under the ball: the same.
    GameObject::Find("A")->GetComponent<BoxCollider>()->set_enabled(false);
    Steps(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, ADisabledScriptStillHearsSoItCanSwitchItselfOn) {
    GameObject::Find("A")->GetComponent<Recorder>()->set_enabled(false);
    MoveTo(1.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.TriggerEnter(Ball)", "Ball.TriggerEnter(A)"}));
}

TEST_F(ContactTest, ObjectsKeptAcrossALoadCarryOnWithoutNewEnters) {
    GameObject* keeper = GameObject::Create("Keeper");
    Object::DontDestroyOnLoad(keeper);
    BoxCollider* floor = Box("KeptFloor", {0, -0.5f, 0}, {10, 1, 10});
    // DontDestroyOnLoad is given only the keeper; floor and ball outlive the loads because they
    // hang below it.
    floor->transform()->SetParent(keeper->transform(), false);
    SphereCollider* ball = Ball("KeptBall", {0, 0.5f, 0});
    ball->transform()->SetParent(keeper->transform(), false);
    ball->gameObject()->AddComponent<Rigidbody>();
    ball->gameObject()->AddComponent<Recorder>();
    // This box belongs to the scene "First", so the second load must remove it while the kept pair
    // goes on.
    LoadScene("First", [] { Box("Old", {5, 0.5f, 0}); });
    Steps(20);
    EXPECT_EQ(Take(), (std::vector<std::string>{"KeptBall.CollisionEnter(KeptFloor)"}));
    LoadScene("Second", [] {});
    // A full second in which a pair dropped and found again by the load would show up as an exit
    // or another enter.
    Steps(50);
    EXPECT_TRUE(Take().empty());
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
    EXPECT_FALSE(Physics::CheckSphere({5, 0.5f, 0}, 0.1f));  // the old scene's box is gone
}

TEST_F(TriggerTest, ACallbackThatDeactivatesItsZoneStopsTheRestOfThatPairAndPlayGoesOn) {
    struct Closer : MonoBehaviour {
        void OnTriggerEnter(Collider*) override { gameObject()->SetActive(false); }
    };
    // Added after A's Recorder, and the order counts: the recorder logs its line before the closer
    // switches the zone off.
    GameObject::Find("A")->AddComponent<Closer>();
    MoveTo(1.0f);
    // A's recorder ran first, then the closer took A out: the ball never hears of A.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.TriggerEnter(Ball)"}));
    // A is gone, so no exit from it is expected, and the ball enters B as usual.
    MoveTo(3.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"B.TriggerEnter(Ball)", "Ball.TriggerEnter(B)"}));
}

TEST_F(ContactTest, ChildCollidersReportToTheirBodysObjectAndAThrowIsLogged) {
    // Announces the error before the step that raises it; the text is checked again below once it
    // has been logged.
    ExpectLog(engine::LogType::Error, "Exception in Recorder.OnCollisionEnter: boom");
    Floor();
    GameObject* car = Place("Car", {0, 1, 0});
    car->AddComponent<Rigidbody>();
    car->AddComponent<Recorder>()->throwOnEnter = true;
    GameObject* shell = GameObject::Create("Shell");
    shell->transform()->SetParent(car->transform(), false);
    // Half the height of 0.5 is 0.25, which is where the car's origin comes to rest although the
    // collider sits on the child.
    shell->AddComponent<BoxCollider>()->set_size({2, 0.5f, 4});
    StepSeconds(1.0f, kStep);
    // The line names the car, which holds the body, and not the shell that touched the floor. The
    // throw neither repeats the enter nor keeps the car from settling.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Car.CollisionEnter(Floor)"}));
    EXPECT_TRUE(log.Contains("Exception in Recorder.OnCollisionEnter: boom"));
    EXPECT_EQ(shell->GetComponent<BoxCollider>()->attachedRigidbody(), car->GetComponent<Rigidbody>());
    EXPECT_NEAR(car->transform()->position().y, 0.25f, 0.02f);
}

}  // namespace
