#include "content/models/Characters.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Animation.h"

namespace content {
namespace {

using engine::AnimationClip;
using engine::AnimationTrack;
using Property = AnimationTrack::Property;

AnimationTrack Swing(const std::string& path, float length, float degrees, float phase = 0.0f) {
    // Five keys make a back-and-forth swing about x over one cycle; phase shifts it by quarters.
    AnimationTrack track{path, Property::LocalEulerDegrees, {}};
    const int shift = static_cast<int>(phase * 4.0f);
    for (int i = 0; i <= 4; ++i) {
        const float t = length * static_cast<float>(i) / 4.0f;
        const int quarter = (i + shift) % 4;
        const float angle = quarter == 0 ? degrees : quarter == 2 ? -degrees : 0.0f;
        track.keys.push_back({t, glm::vec3(angle, 0.0f, 0.0f)});
    }
    return track;
}

AnimationTrack Keys(const std::string& path, Property property, std::vector<AnimationTrack::Key> keys) {
    return AnimationTrack{path, property, std::move(keys)};
}

std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop, std::vector<AnimationTrack> tracks) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    clip->tracks = std::move(tracks);
    return clip;
}

engine::Transform& Part(engine::GameObject& parent, const char* name, glm::vec3 position) {
    engine::GameObject& part = parent.engine().CreateObject(name, &parent.transform());
    part.transform().SetLocalPosition(position);
    return part.transform();
}

// Hips carry the torso and legs; the torso carries the head and arms.
void BuildFigure(engine::GameObject& root) {
    engine::Transform& hips = Part(root, "Hips", {0.0f, 1.0f, 0.0f});
    engine::Transform& torso = Part(hips.gameObject(), "Torso", {0.0f, 0.45f, 0.0f});
    Part(torso.gameObject(), "Head", {0.0f, 0.65f, 0.0f});
    Part(torso.gameObject(), "ArmL", {-0.4f, 0.4f, 0.0f});
    Part(torso.gameObject(), "ArmR", {0.4f, 0.4f, 0.0f});
    Part(hips.gameObject(), "LegL", {-0.18f, 0.0f, 0.0f});
    Part(hips.gameObject(), "LegR", {0.18f, 0.0f, 0.0f});
}

}  // namespace

void BuildRunnerModel(engine::GameObject& root, int character) {
    root.SetName("Character" + std::to_string(character));
    BuildFigure(root);
    auto& animation = root.AddComponent<engine::Animation>();
    const float stride = 0.4f;
    animation.AddClip(Clip("Run", stride, true,
                           {Swing("Hips/LegL", stride, 40.0f), Swing("Hips/LegR", stride, 40.0f, 0.5f),
                            Swing("Hips/Torso/ArmL", stride, 35.0f, 0.5f), Swing("Hips/Torso/ArmR", stride, 35.0f),
                            Keys("Hips", Property::LocalPosition,
                                 {{0.0f, {0, 1.0f, 0}}, {stride / 4, {0, 1.08f, 0}}, {stride / 2, {0, 1.0f, 0}},
                                  {stride * 3 / 4, {0, 1.08f, 0}}, {stride, {0, 1.0f, 0}}})}));
    animation.AddClip(Clip("Jump", 0.67f, false,
                           {Keys("Hips/LegL", Property::LocalEulerDegrees, {{0.0f, {0, 0, 0}}, {0.2f, {-60, 0, 0}}, {0.67f, {0, 0, 0}}}),
                            Keys("Hips/LegR", Property::LocalEulerDegrees, {{0.0f, {0, 0, 0}}, {0.2f, {-30, 0, 0}}, {0.67f, {0, 0, 0}}}),
                            Keys("Hips/Torso/ArmL", Property::LocalEulerDegrees, {{0.0f, {0, 0, 0}}, {0.2f, {0, 0, -150}}, {0.67f, {0, 0, 0}}}),
                            Keys("Hips/Torso/ArmR", Property::LocalEulerDegrees, {{0.0f, {0, 0, 0}}, {0.2f, {0, 0, 150}}, {0.67f, {0, 0, 0}}})}));
    animation.AddClip(Clip("Roll", 0.7f, false,
                           {Keys("Hips", Property::LocalEulerDegrees, {{0.0f, {0, 0, 0}}, {0.35f, {180, 0, 0}}, {0.7f, {360, 0, 0}}}),
                            Keys("Hips", Property::LocalPosition, {{0.0f, {0, 1.0f, 0}}, {0.1f, {0, 0.5f, 0}}, {0.6f, {0, 0.5f, 0}}, {0.7f, {0, 1.0f, 0}}}),
                            Keys("Hips/LegL", Property::LocalEulerDegrees, {{0.0f, {-90, 0, 0}}, {0.7f, {-90, 0, 0}}}),
                            Keys("Hips/LegR", Property::LocalEulerDegrees, {{0.0f, {-90, 0, 0}}, {0.7f, {-90, 0, 0}}})}));
    animation.AddClip(Clip("Flying", 1.0f, true,
                           {Keys("Hips", Property::LocalEulerDegrees, {{0.0f, {20, 0, 0}}, {0.5f, {25, 0, 0}}, {1.0f, {20, 0, 0}}}),
                            Swing("Hips/LegL", 1.0f, 10.0f), Swing("Hips/LegR", 1.0f, 10.0f, 0.5f),
                            Keys("Hips/Torso/ArmL", Property::LocalEulerDegrees, {{0.0f, {0, 0, -70}}, {1.0f, {0, 0, -70}}}),
                            Keys("Hips/Torso/ArmR", Property::LocalEulerDegrees, {{0.0f, {0, 0, 70}}, {1.0f, {0, 0, 70}}})}));
    animation.AddClip(Clip("DeathOne", 0.8f, false,
                           {Keys("Hips", Property::LocalEulerDegrees, {{0.0f, {0, 0, 0}}, {0.5f, {-90, 0, 0}}, {0.8f, {-90, 0, 0}}}),
                            Keys("Hips", Property::LocalPosition, {{0.0f, {0, 1.0f, 0}}, {0.5f, {0, 0.3f, -0.6f}}, {0.8f, {0, 0.3f, -0.6f}}})}));
    animation.defaultClip = "Run";
}

void BuildRiderModel(engine::GameObject& root, int character) {
    root.SetName("Rider" + std::to_string(character));
    BuildFigure(root);
    auto& animation = root.AddComponent<engine::Animation>();
    animation.AddClip(Clip("Flying", 0.5f, true,
                           {Keys("Hips/LegL", Property::LocalEulerDegrees, {{0.0f, {-80, 0, -20}}, {0.5f, {-80, 0, -20}}}),
                            Keys("Hips/LegR", Property::LocalEulerDegrees, {{0.0f, {-80, 0, 20}}, {0.5f, {-80, 0, 20}}}),
                            Keys("Hips", Property::LocalPosition, {{0.0f, {0, 1.0f, 0}}, {0.25f, {0, 1.1f, 0}}, {0.5f, {0, 1.0f, 0}}})}));
    animation.AddClip(Clip("GirlRoll", 0.7f, false,
                           {Keys("Hips", Property::LocalEulerDegrees, {{0.0f, {0, 0, 0}}, {0.35f, {0, 180, 0}}, {0.7f, {0, 360, 0}}})}));
    animation.defaultClip = "Flying";
}

void BuildUnicornModel(engine::GameObject& root) {
    engine::Transform& body = Part(root, "Body", {0.0f, 1.3f, 0.0f});
    Part(body.gameObject(), "Neck", {0.0f, 0.5f, 0.9f});
    Part(body.gameObject(), "LegFL", {-0.35f, -0.4f, 0.7f});
    Part(body.gameObject(), "LegFR", {0.35f, -0.4f, 0.7f});
    Part(body.gameObject(), "LegBL", {-0.35f, -0.4f, -0.7f});
    Part(body.gameObject(), "LegBR", {0.35f, -0.4f, -0.7f});
    Part(body.gameObject(), "Saddle", {0.0f, 0.4f, 0.0f});
    auto& animation = root.AddComponent<engine::Animation>();
    const float gallop = 0.45f;
    animation.AddClip(Clip("UnicornRuns", gallop, true,
                           {Swing("Body/LegFL", gallop, 45.0f), Swing("Body/LegFR", gallop, 45.0f, 0.25f),
                            Swing("Body/LegBL", gallop, 45.0f, 0.5f), Swing("Body/LegBR", gallop, 45.0f, 0.75f),
                            Keys("Body", Property::LocalPosition,
                                 {{0.0f, {0, 1.3f, 0}}, {gallop / 2, {0, 1.45f, 0}}, {gallop, {0, 1.3f, 0}}})}));
    animation.AddClip(Clip("UnicornJump", 0.67f, false,
                           {Keys("Body", Property::LocalEulerDegrees, {{0.0f, {0, 0, 0}}, {0.2f, {-25, 0, 0}}, {0.5f, {15, 0, 0}}, {0.67f, {0, 0, 0}}}),
                            Keys("Body/LegFL", Property::LocalEulerDegrees, {{0.0f, {0, 0, 0}}, {0.2f, {-70, 0, 0}}, {0.67f, {0, 0, 0}}}),
                            Keys("Body/LegFR", Property::LocalEulerDegrees, {{0.0f, {0, 0, 0}}, {0.2f, {-70, 0, 0}}, {0.67f, {0, 0, 0}}})}));
    animation.defaultClip = "UnicornRuns";
}

}  // namespace content
