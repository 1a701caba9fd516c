#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

namespace engine {

// Draws through OpenGL ES 3.0 into the current context's default framebuffer. Meshes and
// textures are uploaded the first time they are drawn (textures again when their version
// changes) and let go when they have not been drawn for a while.
class GlesRenderBackend final : public RenderBackend {
public:
    // Needs a current OpenGL ES 3.0 context; throws std::runtime_error if the shaders fail.
    // Linked programs are kept in `shaderCache` and loaded from it on later starts (none
    // when it is empty).
    explicit GlesRenderBackend(std::filesystem::path shaderCache = {});
    ~GlesRenderBackend() override;
    GlesRenderBackend(const GlesRenderBackend&) = delete;
    GlesRenderBackend& operator=(const GlesRenderBackend&) = delete;

    void BeginFrame(const FrameSetup& setup) override;
    void DrawInstanced(const Mesh& mesh, const Material& material, std::span<const glm::mat4> models,
                       std::span<const glm::vec4> colors) override;
    void DrawScreenQuads(std::span<const ScreenQuad> quads) override;
    void EndFrame() override;
    // Reads the picture back; call after EndFrame and before the window shows the frame.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    int drawCalls() const override;
    // Triangles sent in the last finished frame, instances and interface quads included.
    long triangles() const;
    // Textures held on the GPU now.
    std::size_t textureCount() const;
    // Programs loaded from the shader cache instead of compiled.
    std::size_t cachedPrograms() const;

    // Waits until everything asked of the GPU is drawn, so a frame can be timed.
    void Finish();
    // The driver, as it names itself ("llvmpipe ...").
    std::string rendererName() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
