/*
 * Records the calls of a frame instead of drawing them. BeginFrame starts an empty record, the
 * draw methods add to it, and EndFrame moves it into the finished one.
 */
#include "engine/render/NullRenderBackend.h"

#include <utility>

namespace engine {

void NullRenderBackend::BeginFrame(const FrameSetup& setup) {
    current_ = Frame();
    current_.setup = setup;
}

void NullRenderBackend::DrawInstanced(const Mesh& mesh, const Material& material, std::span<const glm::mat4> models,
                                      std::span<const glm::vec4> colors) {
    (void)colors;
    // A draw without instances leaves no entry, so it doesn't count as a call.
    if (!models.empty()) current_.draws.push_back({&mesh, &material, models.size()});
}

void NullRenderBackend::DrawScreenQuads(std::span<const ScreenQuad> quads) {
    if (quads.empty()) return;
    ++current_.quadCalls;
    current_.quads += quads.size();
}

void NullRenderBackend::EndFrame() {
    // This leaves current_ moved-from; the fresh Frame in BeginFrame makes it usable again.
    finished_ = std::move(current_);
    ++frames_;
}

bool NullRenderBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    rgba.clear();
    width = height = 0;
    return false;
}

}  // namespace engine
