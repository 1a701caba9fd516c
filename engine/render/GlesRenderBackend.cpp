/*
 * Draws instanced meshes and flat screen quads with OpenGL ES 3.0, keeping everything it owns on
 * the GPU in one State object. BeginFrame stores the frame's setup, frees stale uploads and clears
 * the picture; DrawInstanced and DrawScreenQuads then upload meshes and textures on first use,
 * pick a shader variant and draw; EndFrame publishes the counters. Uploads are found by id and
 * stamped with the frame number, which drives both their release and the once-a-frame setting of
 * shared uniforms. Shader programs come from a cache of linked binaries when the driver accepts
 * them, otherwise from source. The GL context must be current from construction to destruction,
 * because building and releasing State both make GL calls.
 */
#include "engine/render/GlesRenderBackend.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/MipChain.h"
#include "engine/render/ShaderCache.h"

namespace engine {
namespace {

// The scene shader comes in variants (lit or flat, fogged or clear, textured or plain),
// chosen by defines, so software GL never pays for a feature a draw does not use.
// Light is worked out per vertex: our shapes are faceted, so that costs nothing in looks.
constexpr const char* kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec2 uBend;
uniform vec4 uColor;
#ifdef LIT
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#endif
#ifdef TEXTURED
uniform vec2 uTextureScale;
out vec2 vUv;
#endif
#ifdef FOG
out float vDistance;
#endif
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 seen = uView * (model * vec4(aPosition, 1.0));
    // The world curves away with the square of the depth, like the horizon of a small planet.
    seen.xy += uBend * (seen.z * seen.z);
    vColor = uColor * aTint;
#ifdef LIT
    // Dividing by the squared axis scales turns the model's rotation-and-scale into its
    // inverse transpose, which keeps normals of stretched shapes upright.
    vec3 squaredScale = max(vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                                 dot(model[2].xyz, model[2].xyz)), vec3(1e-8));
    vec3 normal = normalize(mat3(model) * (aNormal / squaredScale));
    vColor.rgb *= uAmbient + uLightColor * max(dot(normal, -uLightDirection), 0.0);
#endif
#ifdef TEXTURED
    vUv = aUv * uTextureScale;
#endif
#ifdef FOG
    vDistance = length(seen.xyz);
#endif
    gl_Position = uProjection * seen;
}
)";

// Fog changes only rgb, so a transparent surface keeps its alpha at any distance. The clamp holds
// the mix between pure fog at or beyond uFogEnd.x and the untouched colour nearer than the start
// of the fog.
constexpr const char* kSceneFragment = R"(
precision highp float;
in vec4 vColor;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef FOG
in float vDistance;
uniform vec2 uFogEnd;  // where the fog is whole, and one over the length it thickens over
uniform vec3 uFogColor;
#endif
out vec4 fragColor;
void main() {
    fragColor = vColor;
#ifdef TEXTURED
    fragColor *= texture(uTexture, vUv);
#endif
#ifdef FOG
    float clear = clamp((uFogEnd.x - vDistance) * uFogEnd.y, 0.0, 1.0);
    fragColor.rgb = mix(uFogColor, fragColor.rgb, clear);
#endif
}
)";

// Positions arrive in pixels with the origin at the top left and y growing downward, so y is
// flipped on the way to clip space. On an 800 by 600 screen the corner (0, 0) becomes (-1, 1), and
// the point (400, 150) becomes (0, 0.5).
constexpr const char* kQuadVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Plain quads (most of a panel) skip the texture: software GL pays for every sample.
constexpr const char* kQuadFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
out vec4 fragColor;
void main() {
    fragColor = vColor;
#ifdef TEXTURED
    fragColor *= texture(uTexture, vUv);
#endif
}
)";

// These numbers must match the layout locations in kSceneVertex. The model matrix takes four
// locations, 3 to 6, one for each column, which is why the tint comes at 7.
enum Attribute : GLuint { kPosition = 0, kNormal = 1, kUv = 2, kModel = 3, kTint = 7 };

// Uploads not drawn for this many frames are let go.
constexpr std::uint64_t kIdleFrames = 600;
// Textures whose pixels were let go (text that changed) are freed this often, so a score
// that changes every few frames holds only a few pictures of itself.
constexpr std::uint64_t kOrphanCheckFrames = 30;
// Software GL shades nothing until the queued draws are flushed, and meanwhile works out
// vertices on this thread alone. Solid shapes go nearest first, so the first few draws are
// the ground and track that fill most of the picture: handing those over at once lets its
// worker threads shade them while the rest are set up. Once a frame is enough; each hand-over
// makes all the workers wait for one another.
constexpr int kDrawsBeforeHandOver = 8;

// Gives back a shader object that the caller must delete. The version directive has to come before
// everything else in the source, and the defines must come ahead of the body for its #ifdef lines
// to see them, so the source is handed over in three parts in that order.
GLuint Compile(GLenum type, const std::string& defines, const char* body) {
    const GLuint shader = glCreateShader(type);
    const char* parts[] = {"#version 300 es\n", defines.c_str(), body};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::array<char, 2048> log{};
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        // Deleted before throwing, since the caller never receives the name and could not release
        // it.
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader does not compile: ") + log.data());
    }
    return shader;
}

// What the driver calls itself: a program binary is only good for the driver that made it.
std::string DriverName() {
    std::string name;
    for (const GLenum part : {GL_VENDOR, GL_RENDERER, GL_VERSION}) {
        const auto* text = reinterpret_cast<const char*>(glGetString(part));
        // glGetString can return null, for example when no context is current, and appending a
        // null pointer to a string is undefined.
        name += text ? text : "";
        name += '\n';
    }
    return name;
}

// Where a program's sources come from and where its linked form is kept.
struct ProgramSource {
    // Both are borrowed: the cache and the driver name must outlive the use of this struct. State
    // declares them ahead of it for that reason.
    const ShaderCache& cache;
    const std::string& driver;
};

// Owns one linked GL program. The constructor either leaves it linked, from a stored binary or
// from source, or throws, so code holding a Program never has to ask whether it is usable.
class Program {
public:
    Program(const char* vertex, const char* fragment, const std::string& defines, const ProgramSource& source)
        : id_(glCreateProgram()) {
        // The key holds the whole source text as well as the driver and the defines, so editing a
        // shader or changing the driver leads to a different entry instead of finding an outdated
        // binary.
        const std::string key = source.driver + defines + vertex + fragment;
        if (const auto binary = source.cache.Load(key); binary && LoadBinary(*binary)) {
            cached_ = true;
            return;
        }
        Build(vertex, fragment, defines);
        // Stored only after a build from source. A driver that offers no binary just skips this
        // step, and the program is built again on the next run.
        if (const auto binary = LinkedBinary()) source.cache.Store(key, *binary);
    }
    ~Program() { glDeleteProgram(id_); }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    GLuint id() const { return id_; }
    bool cached() const { return cached_; }
    // Gives -1 for a name the linked program does not use. This asks the driver by name, so the
    // classes below look their places up once and keep them.
    GLint operator[](const char* uniform) const { return glGetUniformLocation(id_, uniform); }

private:
    bool Linked() const {
        GLint ok = GL_FALSE;
        glGetProgramiv(id_, GL_LINK_STATUS, &ok);
        return ok == GL_TRUE;
    }

    // A binary the driver refuses leaves the program unlinked, ready to be built from source.
    bool LoadBinary(const ShaderCache::Binary& binary) {
        glProgramBinary(id_, binary.format, binary.bytes.data(), static_cast<GLsizei>(binary.bytes.size()));
        if (Linked()) return true;
        // A refused binary can also raise a GL error. Errors stay queued until read, so they are
        // drained here rather than showing up in a later, unrelated check.
        while (glGetError() != GL_NO_ERROR) {
        }
        return false;
    }

    std::optional<ShaderCache::Binary> LinkedBinary() const {
        GLint formats = 0;
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        GLint length = 0;
        glGetProgramiv(id_, GL_PROGRAM_BINARY_LENGTH, &length);
        // OpenGL ES 3.0 lets a driver support no binary formats at all, so having nothing to store
        // is a normal outcome and not an error.
        if (formats <= 0 || length <= 0) return std::nullopt;
        ShaderCache::Binary binary;
        binary.bytes.resize(static_cast<std::size_t>(length));
        GLenum format = 0;
        GLsizei written = 0;
        glGetProgramBinary(id_, length, &written, &format, binary.bytes.data());
        if (written <= 0) return std::nullopt;
        // The length asked for above sizes the buffer, while the call reports how many bytes it
        // really wrote. Trimming to that count keeps unused tail bytes out of the cache.
        binary.bytes.resize(static_cast<std::size_t>(written));
        binary.format = format;
        return binary;
    }

    // Compiles both stages, links them into id_ and throws with the driver's log when linking
    // fails.
    void Build(const char* vertex, const char* fragment, const std::string& defines) {
        const GLuint vs = Compile(GL_VERTEX_SHADER, defines, vertex);
        const GLuint fs = Compile(GL_FRAGMENT_SHADER, defines, fragment);
        glAttachShader(id_, vs);
        glAttachShader(id_, fs);
        glLinkProgram(id_);
        // Once linked, the program holds its own executable code and no longer needs the shader
        // objects. Detaching lets the deletes free them at once, and doing it before the link
        // check covers the failing path too.
        glDetachShader(id_, vs);
        glDetachShader(id_, fs);
        glDeleteShader(vs);
        glDeleteShader(fs);
        if (!Linked()) {
            std::array<char, 2048> log{};
            glGetProgramInfoLog(id_, static_cast<GLsizei>(log.size()), nullptr, log.data());
            // This runs inside the constructor, and a destructor does not run for an object whose
            // constructor threw, so the program has to be deleted here.
            glDeleteProgram(id_);
            throw std::runtime_error(std::string("shaders do not link: ") + log.data());
        }
    }

    GLuint id_;
    bool cached_ = false;
};

// One variant of the scene shader with the places of its uniforms (-1 where a variant
// has no such uniform, which GL ignores).
class SceneProgram {
public:
    // The first three are bits that add up to an index from 0 to 7, and kVariants is the number of
    // combinations. Lit and textured without fog is 1 + 4 = 5. A new feature would need the next
    // bit and a doubled kVariants.
    enum Feature : unsigned { kLit = 1, kFog = 2, kTextured = 4, kVariants = 8 };

    SceneProgram(unsigned features, const ProgramSource& source)
        : program_(kSceneVertex, kSceneFragment, Defines(features), source),
          view(program_["uView"]), projection(program_["uProjection"]), bend(program_["uBend"]),
          color(program_["uColor"]), lightDirection(program_["uLightDirection"]),
          lightColor(program_["uLightColor"]), ambient(program_["uAmbient"]),
          textureScale(program_["uTextureScale"]), texture(program_["uTexture"]),
          fogEnd(program_["uFogEnd"]), fogColor(program_["uFogColor"]) {}

    bool cached() const { return program_.cached(); }

    // Makes it current; the frame's uniforms go in on its first use in each frame.
    void Use(const FrameSetup& frame, std::uint64_t frameNumber) {
        glUseProgram(program_.id());
        // Uniform values belong to each program and stay until changed, so every variant needs its
        // own copy of the frame's values, but only once a frame. Frame numbers start at 1 in
        // BeginFrame, so the initial 0 in frameSet_ never matches a real frame.
        if (frameSet_ == frameNumber) return;
        frameSet_ = frameNumber;
        glUniformMatrix4fv(view, 1, GL_FALSE, glm::value_ptr(frame.view));
        glUniformMatrix4fv(projection, 1, GL_FALSE, glm::value_ptr(frame.projection));
        glUniform3fv(lightDirection, 1, glm::value_ptr(glm::normalize(frame.lightDirection)));
        glUniform3fv(lightColor, 1, glm::value_ptr(frame.lightColor));
        glUniform3fv(ambient, 1, glm::value_ptr(frame.ambientColor));
        // Worked out once here rather than for every pixel.
        glUniform2f(fogEnd, frame.fogEnd, 1.0f / std::max(frame.fogEnd - frame.fogStart, 1e-4f));
        glUniform3fv(fogColor, 1, glm::value_ptr(frame.fogColor));
        // The sampler reads texture unit 0, the unit BeginFrame makes active and every texture
        // here is bound to.
        glUniform1i(texture, 0);
    }

private:
    static std::string Defines(unsigned features) {
        std::string defines;
        if (features & kLit) defines += "#define LIT\n";
        if (features & kFog) defines += "#define FOG\n";
        if (features & kTextured) defines += "#define TEXTURED\n";
        return defines;
    }

    // Declared before the uniform places below because members are initialised in the order of
    // their declaration, and those places are looked up in this program.
    Program program_;
    std::uint64_t frameSet_ = 0;

public:
    const GLint view, projection, bend, color, lightDirection, lightColor, ambient, textureScale, texture, fogEnd,
        fogColor;
};

// One mesh on the GPU: its buffers and the vertex array that remembers how they are read.
// lastDrawn is the frame number of its latest use, which ForgetIdle compares with the current one.
struct GpuMesh {
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
    std::uint64_t lastDrawn = 0;
};

struct GpuTexture {
    GLuint name = 0;
    // The version of the pixels last sent. When the texture's own version differs, the upload is
    // done again under the same GL name.
    std::uint64_t version = 0;
    std::uint64_t lastDrawn = 0;
    std::weak_ptr<const Texture> source;  // gone: nothing can draw it again
};

// The interface shader, plain or textured, with the places of its uniforms.
class QuadProgram {
public:
    // The program is built first and its uniform places are read from it after, which depends on
    // program_ being declared above them.
    QuadProgram(bool textured, const ProgramSource& source)
        : program_(kQuadVertex, kQuadFragment, textured ? "#define TEXTURED\n" : "", source),
          screen(program_["uScreen"]), texture(program_["uTexture"]) {}

    GLuint id() const { return program_.id(); }
    bool cached() const { return program_.cached(); }

private:
    Program program_;

public:
    const GLint screen, texture;
};

// How a run of neighbouring screen quads is drawn; quads that agree go out in one draw.
struct QuadLook {
    const Texture* texture = nullptr;  // null: plain colour
    bool texelPerPixel = false;        // drawn at its own size on whole pixels: nearest sampling is exact
    bool blended = true;

    bool operator==(const QuadLook&) const = default;
};

// Texel centres fall on pixel centres when the quad shows its texels at their own size,
// unmirrored, inside the texture, starting on a whole pixel.
bool TexelPerPixel(const ScreenQuad& q) {
    // The tolerance, a thousandth of a pixel, absorbs float rounding in the texture coordinates. A
    // 64 by 32 texture shown whole from (10, 20) to (74, 52) passes: it shows 64 by 32 texels over
    // 64 by 32 pixels with a whole offset of (10, 20). Started at x = 10.5 it fails, since texel
    // centres would fall between pixel centres. Coordinates outside 0 to 1 are refused because the
    // nearest sampler clamps at the edges and would lose a repeated pattern.
    constexpr float kTolerance = 1e-3f;
    const glm::vec2 texels(static_cast<float>(q.texture->width), static_cast<float>(q.texture->height));
    const glm::vec2 shown = (q.uvMax - q.uvMin) * texels;
    const glm::vec2 offset = q.min - q.uvMin * texels;
    const auto whole = [](float v) { return std::abs(v - std::round(v)) <= kTolerance; };
    return glm::all(glm::greaterThanEqual(q.uvMin, glm::vec2(0.0f))) && glm::all(glm::lessThanEqual(q.uvMax, glm::vec2(1.0f))) &&
           glm::all(glm::lessThanEqual(glm::abs(shown - (q.max - q.min)), glm::vec2(kTolerance))) &&
           shown.x > 0.0f && shown.y > 0.0f && whole(offset.x) && whole(offset.y);
}

QuadLook LookOf(const ScreenQuad& q) {
    // A plain quad needs blending only when its colour is see-through. A textured quad is always
    // blended, since its texels may carry alpha that the quad's colour does not show.
    if (!q.texture) return {nullptr, false, q.color.a < 1.0f};
    return {q.texture.get(), TexelPerPixel(q), true};
}

// The layout the quad buffer is filled with. State's constructor describes these fields to GL by
// offset, so a field added or retyped here needs a matching change there and in kQuadVertex.
struct QuadVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
};

template <class Cache, class Release>
void ForgetIdle(Cache& cache, std::uint64_t frame, Release release) {
    std::erase_if(cache, [&](auto& entry) {
        // lastDrawn is never ahead of the current frame, so the unsigned subtraction cannot wrap.
        // BeginFrame calls this on every 600th frame, so an upload goes 600 to 1199 frames after
        // its last use: one drawn last in frame 1 is 599 frames old at frame 600 and stays, then
        // goes at frame 1200.
        if (frame - entry.second.lastDrawn < kIdleFrames) return false;
        release(entry.second);
        return true;
    });
}

}  // namespace

// Everything that lives as long as the backend. The order of the first members matters: source
// refers to cache and driver, the quad programs are built from source, and cachedPrograms counts
// those two, so each must come after what it uses.
struct GlesRenderBackend::State {
    const ShaderCache cache;
    const std::string driver = DriverName();
    const ProgramSource source{cache, driver};
    // Empty until a draw first asks for that combination of features; see ProgramFor.
    std::array<std::unique_ptr<SceneProgram>, SceneProgram::kVariants> scenePrograms;
    QuadProgram plainQuads{false, source};
    QuadProgram texturedQuads{true, source};
    std::size_t cachedPrograms = (plainQuads.cached() ? 1 : 0) + (texturedQuads.cached() ? 1 : 0);
    GLuint nearest = 0;  // a sampler for textures shown texel for pixel
    // Shared by all meshes: each mesh's vertex array points at this buffer and the tint buffer,
    // and DrawInstanced refills them before each draw.
    GLuint instanceBuffer = 0;
    GLuint tintBuffer = 0;
    GLuint quadVao = 0;
    GLuint quadBuffer = 0;
    GLuint white = 0;
    std::unordered_map<std::uint64_t, GpuMesh> meshes;
    std::unordered_map<std::uint64_t, GpuTexture> textures;
    // Corners waiting for the next FlushQuads. Clearing the vector keeps its memory, so later
    // batches seldom need to allocate.
    std::vector<QuadVertex> quadVertices;
    FrameSetup frame;
    std::uint64_t frameNumber = 0;
    int drawCalls = 0;
    // The finished counters hold the totals of the last completed frame, so a reader in the middle
    // of a frame does not see a half-made count.
    int finishedDrawCalls = 0;
    long triangles = 0;
    long finishedTriangles = 0;

    explicit State(std::filesystem::path shaderCache) : cache(std::move(shaderCache)) {
        glGenSamplers(1, &nearest);
        glSamplerParameteri(nearest, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glSamplerParameteri(nearest, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glSamplerParameteri(nearest, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(nearest, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenBuffers(1, &instanceBuffer);
        glGenBuffers(1, &tintBuffer);
        glGenBuffers(1, &quadBuffer);
        glGenVertexArrays(1, &quadVao);
        // The attribute layout is recorded in this vertex array once. Later uploads give the same
        // buffer new contents without describing it again.
        glBindVertexArray(quadVao);
        glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
        const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, color)));
        glBindVertexArray(0);

        const std::uint8_t pixel[4] = {255, 255, 255, 255};
        glGenTextures(1, &white);
        glBindTexture(GL_TEXTURE_2D, white);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        // A texture's default minifying filter expects mipmaps, and without them the texture
        // counts as incomplete and samples as black. This one has a single level, so the filter
        // must be set.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }

    // Frees the objects held as bare GL names. The programs release themselves afterwards, when
    // the members are destroyed.
    ~State() {
        for (auto& [id, mesh] : meshes) Release(mesh);
        for (auto& [id, texture] : textures) Release(texture);
        glDeleteTextures(1, &white);
        glDeleteSamplers(1, &nearest);
        glDeleteVertexArrays(1, &quadVao);
        const GLuint buffers[] = {instanceBuffer, tintBuffer, quadBuffer};
        glDeleteBuffers(3, buffers);
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    static void Release(const GpuMesh& mesh) {
        glDeleteVertexArrays(1, &mesh.vao);
        const GLuint buffers[] = {mesh.vertices, mesh.indices};
        glDeleteBuffers(2, buffers);
    }
    static void Release(const GpuTexture& texture) { glDeleteTextures(1, &texture.name); }

    GpuMesh& Upload(const Mesh& mesh) {
        // Looks the mesh up by id and sends its data only when the id is new. Vertices changed
        // later under the same id are therefore not sent again while the entry lives.
        auto [it, added] = meshes.try_emplace(mesh.id.value());
        GpuMesh& gpu = it->second;
        gpu.lastDrawn = frameNumber;
        if (!added) return gpu;
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertices);
        glGenBuffers(1, &gpu.indices);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(kPosition);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(kNormal);
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(kUv);
        glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
        // One model matrix per instance, as four columns.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        for (GLuint column = 0; column < 4; ++column) {
            // A vertex attribute holds at most four floats, so each matrix column is its own
            // attribute, 16 bytes after the one before. The divisor of 1 moves on once per
            // instance instead of once per vertex.
            glEnableVertexAttribArray(kModel + column);
            glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                                  reinterpret_cast<void*>(sizeof(glm::vec4) * column));
            glVertexAttribDivisor(kModel + column, 1);
        }
        glBindBuffer(GL_ARRAY_BUFFER, tintBuffer);
        // Only the layout is recorded here. Whether the tint array is switched on is settled in
        // DrawInstanced for each draw, since not every draw brings colours.
        glVertexAttribPointer(kTint, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4), nullptr);
        glVertexAttribDivisor(kTint, 1);
        // The index buffer binding is part of the vertex array, so it has to be made while that
        // array is bound, and the array is unbound before any other code can replace it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
        glBindVertexArray(0);
        return gpu;
    }

    // Paints a texture that paints itself when its pixels are needed; false when they do not
    // fit its size.
    static bool HasPixels(Texture& texture) {
        // A painted texture drops its pixels after each upload, so an empty vector is painted
        // again here. The sizes are widened before multiplying so that a large picture does not
        // overflow int.
        if (texture.pixels.empty() && texture.paint) texture.pixels = texture.paint();
        return texture.pixels.size() == static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height) * 4;
    }

    // The texture to sample: white for none or for one whose pixels do not fit its size.
    GLuint Upload(const TexturePtr& shared) {
        Texture* texture = shared.get();
        if (!texture || texture->width <= 0 || texture->height <= 0) return white;
        auto [it, added] = textures.try_emplace(texture->id.value());
        GpuTexture& gpu = it->second;
        // The version is compared first so that an up-to-date texture is never painted again
        // merely to check its size. When the pixels do not fit, a new entry is taken out again,
        // because it has no GL name yet and would otherwise count as a texture.
        if (gpu.version != texture->version && !HasPixels(*texture)) {
            if (added) textures.erase(it);
            return white;
        }
        // Stamped only when the texture will really be sampled, so one that keeps failing the
        // check above can still grow idle.
        gpu.lastDrawn = frameNumber;
        if (added) {
            glGenTextures(1, &gpu.name);
            gpu.source = shared;
        }
        glBindTexture(GL_TEXTURE_2D, gpu.name);
        if (gpu.version != texture->version) {
            gpu.version = texture->version;
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         texture->pixels.data());
            const GLint wrap = texture->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
            if (texture->smooth && texture->mipmaps) {
                GLint level = 0;
                for (const MipLevel& smaller : MipChain(texture->pixels, texture->width, texture->height)) {
                    // The level is raised before use: the full picture is already level 0, so the
                    // first smaller one becomes level 1.
                    glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, smaller.width, smaller.height, 0, GL_RGBA,
                                 GL_UNSIGNED_BYTE, smaller.pixels.data());
                }
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            } else if (texture->smooth) {
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            } else {
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            }
            // GL holds its own copy now, and the picture can be painted again if it is needed.
            if (texture->paint) std::vector<std::uint8_t>().swap(texture->pixels);
        }
        return gpu.name;
    }

    SceneProgram& ProgramFor(unsigned features) {
        // The index is the sum of feature bits. A variant is built on its first use, so the first
        // draw with a new combination pays for loading or compiling it. If building throws, the
        // slot stays empty.
        auto& program = scenePrograms.at(features);
        if (!program) {
            program = std::make_unique<SceneProgram>(features, source);
            if (program->cached()) ++cachedPrograms;
        }
        return *program;
    }

    // Draws the gathered corners as one batch and empties the list. DrawScreenQuads must already
    // have bound quadVao and set the blend function, since only blending itself is switched here.
    void FlushQuads(const TexturePtr& texture, const QuadLook& look) {
        if (quadVertices.empty()) return;
        const QuadProgram& program = texture ? texturedQuads : plainQuads;
        glUseProgram(program.id());
        glUniform2f(program.screen, static_cast<float>(frame.width), static_cast<float>(frame.height));
        if (texture) {
            glUniform1i(program.texture, 0);
            // Bound again even though Upload binds what it finds, because Upload returns the white
            // texture without binding it.
            glBindTexture(GL_TEXTURE_2D, Upload(texture));
            // A bound sampler overrides the texture's own filter and wrap settings, so one texture
            // can be drawn exactly in one batch and smoothly in another. Binding 0 brings the
            // texture's own settings back.
            glBindSampler(0, look.texelPerPixel ? nearest : 0);
        }
        if (look.blended) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
        glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadVertices.size() * sizeof(QuadVertex)),
                     quadVertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quadVertices.size()));
        Drawn(static_cast<long>(quadVertices.size() / 3));
        quadVertices.clear();
    }

    // Counts a draw and flushes when the count reaches exactly kDrawsBeforeHandOver. BeginFrame
    // resets the count, so this happens at most once a frame, and scene and interface draws count
    // together.
    void Drawn(long drawnTriangles) {
        triangles += drawnTriangles;
        if (++drawCalls == kDrawsBeforeHandOver) glFlush();
    }
};

GlesRenderBackend::GlesRenderBackend(std::filesystem::path shaderCache)
    : state_(std::make_unique<State>(std::move(shaderCache))) {}

// Defined here because destroying the unique_ptr needs the full definition of State, which only
// this source has.
GlesRenderBackend::~GlesRenderBackend() = default;

// Must come before the frame's draws: they read the stored setup and the new frame number, and
// rely on the depth, culling and texture unit state set here.
void GlesRenderBackend::BeginFrame(const FrameSetup& setup) {
    State& s = *state_;
    s.frame = setup;
    s.drawCalls = 0;
    s.triangles = 0;
    ++s.frameNumber;
    if (s.frameNumber % kIdleFrames == 0) {
        ForgetIdle(s.meshes, s.frameNumber, [](const GpuMesh& m) { State::Release(m); });
        ForgetIdle(s.textures, s.frameNumber, [](const GpuTexture& t) { State::Release(t); });
    }
    if (s.frameNumber % kOrphanCheckFrames == 0) {
        // The entry only watches its texture. Once the last owner is gone nothing can ask for that
        // id's picture again, so the upload goes without waiting for the idle limit.
        std::erase_if(s.textures, [](auto& entry) {
            if (!entry.second.source.expired()) return false;
            State::Release(entry.second);
            return true;
        });
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Clearing obeys the scissor box and the write masks. A transparent draw in the last frame may
    // have left depth writes off, and the depth buffer would then keep its old contents, so these
    // are reset before any clear.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // A surface size of zero or less means the picture fills the surface.
    const int surfaceWidth = setup.surfaceWidth > 0 ? setup.surfaceWidth : setup.width;
    const int surfaceHeight = setup.surfaceHeight > 0 ? setup.surfaceHeight : setup.height;
    // When the picture is smaller than the surface, the whole surface is first cleared to black. A
    // 1440 by 1080 picture at x = 240 on a 1920 by 1080 surface gets a black bar 240 pixels wide
    // on each side.
    if (surfaceWidth != setup.width || surfaceHeight != setup.height) {
        glViewport(0, 0, surfaceWidth, surfaceHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glViewport(setup.x, setup.y, setup.width, setup.height);
    // The viewport does not limit glClear, so the scissor box is what keeps the clear colour out
    // of the bars.
    glScissor(setup.x, setup.y, setup.width, setup.height);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(setup.clearColor.r, setup.clearColor.g, setup.clearColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);

    glActiveTexture(GL_TEXTURE0);
}

void GlesRenderBackend::DrawInstanced(const Mesh& mesh, const Material& material, std::span<const glm::mat4> models,
                                      std::span<const glm::vec4> colors) {
    // No instances or no indices means nothing to draw, so nothing is uploaded and no draw is
    // counted.
    if (models.empty() || mesh.indices.empty()) return;
    State& s = *state_;
    GpuMesh& gpu = s.Upload(mesh);
    const GLuint texture = s.Upload(material.mainTexture);
    // Upload answers white for a missing or unusable texture. Comparing with it picks the
    // untextured variant, which gives the same colour without sampling.
    const unsigned features = (material.lit ? SceneProgram::kLit : 0u) | (s.frame.fog ? SceneProgram::kFog : 0u) |
                              (texture != s.white ? SceneProgram::kTextured : 0u);
    SceneProgram& program = s.ProgramFor(features);
    // Has to come before the glUniform calls below, since those write to whichever program is
    // current.
    program.Use(s.frame, s.frameNumber);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(models.size_bytes()), models.data(), GL_STREAM_DRAW);
    // Tints are used only when there is exactly one for each model; with any other count all of
    // them are ignored. With the array off, the shader reads the constant white set below for
    // every instance, which leaves the material's colour as it is.
    if (colors.size() == models.size()) {
        glBindBuffer(GL_ARRAY_BUFFER, s.tintBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(colors.size_bytes()), colors.data(), GL_STREAM_DRAW);
        glEnableVertexAttribArray(kTint);
    } else {
        glDisableVertexAttribArray(kTint);
        glVertexAttrib4f(kTint, 1.0f, 1.0f, 1.0f, 1.0f);
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform4fv(program.color, 1, glm::value_ptr(material.color));
    glUniform2fv(program.textureScale, 1, glm::value_ptr(material.textureScale));
    const glm::vec2 bend = material.bend();
    glUniform2fv(program.bend, 1, glm::value_ptr(bend));
    // Transparent shapes are still hidden by nearer solid ones but write no depth, so one drawn
    // first does not cut out another behind it. Their order is the order of the calls.
    if (material.transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(models.size()));
    // Triangles count per instance: a 36-index mesh drawn for 10 models adds 12 * 10 = 120, yet it
    // is a single draw call.
    s.Drawn(static_cast<long>(gpu.indexCount / 3) * static_cast<long>(models.size()));
    glBindVertexArray(0);
}

// Draws in the order given, later quads on top, so only neighbours that share a look are joined.
// Looks A, A, B, A make three draws, not two, because moving the last quad forward could put it
// under B.
void GlesRenderBackend::DrawScreenQuads(std::span<const ScreenQuad> quads) {
    if (quads.empty()) return;
    State& s = *state_;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(s.quadVao);
    // Points into the caller's span, which avoids touching the reference count for each quad. It
    // always belongs to the run being gathered.
    const TexturePtr* texture = &quads.front().texture;
    QuadLook look = LookOf(quads.front());
    for (const ScreenQuad& q : quads) {
        if (const QuadLook next = LookOf(q); next != look) {
            // The gathered corners belong to the old look, so they are drawn before the texture
            // and look change and before this quad's corners are added.
            s.FlushQuads(*texture, look);
            texture = &q.texture;
            look = next;
        }
        const QuadVertex topLeft{q.min, q.uvMin, q.color};
        const QuadVertex topRight{{q.max.x, q.min.y}, {q.uvMax.x, q.uvMin.y}, q.color};
        const QuadVertex bottomRight{q.max, q.uvMax, q.color};
        const QuadVertex bottomLeft{{q.min.x, q.max.y}, {q.uvMin.x, q.uvMax.y}, q.color};
        // Two triangles that share the diagonal from top left to bottom right, six corners in all,
        // since there is no index buffer.
        s.quadVertices.insert(s.quadVertices.end(), {topLeft, bottomLeft, bottomRight, topLeft, bottomRight, topRight});
    }
    // The loop flushes only on a change of look, so the last run is still waiting here.
    s.FlushQuads(*texture, look);
    // A sampler left on unit 0 would also override the filters of scene textures. Depth testing,
    // culling and depth writes are restored for the same reason: scene draws expect them as
    // BeginFrame set them.
    glBindSampler(0, 0);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

void GlesRenderBackend::EndFrame() {
    state_->finishedDrawCalls = state_->drawCalls;
    state_->finishedTriangles = state_->triangles;
    glDisable(GL_SCISSOR_TEST);
}

// Gives the picture of the latest BeginFrame as RGBA with the top row first, without any bars
// around it. On failure it returns false with the width and height already set and the buffer
// already resized.
bool GlesRenderBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    const FrameSetup& frame = state_->frame;
    width = frame.width;
    height = frame.height;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Older errors are drained first so that the check after glReadPixels judges that call alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    // Read straight into the caller's buffer and turn it upright in place: a second copy of
    // a large picture would be the biggest allocation of the whole run.
    rgba.resize(row * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(frame.x, frame.y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL delivers the bottom row first, so rows are swapped from the outside in. With 5 rows, 0
    // trades with 4 and 1 with 3, and the middle row stays where it is.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(top)),
                         rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(top + 1)),
                         rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(bottom)));
    }
    return true;
}

// Blocks until the GPU has completed every command given so far, unlike the glFlush in Drawn,
// which only hands them over.
void GlesRenderBackend::Finish() { glFinish(); }

int GlesRenderBackend::drawCalls() const { return state_->finishedDrawCalls; }

long GlesRenderBackend::triangles() const { return state_->finishedTriangles; }

// Counts the uploads now held by id. The built-in white texture is not among them.
std::size_t GlesRenderBackend::textureCount() const { return state_->textures.size(); }

// How many of the programs made so far came from a stored binary. It can grow while running, as
// scene variants are made on first use.
std::size_t GlesRenderBackend::cachedPrograms() const { return state_->cachedPrograms; }

std::string GlesRenderBackend::rendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

}  // namespace engine
