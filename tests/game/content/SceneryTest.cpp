/*
 * Checks the scenery beside the track at three levels: the lists of prop and set piece kinds, the
 * plans drawn up from a seed, and the objects built from them. The plan tests need no engine, as
 * they compute only with positions and lengths; the SceneryTest cases build real objects and
 * measure their world boxes, colliders and triangles. Both rest on the same indices: a spot's kind
 * is a position in its theme's list, from which length, layer and builder are taken.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/data/DataTables.h"
#include "content/track/Patches.h"
#include "content/track/SceneryPlan.h"
#include "content/track/SetPieces.h"
#include "content/track/Themes.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "tests/game/support/GameFixture.h"

namespace {

using content::Theme;
using engine::GameObject;

constexpr std::array<Theme, 4> kThemes{Theme::Fernhollow, Theme::Saltmarrow, Theme::Cindervale, Theme::Wrenmoor};

// Breadth first from the root. The index keeps the loop valid while push_back lengthens the list
// it walks.
std::vector<GameObject*> TreeOf(GameObject& root) {
    std::vector<GameObject*> objects{&root};
    for (std::size_t i = 0; i < objects.size(); ++i) {
        for (engine::Transform* child : objects[i]->transform().children()) objects.push_back(&child->gameObject());
    }
    return objects;
}

// Starts inside out, with min above max, so the first point merged in sets both corners.
struct Box {
    glm::vec3 min{1e9f};
    glm::vec3 max{-1e9f};
};

// Where a renderer's mesh lies in the world.
Box WorldBox(const engine::MeshRenderer& renderer) {
    Box box;
    const glm::mat4& m = renderer.transform().localToWorldMatrix();
    // Each bit of the counter picks one axis: corner 5, binary 101, takes max x, min y and max z.
    // All eight are transformed because a rotation can make any of them the outermost.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local((corner & 1) ? renderer.mesh->boundsMax.x : renderer.mesh->boundsMin.x,
                              (corner & 2) ? renderer.mesh->boundsMax.y : renderer.mesh->boundsMin.y,
                              (corner & 4) ? renderer.mesh->boundsMax.z : renderer.mesh->boundsMin.z);
        const glm::vec3 p(m * glm::vec4(local, 1.0f));
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
    }
    return box;
}

// The theme's enum value is its index in the tuning's theme list, and at() throws if the list is
// too short.
content::Stretch PatchStretch(Theme theme, unsigned seed) {
    const auto& tuning = content::Tables().track;
    return {tuning.patchLength, tuning.laneSpacing, tuning.groundTileLength,
            tuning.themes.at(static_cast<std::size_t>(theme)).propsPer100, seed};
}

class SceneryTest : public EngineFixture {
protected:
    GameObject& Build(const content::PieceBuilder build, float variant) {
        GameObject& root = engine.CreateObject("Holder");
        build(root, variant);
        return root;
    }
};

// Names serve as identity: prop names must be unique within a theme, set piece names across all
// four.
TEST(SceneryPlanTest, EveryThemeHasTwelveKindsInBothLayersAndSetPiecesOfItsOwn) {
    std::set<std::string> setPieces;
    for (Theme theme : kThemes) {
        SCOPED_TRACE(static_cast<int>(theme));
        const auto& kinds = content::PropKinds(theme);
        std::set<std::string> names;
        for (const auto& kind : kinds) names.insert(kind.name);
        EXPECT_GE(names.size(), 12u);
        // The set drops repeated names, so it is smaller than the list if any kind appears twice.
        EXPECT_EQ(names.size(), kinds.size()) << "a kind is listed twice";
        for (content::Layer layer : {content::Layer::Near, content::Layer::Middle}) {
            EXPECT_GE(std::count_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.layer == layer; }), 4);
        }
        const auto& pieces = content::SetPieceKinds(theme);
        EXPECT_GE(pieces.size(), 2u);
        // insert reports false when an earlier theme already added the name.
        for (const auto& piece : pieces) EXPECT_TRUE(setPieces.insert(piece.name).second) << piece.name << " is in two themes";
    }
}

// Over many patches of every theme: dressed sides, no kind twice in a row, and a set piece
// that no prop stands in.
TEST(SceneryPlanTest, PatchesAreDressedAllTheWayWithoutRepeatsAndKeepClearOfTheSetPiece) {
    for (Theme theme : kThemes) {
        const auto& kinds = content::PropKinds(theme);
        for (unsigned seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(std::to_string(static_cast<int>(theme)) + " seed " + std::to_string(seed));
            const content::Stretch stretch = PatchStretch(theme, seed);
            const content::SceneryPlan plan = content::PlanScenery(theme, stretch);
            ASSERT_EQ(plan.setPieces.size(), 1u);
            const float pieceFrom = plan.setPieces[0].z;
            // A set piece's z is where it begins, while a prop's z is its middle; hence the full
            // length here and half of it below.
            const float pieceTo = pieceFrom + content::SetPieceKinds(theme).at(plan.setPieces[0].kind).length;
            EXPECT_GE(pieceFrom, 0.0f);
            EXPECT_LE(pieceTo, stretch.length);
            for (float side : {-1.0f, 1.0f}) {
                EXPECT_LT(content::LongestBareStretch(plan, theme, stretch, side), 100.0f);
                // Each side and layer is followed on its own, so near and middle props may stand
                // abreast without counting as overlapping.
                for (content::Layer layer : {content::Layer::Near, content::Layer::Middle}) {
                    // One past the last valid index, so the first prop never looks like a repeat.
                    std::size_t previous = kinds.size();
                    float reached = 0.0f;
                    for (const content::PropSpot& spot : plan.props) {
                        if (spot.side != side || kinds.at(spot.kind).layer != layer) continue;
                        EXPECT_NE(spot.kind, previous) << kinds.at(spot.kind).name << " twice in a row at " << spot.z;
                        // Size scales the length too: a kind 8 long at size 1.25 reaches 5 either
                        // way, so at z 50 it fills 45 to 55.
                        const float half = kinds.at(spot.kind).length * spot.size * 0.5f;
                        EXPECT_GE(spot.z - half, reached - 1e-3f) << "overlaps the one before at " << spot.z;
                        EXPECT_TRUE(spot.z + half <= pieceFrom || spot.z - half >= pieceTo) << kinds.at(spot.kind).name << " in the set piece";
                        EXPECT_GT(spot.offset, 0.0f);
                        previous = spot.kind;
                        // The next prop must start at or after this point, which also means the
                        // plan has to list a side's props in rising z.
                        reached = spot.z + half;
                    }
                }
            }
        }
    }
}

// Long stretches such as the tutorial's get a set piece in every 400 units, one after the other.
TEST(SceneryPlanTest, LongStretchesPassASetPieceAtLeastEveryFourHundredUnits) {
    struct Case {
        float length;
        std::size_t pieces;
    };
    // 399 and 400 stand on either side of the step from one set piece to two, and 100 is too short
    // to hold any.
    const Case cases[] = {{100.0f, 0}, {160.0f, 1}, {399.0f, 1}, {400.0f, 2}, {1800.0f, 9}};
    for (Theme theme : kThemes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(static_cast<int>(theme)) + " length " + std::to_string(c.length));
            const content::SceneryPlan plan = content::PlanScenery(theme, {c.length, 6.0f, 25.0f, 7.0f, 5u});
            ASSERT_EQ(plan.setPieces.size(), c.pieces);
            float before = 0.0f;  // where the last one ended
            for (const content::SetPieceSpot& piece : plan.setPieces) {
                EXPECT_GE(piece.z, before);
                // Measured from the end of the last piece, or from the start of the stretch for
                // the first one.
                EXPECT_LE(piece.z - before, 400.0f);
                before = piece.z + content::SetPieceKinds(theme).at(piece.kind).length;
            }
            EXPECT_LE(before, c.length);
            // back() must not be called on an empty list, which the stretch of 100 produces.
            if (!plan.setPieces.empty()) {
                EXPECT_LE(c.length - plan.setPieces.back().z, 400.0f);
            }
        }
    }
}

TEST(SceneryPlanTest, ABareSideIsMeasuredFromTheEndsAndBetweenProps) {
    const Theme theme = Theme::Wrenmoor;
    const content::Stretch stretch{300.0f, 6.0f, 25.0f, 0.0f, 1u};
    content::SceneryPlan plan;
    // A fence (8 long) at 50 and another at 200 leave 46 before, 142 between and 96 after.
    plan.props = {{0, 1.0f, 50.0f, 1.0f, 1.0f, 0.0f}, {0, 1.0f, 200.0f, 1.0f, 1.0f, 0.0f}, {0, -1.0f, 150.0f, 1.0f, 1.0f, 0.0f}};
    // The expected gaps hold only for a kind 8 long: the props on the right fill 46 to 54 and 196
    // to 204, so 196 - 54 = 142 is the longest. On the left 146 to 154 is filled, leaving 146 on
    // both ends.
    ASSERT_EQ(content::PropKinds(theme).at(0).length, 8.0f);
    EXPECT_FLOAT_EQ(content::LongestBareStretch(plan, theme, stretch, 1.0f), 142.0f);
    EXPECT_FLOAT_EQ(content::LongestBareStretch(plan, theme, stretch, -1.0f), 146.0f);
    // Filling 100 to 148 splits the gap of 142 into 46 and 48, so the 96 after the last fence
    // becomes the longest.
    plan.setPieces = {content::SetPieceSpot{0, 100.0f}};  // the viaduct, 48 long, fills the middle
    EXPECT_FLOAT_EQ(content::LongestBareStretch(plan, theme, stretch, 1.0f), 96.0f);
}

TEST(SceneryPlanTest, TheSameStretchGetsTheSamePlan) {
    const content::Stretch stretch = PatchStretch(Theme::Saltmarrow, 7u);
    const content::SceneryPlan a = content::PlanScenery(Theme::Saltmarrow, stretch);
    const content::SceneryPlan b = content::PlanScenery(Theme::Saltmarrow, stretch);
    ASSERT_EQ(a.props.size(), b.props.size());
    for (std::size_t i = 0; i < a.props.size(); ++i) {
        // Exact equality, for z as well: the plan must follow from the theme and the stretch with
        // its seed, with no other source of chance.
        EXPECT_EQ(a.props[i].kind, b.props[i].kind);
        EXPECT_EQ(a.props[i].z, b.props[i].z);
    }
}

// Set pieces are dressing: no collider, nothing beside the lanes closer than the margin,
// nothing over them below the clearance.
TEST_F(SceneryTest, SetPiecesStayBesideTheTrackOrHighAboveItAndHaveNoColliders) {
    // Half the width of three lanes spaced 6 apart, 1.5 * 6 = 9.
    constexpr float kHalf = 9.0f;
    for (Theme theme : kThemes) {
        for (const content::SetPieceKind& piece : content::SetPieceKinds(theme)) {
            SCOPED_TRACE(piece.name);
            GameObject& root = engine.CreateObject(piece.name);
            piece.build(root, kHalf, piece.length);
            int renderers = 0;
            for (GameObject* object : TreeOf(root)) {
                EXPECT_TRUE(object->GetComponents<engine::Collider>().empty()) << object->name();
                for (auto& renderer : object->GetComponents<engine::MeshRenderer>()) {
                    ++renderers;
                    // Each renderer is judged by its own box. One box around an arch would cover
                    // the lanes from the ground up, although its legs stand beside them and its
                    // span lies above.
                    const Box box = WorldBox(*renderer);
                    const bool beside = box.min.x >= kHalf + content::kBesideTrack - 1e-3f || box.max.x <= -kHalf - content::kBesideTrack + 1e-3f;
                    const bool above = box.min.y >= content::kOverTrackClearance - 1e-3f;
                    const bool flat = box.max.y <= 0.05f;  // water or ice level with the ground
                    EXPECT_TRUE(beside || above || (flat && std::min(std::abs(box.min.x), std::abs(box.max.x)) >= kHalf))
                        << object->name() << " reaches over the lanes from x " << box.min.x << " to " << box.max.x << ", y " << box.min.y;
                }
            }
            // A piece that draws nothing would pass all the checks above.
            EXPECT_GT(renderers, 0);
        }
    }
}

// A prop on the right, built at its holder's origin, must keep to its own side and carry no collider.
TEST_F(SceneryTest, PropsKeepToTheirSideAndHaveNoColliders) {
    for (Theme theme : kThemes) {
        for (const content::PropKind& kind : content::PropKinds(theme)) {
            // Tries a builder near both ends of its variant range, since the variant may change
            // its shape.
            for (float variant : {0.0f, 0.99f}) {
                SCOPED_TRACE(std::string(kind.name) + " variant " + std::to_string(variant));
                GameObject& root = Build(kind.build, variant);
                // One box around all the prop's meshes. A negative min x reaches towards the
                // track: -1.1 scaled by 0.85 is -0.935 and passes, -1.2 becomes -1.02 and fails.
                Box all;
                for (GameObject* object : TreeOf(root)) {
                    EXPECT_TRUE(object->GetComponents<engine::Collider>().empty()) << object->name();
                    for (auto& renderer : object->GetComponents<engine::MeshRenderer>()) {
                        const Box box = WorldBox(*renderer);
                        all.min = glm::min(all.min, box.min);
                        all.max = glm::max(all.max, box.max);
                    }
                }
                // The nearest a prop stands is 1 from the track at 0.85 of its size.
                EXPECT_GE(all.min.x * 0.85f, -1.0f + 1e-3f);
                EXPECT_LE(all.max.z - all.min.z, kind.length + 1.0f) << "longer than its kind says";
                engine.Destroy(root);
                RunFrames(1);
            }
        }
    }
}

// Three indices make a triangle. A mesh is counted once for each renderer that draws it, so the
// sum stays equal when meshes are merged into one.
std::size_t Triangles(GameObject& root) {
    std::size_t triangles = 0;
    for (GameObject* object : TreeOf(root)) {
        for (auto& renderer : object->GetComponents<engine::MeshRenderer>()) triangles += renderer->mesh->indices.size() / 3;
    }
    return triangles;
}

std::size_t Renderers(GameObject& root) {
    std::size_t count = 0;
    for (GameObject* object : TreeOf(root)) count += object->GetComponents<engine::MeshRenderer>().size();
    return count;
}

// A built stretch draws all of its plan's props and its set piece, the still ones merged
// into a few pieces, the same on every build; and none of it has a collider.
TEST_F(SceneryTest, BuiltStretchesDrawTheirWholePlanWithStillPiecesMergedAndNoColliders) {
    for (Theme theme : kThemes) {
        SCOPED_TRACE(static_cast<int>(theme));
        const content::Stretch stretch = PatchStretch(theme, 3u);
        const content::SceneryPlan plan = content::PlanScenery(theme, stretch);
        // The plan's pieces built one by one, as they would stand unmerged.
        GameObject& loose = engine.CreateObject("Loose");
        // Side, offset and z are left out, because only triangles and renderers are counted and
        // neither depends on where a prop stands.
        for (const content::PropSpot& spot : plan.props) {
            GameObject& holder = engine.CreateObject("Prop", &loose.transform());
            holder.transform().SetLocalScale(glm::vec3(spot.size));
            content::PropKinds(theme).at(spot.kind).build(holder, spot.variant);
        }
        const auto& piece = content::SetPieceKinds(theme).at(plan.setPieces.at(0).kind);
        piece.build(engine.CreateObject("SetPiece", &loose.transform()), stretch.laneSpacing * 1.5f, piece.length);

        // Pieces that are not merged keep their kind's name, so these names and StillScenery tell
        // scenery from the ground tiles under the same root.
        std::set<std::string> pieceNames{piece.name};
        for (const auto& kind : content::PropKinds(theme)) pieceNames.insert(kind.name);
        for (int build = 0; build < 2; ++build) {
            SCOPED_TRACE(build == 0 ? "first build" : "built again");
            GameObject& root = engine.CreateObject("Patch");
            content::BuildScenery(root, theme, stretch);
            RunFrames(1);  // the still parts of moving pieces go at the end of the frame
            std::size_t triangles = 0, renderers = 0;
            for (engine::Transform* child : root.transform().children()) {
                GameObject& object = child->gameObject();
                if (object.name() != "StillScenery" && !pieceNames.count(object.name())) continue;  // the ground
                triangles += Triangles(object);
                renderers += Renderers(object);
            }
            // Equal totals show that merging neither dropped a piece nor drew one twice.
            EXPECT_EQ(triangles, Triangles(loose));
            // Fewer than a third may remain: out of 300 loose renderers 99 pass, since 297 < 300,
            // while 100 do not.
            EXPECT_LT(renderers * 3, Renderers(loose)) << "still pieces are not merged";
            for (GameObject* object : TreeOf(root)) EXPECT_TRUE(object->GetComponents<engine::Collider>().empty()) << object->name();
        }
    }
}

}  // namespace
