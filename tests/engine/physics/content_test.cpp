/*
 * Writes scene and template JSON into a temporary folder, loads it through Resources and checks
 * the physics components that result. The fixture registers the component types and attaches the
 * registry and the resources to the engine's context; each test then writes its files with file()
 * before calling loadScene(). Two tests let the loaded bodies move for a few seconds and check
 * where they come to rest, and the other two expect faulty content to be refused with a
 * ContentError.
 */
#include <filesystem>
#include <fstream>

#include "../../support/temp_dir.h"
#include "engine/content/content_error.h"
#include "engine/content/registry.h"
#include "engine/content/resources.h"
#include "engine/geometry/mesh_shape.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/register_physics.h"
#include "physics_fixture.h"

namespace tg::testing {
namespace {
namespace fs = std::filesystem;

// A content folder in a temporary directory, with the physics types and MeshShape registered.
struct ContentTest : PhysicsTest {
  // The order of these members matters: dir is initialised from tmp, and res is built on reg,
  // which therefore has to outlive it.
  testing::TempDir tmp{"tg-physics"};
  const fs::path dir = tmp.path();
  TypeRegistry reg;
  std::unique_ptr<Resources> res;
  ContentTest() {
    // Both folders must exist before file() is used, since an ofstream creates no directories and
    // file() does not report a failed write.
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "resources");
    registerPhysicsTypes(reg);
    reg.add<MeshShape>("MeshShape");
    res = std::make_unique<Resources>(dir, reg);
    engine.ctx().attach(reg);
    engine.ctx().attach(*res);
    // A sink that does nothing drops the log lines, including those from loads that are meant to
    // fail.
    engine.ctx().log.setSink([](LogLevel, std::string_view) {});
  }
  // The stream is a temporary, so it is flushed and closed when the statement ends and the text is
  // on disk before the next load. Writing to the same name again replaces the old content.
  void file(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
};

TEST_F(ContentTest, SceneFileDeclaresBodiesCollidersWheelsAndJoints) {
  file("resources/crate.json", R"({"name": "crate", "tag": "item", "components": [
      {"type": "BoxCollider", "size": [1, 1, 1]},
      {"type": "Rigidbody", "mass": 4, "drag": 0.1, "angularDrag": 0.2}]})");
  // The lamp's joint names "post", which comes later in the list, so references must also work
  // forwards. The lamp sits at y 6 with its anchor 1 above, which is exactly where the post is, so
  // the joint starts without any strain. "pile" takes its components from the crate template and
  // adds only a name and a position.
  file("scenes/7.json", R"({"objects": [
    {"name": "ground", "tag": "Street", "components": [
      {"type": "MeshShape", "shape": "box", "size": [60, 1, 60]},
      {"type": "MeshCollider"}]},
    {"name": "bike", "position": [0, 1.2, 0], "components": [
      {"type": "BoxCollider", "size": [0.4, 0.5, 1.6]},
      {"type": "Rigidbody", "mass": 300, "constraints": 104, "autoCenterOfMass": false,
       "centerOfMass": [0, -0.2, 0]}],
     "children": [
      {"name": "WheelFrontWheelCollider", "position": [0, 0, 0.7], "components": [
        {"type": "WheelCollider", "radius": 0.3, "suspensionDistance": 0.3, "spring": 30000,
         "damper": 3000, "targetPosition": 0.5, "mass": 10,
         "forwardFriction": {"extremumSlip": 0.4, "asymptoteSlip": 0.8, "asymptoteValue": 0.5,
                             "stiffness": 1.2},
         "sidewaysFriction": {"extremumSlip": 0.2, "asymptoteSlip": 0.5, "asymptoteValue": 0.75,
                              "stiffness": 1.2}}]},
      {"name": "WheelBackWheelCollider", "position": [0, 0, -0.7], "components": [
        {"type": "WheelCollider", "radius": 0.3, "suspensionDistance": 0.3, "spring": 30000,
         "damper": 3000, "mass": 10}]}]},
    {"name": "lamp", "position": [8, 6, 0], "components": [
      {"type": "SphereCollider", "radius": 0.3},
      {"type": "Rigidbody", "mass": 2},
      {"type": "HingeJoint", "anchor": [0, 1, 0], "axis": [0, 0, 1], "connectedBody": "post",
       "useLimits": true, "limits": {"min": -45, "max": 45}}]},
    {"name": "post", "position": [8, 7, 0], "components": [
      {"type": "CapsuleCollider", "radius": 0.1, "height": 1, "direction": 1},
      {"type": "Rigidbody", "isKinematic": true}]},
    {"name": "finish", "position": [0, 1, 20], "components": [
      {"type": "BoxCollider", "size": [10, 2, 1], "isTrigger": true}]},
    {"name": "pile", "template": "crate", "position": [-5, 3, 0]}
  ]})");
  res->loadScene(scene(), {7, {}});
  Object* bike = scene().find("bike");
  ASSERT_NE(bike, nullptr);
  auto* rb = bike->get<Rigidbody>();
  ASSERT_NE(rb, nullptr);
  // The file gives the constraints as a plain number: 104 is 8 + 32 + 64, the three flags combined
  // here.
  EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezePositionZ |
                                   RigidbodyConstraints::FreezeRotationY |
                                   RigidbodyConstraints::FreezeRotationZ);
  EXPECT_EQ(rb->centerOfMass(), (Vec3{0, -0.2f, 0}));
  auto* front = scene().findPath("bike/WheelFrontWheelCollider")->get<WheelCollider>();
  EXPECT_FLOAT_EQ(front->forwardFriction.stiffness, 1.2f);
  EXPECT_FLOAT_EQ(front->forwardFriction.extremumValue, 1.0f)
      << "unset curve values keep their defaults";

  seconds(2);
  EXPECT_TRUE(front->isGrounded()) << "the bike stands on the MeshShape's box through its wheels";
  WheelHit hit;
  ASSERT_TRUE(front->getGroundHit(hit));
  EXPECT_EQ(hit.tag, "Street");
  // The frozen z position keeps the bike from rolling along its length while it settles on its
  // wheels.
  EXPECT_NEAR(bike->position().z, 0, 1e-4f);
  Object* crate = scene().find("pile");
  // The ground is 1 thick and centred on 0, so its top is at 0.5; half the crate's height of 1
  // puts its centre at 1.0.
  EXPECT_NEAR(crate->position().y, 1.0f, 0.05f) << "the template's body fell onto the ground";
  EXPECT_FLOAT_EQ(crate->get<Rigidbody>()->mass(), 4);
  Object* lamp = scene().find("lamp");
  EXPECT_NEAR(distance(lamp->position(), {8, 6, 0}), 0, 0.05f) << "hanging from the kinematic post";
  RaycastHit ray;
  // The finish box is centred at y 1 and 2 high, so the ray coming down from y 5 meets its top at
  // 2 before the ground at 0.5. This shows that raycasts report triggers as well.
  ASSERT_TRUE(world().raycast({0, 5, 20}, {0, -1, 0}, 10, ray));
  EXPECT_EQ(ray.object->name(), "finish");

  // Copies of objects built from content carry their physics along.
  Object* copy = res->clone(scene(), *crate, Spawn{Vec3{5, 4, 5}, std::nullopt, nullptr, false});
  seconds(2);
  // The copy was dropped from y 4 and must land at the same height as its source, which needs both
  // its collider and its body.
  EXPECT_NEAR(copy->position().y, 1.0f, 0.05f);
  EXPECT_FLOAT_EQ(copy->get<Rigidbody>()->mass(), 4);
  EXPECT_TRUE(copy->get<Rigidbody>()->autoCenterOfMass()) << "a copy keeps an automatic centre";
}

TEST_F(ContentTest, BadFieldsInPhysicsComponentsAreReportedWithTheirFile) {
  // The type is wrong here, text where a number belongs; the second scene has a misspelt field
  // name inside a nested object.
  file("scenes/8.json", R"({"objects": [{"name": "b", "components": [
      {"type": "Rigidbody", "mass": "heavy"}]}]})");
  EXPECT_THROW(res->loadScene(scene(), {8, {}}), ContentError);
  file("scenes/9.json", R"({"objects": [{"name": "b", "components": [
      {"type": "WheelCollider", "forwardFriction": {"extremumSlipp": 1}}]}]})");
  try {
    res->loadScene(scene(), {9, {}});
    FAIL() << "an unknown field must not load";
  } catch (const ContentError& e) {
    // The message has to quote the misspelt name, because a field that was silently ignored would
    // leave the default curve in place unnoticed.
    EXPECT_NE(std::string(e.what()).find("extremumSlipp"), std::string::npos) << e.what();
  }
}

// Values no physics component can use fail at load, naming the file, the component and the field,
// before any setter clamps them; a template's "set" is held to the same rules.
TEST_F(ContentTest, PhysicsValuesOutOfRangeFailAtLoadNamingTheField) {
  struct Case {
    const char* component;
    const char* message;
  };
  // Each component breaks one limit, and the message is the part of the error that must name the
  // field, with its path when nested, as in sidewaysFriction.stiffness. The limits differ: a
  // wheel's radius must be above 0, while a box's size need only be at least 0.
  const Case cases[] = {
      {R"({"type": "WheelCollider", "radius": 0})", "WheelCollider.radius: must be above 0, found 0"},
      {R"({"type": "WheelCollider", "mass": -20})", "WheelCollider.mass: must be above 0"},
      {R"({"type": "WheelCollider", "targetPosition": 1.5})", "targetPosition: must be between 0 and 1"},
      {R"({"type": "WheelCollider", "sidewaysFriction": {"stiffness": -1}})", "sidewaysFriction.stiffness"},
      {R"({"type": "WheelCollider", "forwardFriction": {"extremumSlip": 0}})", "forwardFriction.extremumSlip"},
      {R"({"type": "Rigidbody", "mass": 0})", "Rigidbody.mass: must be above 0"},
      {R"({"type": "Rigidbody", "drag": -0.1})", "Rigidbody.drag: must be at least 0"},
      {R"({"type": "BoxCollider", "size": [1, -1, 1]})", "BoxCollider.size: must be at least 0, found -1"},
      {R"({"type": "SphereCollider", "radius": -0.5})", "SphereCollider.radius"},
      {R"({"type": "CapsuleCollider", "direction": 3})", "CapsuleCollider.direction"},
      {R"({"type": "BoxCollider", "bounciness": 2})", "bounciness: must be between 0 and 1"},
      {R"({"type": "Rigidbody2D", "mass": 0})", "Rigidbody2D.mass"},
      {R"({"type": "CircleCollider2D", "radius": 0})", "CircleCollider2D.radius"},
  };
  for (const Case& c : cases) {
    // The same scene file is overwritten for every case, so its name in the error can be checked
    // the same way each time.
    file("scenes/11.json", std::string(R"({"objects": [{"name": "b", "components": [)") + c.component + "]}]}");
    try {
      res->loadScene(scene(), {11, {}});
      // ADD_FAILURE lets the loop go on, so one accepted value does not hide the results of the
      // cases after it.
      ADD_FAILURE() << c.component << " loaded";
    } catch (const ContentError& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find("11.json"), std::string::npos) << m;
      EXPECT_NE(m.find(c.message), std::string::npos) << c.component << "\n -> " << m;
    }
  }
  // The template itself is valid with radius 0.3; the zero comes only from the "set" of the object
  // using it. The expected error repeats the .:WheelCollider key, which points to the override and
  // not to the template.
  file("resources/wheel.json", R"({"name": "wheel", "components": [{"type": "WheelCollider", "radius": 0.3}]})");
  file("scenes/12.json",
       R"({"objects": [{"name": "w", "template": "wheel", "set": {".:WheelCollider": {"radius": 0}}}]})");
  try {
    res->loadScene(scene(), {12, {}});
    ADD_FAILURE() << "a zero radius set on a copy loaded";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find(".:WheelCollider.radius: must be above 0"), std::string::npos) << e.what();
  }
}

TEST_F(ContentTest, FlatPropsLoadAndFall) {
  // Bottom has no Rigidbody2D, so it stays where it is and serves as the floor. The circle starts
  // at z 2 and Bottom at z 0, yet they must still collide, because 2D physics leaves depth out.
  file("scenes/10.json", R"({"objects": [
    {"name": "Bottom", "components": [{"type": "BoxCollider2D", "size": [40, 1, 0]}]},
    {"name": "kyytilainen", "position": [0, 4, 2], "components": [
      {"type": "CircleCollider2D", "radius": 0.5},
      {"type": "Rigidbody2D", "mass": 3, "gravityScale": 3}]}
  ]})");
  res->loadScene(scene(), {10, {}});
  Object* o = scene().find("kyytilainen");
  ASSERT_NE(o, nullptr);
  seconds(2);
  // The floor's top is at 0.5 and the circle's radius is 0.5, so its centre comes to rest at 1.0
  // after falling from 4.
  EXPECT_NEAR(o->position().y, 1.0f, 0.05f);
  EXPECT_FLOAT_EQ(o->position().z, 2) << "depth is the object's own";
  EXPECT_FLOAT_EQ(o->get<Rigidbody2D>()->gravityScale(), 3);
}

}  // namespace
}  // namespace tg::testing
