/*
 * Checks touch areas that report overlaps on physics steps, and rays from a screen point that hit
 * quads. The overlap tests run frames and count the events each object's Recorder has noted under
 * the other object's tag. The ray tests build quads in front of the main camera and compare the
 * object and texture coordinate found.
 */
#include <gtest/gtest.h>

#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/overlap_system.hpp"
#include "tests/ui/ui_fixture.hpp"

using namespace eng;
using uitest::Recorder;
using uitest::Scene;

namespace {

Object& area(Scene& s, const std::string& name, const std::string& tag, Vec2 at, Vec2 size,
             bool reports = false) {
    Object& o = s.world.create(name, s.root);
    o.setTag(tag);
    o.setLocalPosition({at.x, at.y, 0});
    auto* a = o.addComponent<phys::TouchArea>();
    a->size = size;
    a->reportOverlaps = reports;
    // Added whether or not the area reports, since the other side of an overlap is told as well.
    o.addComponent<Recorder>();
    return o;
}

TEST(Overlaps, ReportedToBothSidesOnEveryPhysicsStepWithTags) {
    Scene s;
    Object& soap = area(s, "Soap", "SoapOnScreen", {0, 0}, {100, 100}, true);
    // Events carry the tag, not the name: this object is the one behind "overlap Soap", while the
    // object named Soap appears as "overlap SoapOnScreen". It spans 10 to 110 and the soap -50 to
    // 50, so they share 40 units.
    Object& foam = area(s, "Foam", "Soap", {60, 0}, {100, 100});
    Object& drops = area(s, "Drops", "WaterDrops", {300, 0}, {100, 100});
    Object& dirt = area(s, "Dirt", "Dirt", {70, 0}, {100, 100});  // overlaps foam, but neither asks
    s.frames(30);                                                 // half a second of 50 steps a second
    auto& rec = *soap.getComponent<Recorder>();
    EXPECT_EQ(rec.count("overlap Soap"), 25);
    EXPECT_EQ(rec.count("overlap Dirt"), 25);
    EXPECT_EQ(rec.count("overlap WaterDrops"), 0);
    EXPECT_EQ(foam.getComponent<Recorder>()->count("overlap SoapOnScreen"), 25);
    EXPECT_EQ(foam.getComponent<Recorder>()->count("overlap Dirt"), 0);
    EXPECT_TRUE(drops.getComponent<Recorder>()->events.empty());

    soap.setLocalPosition({300, 0, 0});  // now over the drops only
    dirt.setActive(false);
    rec.events.clear();
    // Physics steps do not match frames one to one: 33 frames in all are 0.55 seconds, or 27 whole
    // steps, and 25 of them were counted before.
    s.frames(3);
    EXPECT_EQ(rec.count("overlap WaterDrops"), 2);
    EXPECT_EQ(rec.count("overlap Soap"), 0);
}

TEST(Overlaps, FollowRotationAndStopWhenTimeStops) {
    Scene s;
    Object& bar = area(s, "Bar", "Towel", {0, 0}, {300, 20}, true);
    area(s, "Spot", "WaterDrops", {0, 120}, {20, 20});
    s.frames(6);
    EXPECT_EQ(bar.getComponent<Recorder>()->count("overlap WaterDrops"), 0);
    // Lying flat, the bar reaches only 10 units up and the spot starts at 110. Turned upright it
    // reaches 150 and covers the spot, on each of the 5 steps in 6 frames.
    bar.setLocalRotation(90);
    s.frames(6);
    EXPECT_EQ(bar.getComponent<Recorder>()->count("overlap WaterDrops"), 5);
    // With time stopped no physics step comes due, so the count stays at 5.
    s.world.clock().timeScale = 0;
    s.frames(6);
    EXPECT_EQ(bar.getComponent<Recorder>()->count("overlap WaterDrops"), 5);
}

// The painting canvas's quad: corners at the world points of the screen corners, uv as drawn.
Object& canvas(Scene& s, int layer, float rightAdjust = 0) {
    Camera* cam = mainCamera(s.world);
    // Just beyond the near plane, so that the quad is in front of the camera and not cut off.
    float w = float(s.world.screenWidth()), h = float(s.world.screenHeight()), z = cam->nearClip + 0.1f;
    Object& o = s.world.create("Canvas", s.root);
    o.setLayer(layer);
    auto* mc = o.addComponent<phys::MeshCollider>();
    // The order decides the uv: bottom left, top left, top right, bottom right, with screen y
    // running upwards. A negative rightAdjust pulls in the right-hand pair.
    mc->corners = {cam->screenToWorld({0, 0}, z), cam->screenToWorld({0, h}, z),
                   cam->screenToWorld({w + rightAdjust, h}, z), cam->screenToWorld({w + rightAdjust, 0}, z)};
    return o;
}

struct RayCase {
    const char* name;
    Vec2 screen;
    std::uint32_t mask;
    bool hit;
    Vec2 uv;
};

class RayHit : public ::testing::TestWithParam<RayCase> {};

TEST_P(RayHit, ReportsTheTextureCoordinateOnTheCanvasQuad) {
    const RayCase& c = GetParam();
    Scene s;
    // The quad is 1280 - 32 = 1248 pixels wide, so u = 0.5 lies at 624 and not at the screen's
    // middle, 640.
    canvas(s, 8, -32);
    auto hit = phys::raycast(s.world, c.screen, c.mask);
    // Stops the test on a mismatch, before an empty hit could be read below.
    ASSERT_EQ(hit.has_value(), c.hit);
    if (!c.hit) return;
    EXPECT_EQ(hit->object->name(), "Canvas");
    EXPECT_NEAR(hit->uv.x, c.uv.x, 1e-4);
    EXPECT_NEAR(hit->uv.y, c.uv.y, 1e-4);
}

// The quad ends 32 pixels short of the right edge of the 1280x720 screen.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayHit,
    ::testing::Values(RayCase{"Centre", {624, 360}, 1u << 8, true, {0.5f, 0.5f}},
                      RayCase{"BottomLeft", {0, 0}, 1u << 8, true, {0, 0}},
                      RayCase{"NearTheTopRight", {1248 * 0.9f, 720 * 0.75f}, 1u << 8, true, {0.9f, 0.75f}},
                      RayCase{"RightOfTheQuad", {1260, 360}, 1u << 8, false, {}},
                      RayCase{"OtherLayers", {624, 360}, ~(1u << 8), false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RayHit, IsBilinearInsideASkewedQuad) {
    // No parallelogram, so one linear map cannot fit it. The point below is (35, 47.5); a map
    // through the first three corners alone would give about 0.245 and 0.524, far outside the
    // tolerance.
    std::array<Vec2, 4> q{{{0, 0}, {20, 100}, {120, 80}, {100, 0}}};
    // The point at s = 0.25, t = 0.5 of the bilinear patch.
    Vec2 a = q[0] * 0.5f + q[1] * 0.5f, b = q[3] * 0.5f + q[2] * 0.5f;
    Vec2 p = a * 0.75f + b * 0.25f;
    auto st = phys::quadCoordinates(q, p);
    ASSERT_TRUE(st);
    EXPECT_NEAR(st->x, 0.25f, 1e-4);
    EXPECT_NEAR(st->y, 0.5f, 1e-4);
    // At y = 50 the left edge stands at x = 10, so this point is outside and has no coordinates.
    EXPECT_FALSE(phys::quadCoordinates(q, {-5, 50}));
}

TEST(RayHit, TheNearestOfTwoQuadsWins) {
    Scene s;
    Object& far = canvas(s, 1);
    Object& near = canvas(s, 1);
    near.setName("Near");
    // Moves the second quad 0.05 towards the camera, half of its 0.1 distance from the near plane.
    // The farther one was created first, so taking the first quad hit would not pass.
    for (auto& c : near.getComponent<phys::MeshCollider>()->corners) c.z -= 0.05f;
    (void)far;
    auto hit = phys::raycast(s.world, {100, 100}, 1u << 1);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Near");
}

}  // namespace
