#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

void Mesh::ComputeBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = glm::vec3(0.0f);
        return;
    }
    boundsMin = boundsMax = vertices.front().position;
    for (const Vertex& v : vertices) {
        boundsMin = glm::min(boundsMin, v.position);
        boundsMax = glm::max(boundsMax, v.position);
    }
}

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Builds a mesh from quads and triangles given as seen from outside. Texture v runs
// downwards (0 at the top), like the rows of a texture.
class MeshBuilder {
public:
    explicit MeshBuilder(std::string name) { mesh_->name = std::move(name); }

    std::uint32_t Add(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
        mesh_->vertices.push_back({position, normal, uv});
        return static_cast<std::uint32_t>(mesh_->vertices.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { mesh_->indices.insert(mesh_->indices.end(), {a, b, c}); }
    // Corners counter-clockwise from the bottom left, as seen from outside.
    void Quad(std::uint32_t bottomLeft, std::uint32_t bottomRight, std::uint32_t topRight, std::uint32_t topLeft) {
        Triangle(bottomLeft, bottomRight, topRight);
        Triangle(bottomLeft, topRight, topLeft);
    }
    // A flat rectangle with its centre, outward normal and the direction that is up when
    // looking at it from outside; `halfWidth`/`halfHeight` along right and up.
    void Face(const glm::vec3& centre, const glm::vec3& normal, const glm::vec3& up, float halfWidth, float halfHeight) {
        // Our world is left-handed: seen from outside, right is normal x up.
        const glm::vec3 right = glm::cross(normal, up) * halfWidth;
        const glm::vec3 top = up * halfHeight;
        Quad(Add(centre - right - top, normal, {0, 1}), Add(centre + right - top, normal, {1, 1}),
             Add(centre + right + top, normal, {1, 0}), Add(centre - right + top, normal, {0, 0}));
    }

    void SetSimpler(MeshPtr simpler, float upToPixels) {
        mesh_->simpler = std::move(simpler);
        mesh_->simplerUpToPixels = upToPixels;
    }

    MeshPtr Finish() {
        mesh_->ComputeBounds();
        return mesh_;
    }

private:
    std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
};

// Shapes are made once per set of arguments and shared, so renderers of the same shape
// batch together.
template <auto Make, class... Args>
MeshPtr Shared(Args... args) {
    static std::map<std::tuple<Args...>, MeshPtr> made;
    auto [it, added] = made.try_emplace(std::tuple<Args...>(args...));
    if (added) it->second = Make(args...);
    return it->second;
}

MeshPtr MakeBox() {
    MeshBuilder b("Box");
    const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    b.Face(-z * 0.5f, -z, y, 0.5f, 0.5f);
    b.Face(z * 0.5f, z, y, 0.5f, 0.5f);
    b.Face(-x * 0.5f, -x, y, 0.5f, 0.5f);
    b.Face(x * 0.5f, x, y, 0.5f, 0.5f);
    b.Face(y * 0.5f, y, z, 0.5f, 0.5f);
    b.Face(-y * 0.5f, -y, -z, 0.5f, 0.5f);
    return b.Finish();
}

MeshPtr MakePlane() {
    MeshBuilder b("Plane");
    b.Face(glm::vec3(0.0f), {0, 1, 0}, {0, 0, 1}, 0.5f, 0.5f);
    return b.Finish();
}

MeshPtr MakeQuad() {
    MeshBuilder b("Quad");
    b.Face(glm::vec3(0.0f), {0, 0, -1}, {0, 1, 0}, 0.5f, 0.5f);
    return b.Finish();
}

// The largest radius on screen, in pixels, at which a round outline whose flattest facet
// lies `depth` radii inside the true curve stays within half a pixel of it.
float OutlineExactUpTo(float depth) { return 0.5f / depth; }

// How deep the flattest facet lies between straight steps of the given angles, in radii.
float FacetDepth(float step) { return 1.0f - std::cos(step * 0.5f); }
float FacetDepth(float step, float crossStep) { return 1.0f - std::cos(step * 0.5f) * std::cos(crossStep * 0.5f); }

// Each simpler version of a round shape has about a quarter fewer steps around, down to
// where a polygon would no longer pass for round.
constexpr int kFewestSegments = 6;
int FewerSegments(int segments) { return segments * 3 / 4; }

// A point on the unit circle in the xz plane; angles grow to the right seen from outside.
glm::vec3 Around(int step, int steps) {
    const float a = 2.0f * kPi * static_cast<float>(step) / static_cast<float>(steps);
    return {std::cos(a), 0.0f, std::sin(a)};
}

void Cap(MeshBuilder& b, float y, int segments) {
    const glm::vec3 normal(0, y > 0 ? 1 : -1, 0);
    const std::uint32_t centre = b.Add({0, y, 0}, normal, {0.5f, 0.5f});
    std::uint32_t first = 0;
    for (int s = 0; s <= segments; ++s) {
        const glm::vec3 d = Around(s, segments);
        const std::uint32_t rim = b.Add(d * 0.5f + glm::vec3(0, y, 0), normal, {0.5f + d.x * 0.5f, 0.5f - d.z * 0.5f});
        if (s > 0) y > 0 ? b.Triangle(centre, first, rim) : b.Triangle(centre, rim, first);
        first = rim;
    }
}

MeshPtr MakeCylinder(int segments) {
    segments = std::max(segments, 3);
    MeshBuilder b("Cylinder");
    std::uint32_t previousBottom = 0, previousTop = 0;
    for (int s = 0; s <= segments; ++s) {
        const glm::vec3 d = Around(s, segments);
        const float u = static_cast<float>(s) / static_cast<float>(segments);
        const std::uint32_t bottom = b.Add(d * 0.5f - glm::vec3(0, 0.5f, 0), d, {u, 1});
        const std::uint32_t top = b.Add(d * 0.5f + glm::vec3(0, 0.5f, 0), d, {u, 0});
        if (s > 0) b.Quad(previousBottom, bottom, top, previousTop);
        previousBottom = bottom;
        previousTop = top;
    }
    Cap(b, 0.5f, segments);
    Cap(b, -0.5f, segments);
    if (const int fewer = FewerSegments(segments); fewer >= kFewestSegments) {
        b.SetSimpler(Meshes::Cylinder(fewer), OutlineExactUpTo(FacetDepth(2.0f * kPi / static_cast<float>(fewer))));
    }
    return b.Finish();
}

// Rows of a sphere of radius 0.5 from the top pole to the bottom one. The rows of the
// upper half are raised by `stretch`, the lower half lowered, which makes a capsule.
void BuildRoundBody(MeshBuilder& b, int rings, int segments, float stretch) {
    rings = std::max(rings + rings % 2, 2);  // even, so the equator is a row
    segments = std::max(segments, 3);
    const float halfHeight = 0.5f + stretch;
    std::vector<std::uint32_t> previous, row;
    int previousRing = -1;
    auto addRow = [&](int ring, float lift) {
        const float theta = kPi * static_cast<float>(ring) / static_cast<float>(rings);
        row.clear();
        for (int s = 0; s <= segments; ++s) {
            const glm::vec3 normal = Around(s, segments) * std::sin(theta) + glm::vec3(0, std::cos(theta), 0);
            const glm::vec3 position = normal * 0.5f + glm::vec3(0, lift, 0);
            const glm::vec2 uv(static_cast<float>(s) / static_cast<float>(segments), 0.5f - position.y / (2.0f * halfHeight));
            row.push_back(b.Add(position, normal, uv));
        }
        if (previousRing >= 0) {
            // Next to a pole one corner of each quad is the pole itself: one triangle.
            const bool topPole = previousRing == 0;
            const bool bottomPole = ring == rings;
            for (std::size_t s = 0; s + 1 < row.size(); ++s) {
                const std::uint32_t bl = row[s], br = row[s + 1], tr = previous[s + 1], tl = previous[s];
                if (!bottomPole) b.Triangle(bl, br, tr);
                if (!topPole) b.Triangle(bl, tr, tl);
            }
        }
        std::swap(previous, row);
        previousRing = ring;
    };
    for (int ring = 0; ring <= rings / 2; ++ring) addRow(ring, stretch);
    // A capsule repeats the equator lowered: the quads between the two form its straight side.
    for (int ring = stretch > 0.0f ? rings / 2 : rings / 2 + 1; ring <= rings; ++ring) addRow(ring, -stretch);
}

// A sphere or capsule with the same stretch and fewer rings and segments, when that still
// passes for round. Its facets span a step between rings and a step around.
template <MeshPtr (*Make)(int, int)>
void AddSimplerRoundBody(MeshBuilder& b, int rings, int segments) {
    const int fewerRings = FewerSegments(rings);
    const int fewerSegments = FewerSegments(segments);
    if (fewerSegments < kFewestSegments || fewerRings < kFewestSegments / 2) return;
    const int evenRings = fewerRings + fewerRings % 2;
    const float depth = FacetDepth(kPi / static_cast<float>(evenRings), 2.0f * kPi / static_cast<float>(fewerSegments));
    b.SetSimpler(Make(evenRings, fewerSegments), OutlineExactUpTo(depth));
}

template <MeshPtr (*Self)(int, int)>
MeshPtr MakeRoundBody(const char* name, int rings, int segments, float stretch) {
    MeshBuilder b(name);
    BuildRoundBody(b, rings, segments, stretch);
    AddSimplerRoundBody<Self>(b, rings, segments);
    return b.Finish();
}

MeshPtr MakeSphere(int rings, int segments) { return MakeRoundBody<&Meshes::Sphere>("Sphere", rings, segments, 0.0f); }
MeshPtr MakeCapsule(int rings, int segments) { return MakeRoundBody<&Meshes::Capsule>("Capsule", rings, segments, 0.5f); }

MeshPtr MakeRamp() {
    MeshBuilder b("Ramp");
    const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    b.Face(-y * 0.5f, -y, -z, 0.5f, 0.5f);
    b.Face(z * 0.5f, z, y, 0.5f, 0.5f);
    const glm::vec3 slopeNormal = glm::normalize(glm::vec3(0, 1, -1));
    const glm::vec3 slopeUp = glm::normalize(glm::vec3(0, 1, 1));
    b.Face(glm::vec3(0.0f), slopeNormal, slopeUp, 0.5f, std::sqrt(0.5f));
    // The two sides are right triangles: floor front, floor back, top back.
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 n = x * side;
        const std::uint32_t front = b.Add({side * 0.5f, -0.5f, -0.5f}, n, {side > 0 ? 0.0f : 1.0f, 1});
        const std::uint32_t back = b.Add({side * 0.5f, -0.5f, 0.5f}, n, {side > 0 ? 1.0f : 0.0f, 1});
        const std::uint32_t top = b.Add({side * 0.5f, 0.5f, 0.5f}, n, {side > 0 ? 1.0f : 0.0f, 0});
        side > 0 ? b.Triangle(front, back, top) : b.Triangle(back, front, top);
    }
    return b.Finish();
}

}  // namespace

namespace Meshes {
MeshPtr Box() { return Shared<MakeBox>(); }
MeshPtr Plane() { return Shared<MakePlane>(); }
MeshPtr Cylinder(int segments) { return Shared<MakeCylinder>(segments); }
MeshPtr Sphere(int rings, int segments) { return Shared<MakeSphere>(rings, segments); }
MeshPtr Capsule(int rings, int segments) { return Shared<MakeCapsule>(rings, segments); }
MeshPtr Ramp() { return Shared<MakeRamp>(); }
MeshPtr Quad() { return Shared<MakeQuad>(); }
}  // namespace Meshes

}  // namespace engine
