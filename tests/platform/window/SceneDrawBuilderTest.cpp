// The scene part of a frame's draw list: the screen camera's view, lights, meshes, collider
// shapes where a renderer has no mesh, and lines.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/testing/EngineTest.h"
#include "platform/window/DrawListBuilder.h"

using namespace engine;
using engine::window::FrameDrawList;
using engine::window::SceneDraw;

namespace {

// Each test sets up scene objects, calls builder.Build(frame) and then reads the frame. OnScreen
// and Extent look into the frame's shared vertex and index arrays, so they only make sense after
// Build and with a draw taken from that same frame.
class SceneDrawBuilderTest : public engine::testing::EngineTest {
protected:
    window::DrawListBuilder builder;
    FrameDrawList frame;
    // Both materials use the same shader, so the colour is the only thing that tells their draws
    // apart. Renderers are given their addresses, which is why they are members and not locals of
    // a helper.
    Material red{Shader::Find("Standard")}, blue{Shader::Find("Standard")};

    SceneDrawBuilderTest() {
        red.set_color(Color(1, 0, 0, 1));
        blue.set_color(Color(0, 0, 1, 1));
    }

    // The tag makes this the main camera. It stands 10 units behind the origin with its rotation
    // untouched, so objects placed around the origin are in front of it.
    Camera* MakeCamera() {
        GameObject* go = GameObject::Create("Camera");
        go->set_tag("MainCamera");
        go->transform()->set_position(Vector3(0, 0, -10));
        return go->AddComponent<Camera>();
    }
    // The renderer gets a material but neither mesh nor collider. Each test adds the shape it
    // wants, and without one the renderer yields no draw.
    MeshRenderer* MakeRenderer(const std::string& name, Vector3 position) {
        GameObject* go = GameObject::Create(name);
        go->transform()->set_position(position);
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->set_sharedMaterial(&red);
        return renderer;
    }
    // Where a vertex of a draw lands on the screen, in normalized device coordinates.
    Vector3 OnScreen(const SceneDraw& draw, int index) const {
        // The index counts from the start of the draw. It is first turned into a place in the
        // shared index array, whose value is then an absolute position in the shared vertex array,
        // with no offset per draw to add.
        const auto& v = frame.sceneVertices[frame.sceneIndices[draw.firstIndex + index]];
        // The fourth component of 1 makes the position a point, so the translations in both
        // matrices apply. The model matrix acts first, then view and projection, and the division
        // by w below gives the normalized coordinates.
        const Vector4 clip = frame.viewProjection * (draw.model * Vector4(v.position[0], v.position[1], v.position[2], 1));
        return Vector3(clip.x / clip.w, clip.y / clip.w, clip.z / clip.w);
    }
    // The extent of a draw's vertices in the object's own space.
    Bounds Extent(const SceneDraw& draw) const {
        Bounds b;
        for (int i = 0; i < draw.indexCount; ++i) {
            const auto& v = frame.sceneVertices[frame.sceneIndices[draw.firstIndex + i]];
            const Vector3 p(v.position[0], v.position[1], v.position[2]);
            // The first vertex starts the box at zero size, so that nothing but the draw's own
            // vertices counts. A draw without indices returns the default bounds.
            if (i == 0) b = Bounds(p, Vector3::zero());
            else b.Encapsulate(p);
        }
        return b;
    }
};

TEST_F(SceneDrawBuilderTest, RenderersWithoutMeshesShowTheirCollidersInTheCameraView) {
    MakeCamera();
    MeshRenderer* crate = MakeRenderer("Crate", Vector3(3, 0, 0));
    crate->gameObject()->AddComponent<BoxCollider>()->set_size(Vector3(2, 1, 4));
    MeshRenderer* ball = MakeRenderer("Ball", Vector3(-3, 0, 0));
    ball->gameObject()->AddComponent<SphereCollider>()->set_radius(0.75f);
    MeshRenderer* person = MakeRenderer("Person", Vector3(0, 0, 5));
    auto* capsule = person->gameObject()->AddComponent<CapsuleCollider>();
    capsule->set_radius(0.4f);
    capsule->set_height(1.8f);
    person->set_sharedMaterial(&blue);
    MakeRenderer("Nothing", Vector3::zero());  // neither mesh nor collider: nothing to draw
    builder.Build(frame);

    ASSERT_TRUE(frame.hasCamera);
    // This must be an ASSERT, because the next line reads draws 0 to 2. The draws are expected in
    // the order their renderers were created.
    ASSERT_EQ(frame.sceneDraws.size(), 3u);
    const SceneDraw &box = frame.sceneDraws[0], &sphere = frame.sceneDraws[1], &capsuleDraw = frame.sceneDraws[2];
    // Six faces of two triangles with three indices each make 36.
    EXPECT_EQ(box.indexCount, 36);
    // Extent ignores the model matrix, so this passes only if the collider's size is in the
    // vertices themselves and not in the matrix.
    EXPECT_EQ(Extent(box).size(), Vector3(2, 1, 4));
    // The width of a sphere is twice its radius: 2 x 0.75 = 1.5.
    EXPECT_NEAR(Extent(sphere).size().x, 1.5f, 1e-4f);
    // The capsule's height of 1.8 includes its round ends, and its width is 2 x 0.4 = 0.8.
    EXPECT_NEAR(Extent(capsuleDraw).size().y, 1.8f, 1e-4f);
    EXPECT_NEAR(Extent(capsuleDraw).size().x, 0.8f, 1e-4f);
    EXPECT_EQ(capsuleDraw.color, Color(0, 0, 1, 1));
    EXPECT_TRUE(box.lit);

    // Left-handed and looking along +z: the object at +x is right of the middle, the one at
    // -x left of it, both in front of the camera (inside the depth range).
    const Vector3 right = OnScreen(box, 0), left = OnScreen(sphere, 0);
    // One vertex is enough to tell the side. Centred on its object the box spans x from 2 to 4 and
    // the sphere from -3.75 to -2.25, so neither reaches the middle.
    EXPECT_GT(right.x, 0.1f);
    EXPECT_LT(left.x, -0.1f);
    for (const Vector3& p : {right, left}) {
        EXPECT_GT(p.z, -1.0f);
        EXPECT_LT(p.z, 1.0f);
    }
}

TEST_F(SceneDrawBuilderTest, MeshesDrawOnePartPerMaterialAndCullingMaskHidesLayers) {
    Camera* camera = MakeCamera();
    Mesh quads;
    // Vertices 0 to 3 form a square and 4 to 6 a single triangle. The parts therefore have 6 and 3
    // indices, which lets the test tell their draws apart.
    quads.set_vertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}, {3, 0, 0}, {3, 1, 0}});
    quads.set_subMeshCount(2);
    quads.SetTriangles({0, 1, 2, 0, 2, 3}, 0);
    quads.SetTriangles({4, 5, 6}, 1);
    MeshRenderer* shown = MakeRenderer("Sign", Vector3::zero());
    shown->gameObject()->AddComponent<MeshFilter>()->set_sharedMesh(&quads);
    // This replaces the single red material from MakeRenderer. Material 0 belongs to part 0 and
    // material 1 to part 1.
    shown->set_sharedMaterials({&red, &blue});
    MeshRenderer* hidden = MakeRenderer("Hidden", Vector3::zero());
    hidden->gameObject()->AddComponent<MeshFilter>()->set_sharedMesh(&quads);
    hidden->gameObject()->set_layer(8);
    // The mask has every bit set except bit 8. The hidden object has a mesh and a material like
    // the shown one, so only its layer can keep it out of the list.
    camera->cullingMask = ~(1 << 8);

    GameObject* sun = GameObject::Create("Sun");
    // A turn of 90 degrees about x takes the forward axis from +z to -y. The light direction in
    // the frame is thus the way the light travels, not the way towards the light.
    sun->transform()->set_eulerAngles(Vector3(90, 0, 0));
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->intensity = 0.5f;
    builder.Build(frame);

    ASSERT_EQ(frame.sceneDraws.size(), 2u);
    EXPECT_EQ(frame.sceneDraws[0].indexCount, 6);
    EXPECT_EQ(frame.sceneDraws[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(frame.sceneDraws[1].indexCount, 3);
    EXPECT_EQ(frame.sceneDraws[1].color, Color(0, 0, 1, 1));
    EXPECT_NEAR(frame.lightDirection.y, -1.0f, 1e-5f);
    // The intensity is already multiplied into the colour: a red of 1 in the light's untouched
    // colour times 0.5 gives 0.5.
    EXPECT_FLOAT_EQ(frame.lightColor.r, 0.5f);
}

TEST_F(SceneDrawBuilderTest, LinesAreUnlitRibbonsOfTheirWidthAndColours) {
    MakeCamera();
    GameObject* route = GameObject::Create("Route");
    auto* line = route->AddComponent<LineRenderer>();
    line->SetPositions({{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}});
    line->startWidth = line->endWidth = 0.5f;
    line->startColor = Color(1, 0, 0, 1);
    line->endColor = Color(0, 0, 1, 1);
    builder.Build(frame);

    ASSERT_EQ(frame.sceneDraws.size(), 1u);
    const SceneDraw& draw = frame.sceneDraws[0];
    EXPECT_FALSE(draw.lit);
    EXPECT_EQ(draw.indexCount, 12);  // two segments
    // Each of the three points adds one pair of vertices, and the two segments share the pair in
    // the middle. Separate quads would need 8.
    ASSERT_EQ(frame.sceneVertices.size(), 6u);
    const auto& a = frame.sceneVertices[0].position;
    const auto& b = frame.sceneVertices[1].position;
    // Vertices 0 and 1 are the two edges of the ribbon at its first point. Their distance in space
    // is the full width, whichever way the ribbon faces.
    EXPECT_NEAR(std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]), 0.5f, 1e-5f);
    // Vertex 0 lies at the start and vertex 5 at the end, so they carry the unmixed start and end
    // colours, as bytes from 0 to 255.
    EXPECT_EQ(frame.sceneVertices[0].color[0], 255);
    EXPECT_EQ(frame.sceneVertices[5].color[2], 255);
}

TEST_F(SceneDrawBuilderTest, WithoutAnEnabledCameraNoSceneIsDrawn) {
    MakeRenderer("Crate", Vector3::zero())->gameObject()->AddComponent<BoxCollider>();
    GameObject* off = GameObject::Create("Off");
    off->AddComponent<Camera>();
    // The camera component itself is left alone; switching off its object is enough to take it out
    // of the choice.
    off->SetActive(false);
    builder.Build(frame);
    EXPECT_FALSE(frame.hasCamera);
    EXPECT_TRUE(frame.sceneDraws.empty());
}

// A rig's camera is not tagged as the main one: the deepest enabled camera drawing to the
// screen shows the world.
TEST_F(SceneDrawBuilderTest, WithoutAMainCameraTheDeepestScreenCameraShowsTheWorld) {
    MakeRenderer("Crate", Vector3::zero())->gameObject()->AddComponent<BoxCollider>();
    // The cameras carry no tag and share one position. They differ in field of view, so the
    // projection reveals which of them was chosen.
    auto camera = [](const char* name, float depth, float fov) {
        GameObject* go = GameObject::Create(name);
        go->transform()->set_position(Vector3(0, 0, -10));
        auto* c = go->AddComponent<Camera>();
        c->depth = depth, c->fieldOfView = fov;
        return c;
    };
    camera("Low", 0, 30);
    camera("High", 1, 60);
    RenderTexture target(64, 64, 16);
    // This one has the greatest depth of the three, but it draws into a texture and so must be
    // passed over in favour of "High".
    camera("ToTexture", 5, 90)->set_targetTexture(&target);
    builder.Build(frame);
    ASSERT_TRUE(frame.hasCamera);
    ASSERT_FALSE(frame.sceneDraws.empty());
    // A 60 degree view: a point at the height of tan(30) a unit ahead lands at the top edge.
    const Vector4 clip = frame.viewProjection * Vector4(0, std::tan(30 * 3.14159265f / 180) * 10, 0, 1);
    // The point is 10 units ahead and 10 x tan(30), about 5.77, high. The 30 degree camera would
    // put it at about 2.15 and the 90 degree one at about 0.58, so a result of 1 singles out
    // "High".
    EXPECT_NEAR(clip.y / clip.w, 1.0f, 1e-3f);
}

// The ground and walls of a place built from colliders alone show; trigger zones do not.
TEST_F(SceneDrawBuilderTest, SolidCollidersWithoutARendererShowAsShapes) {
    MakeCamera();
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<BoxCollider>()->set_size(Vector3(4, 1, 2));
    GameObject* zone = GameObject::Create("Zone");
    zone->AddComponent<SphereCollider>()->set_isTrigger(true);
    builder.Build(frame);
    // Neither object has a renderer. The single draw has to be the ground, as the extents below
    // confirm, because the trigger adds none.
    ASSERT_EQ(frame.sceneDraws.size(), 1u);
    const Bounds b = Extent(frame.sceneDraws[0]);
    EXPECT_NEAR(b.size().x, 4, 1e-4f);
    EXPECT_NEAR(b.size().z, 2, 1e-4f);
    EXPECT_TRUE(frame.sceneDraws[0].lit);
}

}  // namespace
