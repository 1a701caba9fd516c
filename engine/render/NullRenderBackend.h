/*
 * Keeps two frame records: one being filled and one finished. The getters for a frame's contents
 * read the finished one, so calls made since BeginFrame don't show until EndFrame.
 */
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

// Draws nothing and keeps a list of the calls of the last frame, for headless runs and tests.
class NullRenderBackend final : public RenderBackend {
public:
    struct Draw {
        // Plain pointers to the caller's objects: they keep neither mesh nor material alive, so
        // follow them only while those still exist.
        const Mesh* mesh;
        const Material* material;
        std::size_t instances;
    };

    void BeginFrame(const FrameSetup& setup) override;
    void DrawInstanced(const Mesh& mesh, const Material& material, std::span<const glm::mat4> models,
                       std::span<const glm::vec4> colors) override;
    void DrawScreenQuads(std::span<const ScreenQuad> quads) override;
    void EndFrame() override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    // An instanced draw counts once however many instances it has, and so does a batch of quads:
    // two draws and one batch of 50 quads give 3.
    int drawCalls() const override { return static_cast<int>(finished_.draws.size() + finished_.quadCalls); }

    // The last finished frame.
    const std::vector<Draw>& draws() const { return finished_.draws; }
    std::size_t screenQuads() const { return finished_.quads; }
    const FrameSetup& setup() const { return finished_.setup; }
    int frames() const { return frames_; }

private:
    struct Frame {
        FrameSetup setup;
        std::vector<Draw> draws;
        std::size_t quadCalls = 0;
        std::size_t quads = 0;
    };
    Frame current_;
    Frame finished_;
    int frames_ = 0;
};

}  // namespace engine
