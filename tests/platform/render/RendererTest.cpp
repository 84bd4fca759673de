/*
 * Covers what renderers report and own: visibility, bounds, materials and meshes, with plain
 * checks of Mesh and QualitySettings at the end. The fixture's scene has a camera at the origin
 * and a cube 10 in front of it, whose mesh and material belong to the fixture and are shared with
 * the scene by pointer. Tests compare against those addresses to tell a shared object from a copy
 * made on demand. No frame is drawn; visibility and bounds are asked for directly after each
 * change.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/testing/EngineTest.h"

using namespace engine;

namespace {

// A unit cube's corners, drawn by a mesh renderer in front of a camera at the origin.
class RendererTest : public engine::testing::EngineTest {
protected:
    Camera* camera = nullptr;
    MeshRenderer* box = nullptr;
    Mesh cube;
    Material paint{Shader::Find("Standard")};

    void SetUp() override {
        std::vector<Vector3> corners;
        // The three bits of i pick the sign of x, y and z: i = 5 is binary 101 and gives (0.5,
        // -0.5, 0.5). The bounds need no triangles.
        for (int i = 0; i < 8; ++i) corners.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
        cube.set_vertices(corners);
        paint.set_name("Paint");
        LoadScene("s", [this] {
            camera = GameObject::Create("Camera")->AddComponent<Camera>();
            GameObject* go = GameObject::Create("Box");
            go->AddComponent<MeshFilter>()->set_sharedMesh(&cube);
            box = go->AddComponent<MeshRenderer>();
            // Two slots hold the same material, so a test can see whether one slot or both have
            // been given a copy.
            box->set_sharedMaterials({&paint, &paint});
            go->transform()->set_position({0, 0, 10});
        });
    }
};

TEST_F(RendererTest, VisibleOnlyInsideAnEnabledCamerasViewAndMask) {
    // At depth 10 the view reaches 10 * 0.57735 * 16 / 9 = 10.26 to each side. The straddling cube
    // spans -11.16 to -10.16 and just reaches in. The one past the edge ends at -10.96, outside
    // even at its back face, where the view reaches 10.78.
    struct Case {
        const char* what;
        Vector3 position;
        int layer;
        // One bit for each layer: -1 has all bits set and draws every layer, ~(1 << 8) leaves out
        // layer 8 alone.
        int cullingMask;
        bool visible;
    } cases[] = {
        {"ahead", {0, 0, 10}, 0, -1, true},
        {"behind", {0, 0, -10}, 0, -1, false},
        {"beyond the far plane", {0, 0, 1001}, 0, -1, false},
        {"straddling the left edge", {-10 * 0.57735f * 16 / 9 - 0.4f, 0, 10}, 0, -1, true},
        {"past the left edge", {-10 * 0.57735f * 16 / 9 - 1.2f, 0, 10}, 0, -1, false},
        {"above the view", {0, 7, 10}, 0, -1, false},
        {"layer culled", {0, 0, 10}, 8, ~(1 << 8), false},
        {"layer drawn", {0, 0, 10}, 8, 1 << 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box->transform()->set_position(c.position);
        box->gameObject()->set_layer(c.layer);
        camera->cullingMask = c.cullingMask;
        // One asks about a given camera, the other about the enabled cameras. With a single camera
        // in the scene the answers must agree.
        EXPECT_EQ(box->IsVisibleFrom(camera), c.visible);
        EXPECT_EQ(box->isVisible(), c.visible);
    }
    box->transform()->set_position({0, 0, 10});
    box->gameObject()->set_layer(0);
    camera->cullingMask = -1;
    EXPECT_TRUE(box->isVisible());
    camera->transform()->set_eulerAngles({0, 180, 0});  // the view changes with the camera
    EXPECT_FALSE(box->isVisible());
    camera->transform()->set_eulerAngles({0, 0, 0});
    camera->fieldOfView = 1.0f;
    // With a field of view of 1 degree the view is about 0.16 wide to each side here, while the
    // cube begins at x = 2.5.
    box->transform()->set_position({3, 0, 10});
    EXPECT_FALSE(box->isVisible());
    camera->fieldOfView = 60.0f;
    EXPECT_TRUE(box->isVisible());
    box->set_enabled(false);
    EXPECT_FALSE(box->isVisible());
    // The renderer is switched on again first, so that the disabled camera is the one reason left
    // for being unseen.
    box->set_enabled(true);
    camera->set_enabled(false);
    EXPECT_FALSE(box->isVisible());
}

TEST_F(RendererTest, BoundsFollowTheObjectAndItsKind) {
    // Announced up front, because the bad SetPosition at the end of this test logs this error.
    ExpectLog(engine::LogType::Error, "LineRenderer.SetPosition index out of bounds!");
    // The side stretched to 2 lies along x and the quarter turn about y swings it onto z, so the
    // world box is 1 by 1 by 2.
    box->transform()->set_localScale({2, 1, 1});
    box->transform()->set_eulerAngles({0, 90, 0});
    Bounds b = box->bounds();
    EXPECT_NEAR(b.size().x, 1.0f, 1e-4f);
    EXPECT_NEAR(b.size().z, 2.0f, 1e-4f);

    GameObject* skin = GameObject::Create("Skin");
    auto* skinned = skin->AddComponent<SkinnedMeshRenderer>();
    skinned->set_sharedMesh(&cube);
    EXPECT_EQ(skinned->localBounds().size(), Vector3::one());
    skinned->set_localBounds(Bounds({0, 1, 0}, {1, 2, 1}));
    skin->transform()->set_position({0, 0, 5});
    // Local bounds set by hand replace the mesh's and move with the object: (0, 1, 0) + (0, 0, 5).
    EXPECT_EQ(skinned->bounds().center, Vector3(0, 1, 5));

    auto* line = GameObject::Create("Route")->AddComponent<LineRenderer>();
    line->transform()->set_position({100, 0, 0});
    line->set_positionCount(2);
    line->SetPosition(0, {0, 0, 5});
    line->SetPosition(1, {0, 0, 15});
    line->startWidth = line->endWidth = 0.2f;
    EXPECT_EQ(line->bounds().center, Vector3(0, 0, 10));  // world space: the object does not move it
    EXPECT_TRUE(line->isVisible());
    // With two positions the valid indices are 0 and 1.
    line->SetPosition(2, {1, 1, 1});
    EXPECT_TRUE(log.Contains("LineRenderer.SetPosition index out of bounds!"));
}

TEST_F(RendererTest, InstanceMaterialsAreCopiesOwnedByTheRenderer) {
    auto* other = GameObject::Create("Other")->AddComponent<MeshRenderer>();
    other->set_sharedMaterial(&paint);

    // The first call copies the shared material and puts the copy into the slot, so later calls
    // and sharedMaterial return that copy. The other renderer keeps the original.
    Material* own = box->material();
    ASSERT_NE(own, &paint);
    EXPECT_EQ(own->name(), "Paint (Instance)");
    EXPECT_EQ(box->material(), own);
    EXPECT_EQ(box->sharedMaterial(), own);
    own->set_color(Color::red());
    EXPECT_EQ(paint.color(), Color::white());
    EXPECT_EQ(other->sharedMaterial()->color(), Color::white());

    // Asking for all slots keeps the copy already made for the first and makes one for the second.
    std::vector<Material*> all = box->materials();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], own);
    EXPECT_NE(all[1], &paint);

    paint.SetColor("_Tint", Color::blue());
    EXPECT_EQ(other->sharedMaterial()->GetColor("_Tint"), Color::blue());  // shared: seen by every user

    MeshRenderer* copy = Object::Instantiate(box);
    ASSERT_NE(copy, nullptr);
    // The cloned renderer gets its own copy of the instance, with the red it had by then. That is
    // why its colour can still be read once the first renderer and its materials are gone.
    EXPECT_NE(copy->sharedMaterial(), own);
    EXPECT_EQ(copy->sharedMaterial()->color(), Color::red());
    Object::DestroyImmediate(box->gameObject());
    EXPECT_EQ(copy->sharedMaterial()->color(), Color::red());
}

TEST_F(RendererTest, MaterialPropertiesByNameOrId) {
    const int metallic = Shader::PropertyToID("_Metallic");
    EXPECT_EQ(Shader::PropertyToID("_Metallic"), metallic);
    EXPECT_EQ(Shader::IDToProperty(metallic), "_Metallic");
    EXPECT_EQ(Shader::Find("Standard"), paint.shader());
    EXPECT_EQ(paint.shader()->name(), "Standard");

    // A property that has not been set reads as 0, so HasProperty is the way to tell unset from
    // zero.
    EXPECT_FALSE(paint.HasProperty(metallic));
    EXPECT_FLOAT_EQ(paint.GetFloat(metallic), 0.0f);
    // Set by name and read by id: both lead to the same value.
    paint.SetFloat("_Metallic", 0.75f);
    EXPECT_TRUE(paint.HasProperty("_Metallic"));
    EXPECT_FLOAT_EQ(paint.GetFloat(metallic), 0.75f);
    paint.set_mainTextureOffset({0.5f, 0.5f});
    EXPECT_EQ(paint.GetTextureOffset("_MainTex"), Vector2(0.5f, 0.5f));
    EXPECT_EQ(paint.mainTextureScale(), Vector2::one());

    Material copy(paint);
    EXPECT_FLOAT_EQ(copy.GetFloat("_Metallic"), 0.75f);
    EXPECT_EQ(copy.mainTextureOffset(), Vector2(0.5f, 0.5f));
}

TEST_F(RendererTest, MeshFilterGivesItsOwnCopyOnDemand) {
    MeshFilter* filter = box->GetComponent<MeshFilter>();
    cube.set_name("Cube");
    // The copy takes the place of the shared mesh in the filter, so the second call returns it
    // again, and the box's bounds follow its new vertices while the cube keeps its eight.
    Mesh* own = filter->mesh();
    EXPECT_NE(own, &cube);
    EXPECT_EQ(own->name(), "Cube Instance");
    EXPECT_EQ(filter->sharedMesh(), own);
    EXPECT_EQ(filter->mesh(), own);
    own->set_vertices({{0, 0, 0}, {4, 0, 0}});
    EXPECT_EQ(cube.vertexCount(), 8);
    EXPECT_EQ(box->bounds().size().x, 4.0f);
}

TEST(MeshTest, TrianglesAreCheckedAndNormalsFaceTheViewer) {
    Mesh quad;
    quad.set_vertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    EXPECT_EQ(quad.bounds().center, Vector3(0.5f, 0.5f, 0));
    // Each call breaks one rule: index 4 is beyond the four vertices, two indices do not make a
    // triangle, and submesh 1 does not exist until the count is raised.
    EXPECT_FALSE(quad.SetTriangles({0, 1, 4}, 0));
    EXPECT_FALSE(quad.SetTriangles({0, 1}, 0));
    EXPECT_FALSE(quad.SetTriangles({0, 1, 2}, 1));
    quad.set_subMeshCount(2);
    EXPECT_TRUE(quad.SetTriangles({0, 1, 2}, 0));
    EXPECT_TRUE(quad.SetTriangles({0, 2, 3}, 1));
    // The submeshes' indices are joined in submesh order.
    EXPECT_EQ(quad.triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    quad.RecalculateNormals();
    // For the first triangle the cross product of its edges (0, 1, 0) and (1, 1, 0) is (0, 0, -1).
    for (const Vector3& n : quad.normals()) EXPECT_EQ(n, Vector3(0, 0, -1));  // clockwise seen from -z
}

TEST(QualitySettingsTest, LevelsAreKeptInRange) {
    struct Case {
        // Levels run from 0 to 5, and a value outside is moved to the nearer end: -2 reads as 0, 9
        // as 5.
        int set, read;
    } cases[] = {{0, 0}, {5, 5}, {3, 3}, {-2, 0}, {9, 5}};
    for (const Case& c : cases) {
        QualitySettings::SetQualityLevel(c.set, true);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.read) << c.set;
    }
}

}  // namespace
