#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

// What stays the same for every draw of one frame.
struct FrameSetup {
    int width = 1;   // size of the picture in pixels
    int height = 1;
    // Where the picture sits on the drawable surface (from its bottom left); a surface
    // larger than the picture shows black bars around it. 0: the surface is the picture.
    int x = 0;
    int y = 0;
    int surfaceWidth = 0;
    int surfaceHeight = 0;
    glm::vec4 clearColor{0.5f, 0.7f, 0.9f, 1.0f};
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    bool fog = false;
    float fogStart = 0.0f;
    float fogEnd = 100.0f;
    glm::vec4 fogColor{1.0f};
    glm::vec3 lightDirection{-0.3f, -1.0f, 0.4f};  // towards which the sunlight travels
    glm::vec4 lightColor{1.0f};
    glm::vec4 ambientColor{0.45f, 0.45f, 0.5f, 1.0f};
};

// A textured, coloured rectangle on the screen, in pixels with the origin at the top left.
struct ScreenQuad {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};
    glm::vec4 color{1.0f};
    TexturePtr texture;  // null: plain colour
};

// The drawing side of the renderer. The null back-end only counts; the GLES one draws.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void BeginFrame(const FrameSetup& setup) = 0;
    // One draw call for every instance of a mesh with one material. `colors`, when given,
    // holds one tint per instance, multiplied with the material's colour (particles).
    virtual void DrawInstanced(const Mesh& mesh, const Material& material, std::span<const glm::mat4> models,
                               std::span<const glm::vec4> colors = {}) = 0;
    // Interface and particles, drawn over the scene in the order given.
    virtual void DrawScreenQuads(std::span<const ScreenQuad> quads) = 0;
    virtual void EndFrame() = 0;
    // The last finished frame as RGBA, top row first; false when the back-end has no pixels.
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
    virtual int drawCalls() const = 0;  // in the last finished frame
};

}  // namespace engine
