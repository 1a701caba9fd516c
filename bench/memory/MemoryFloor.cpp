// The least a windowed program of ours could hold: an SDL2 window with an OpenGL ES 3.0
// context drawing one textured quad, sleeping to 60 frames a second, for a given time.
// Its peak resident memory is what the driver and the system libraries take, the floor
// the game's own share is measured above.
//
//     memory_floor WIDTHxHEIGHT SECONDS

#include <SDL.h>
#include <GLES3/gl3.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

// The version directive has to be the first line of the source, so the text starts right after the
// parenthesis. Corners run from -1 to 1: uv maps them to 0 and 1, and the 0.8 leaves a border of
// background around the quad.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 corner;
out vec2 uv;
void main() {
    uv = corner * 0.5 + 0.5;
    gl_Position = vec4(corner * 0.8, 0.0, 1.0);
})";

// GLES gives fragment shaders no default float precision, so the precision line is required. The
// sampler is never set and keeps its initial value 0, the texture unit that CheckerTexture binds
// on.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D picture;
in vec2 uv;
out vec4 color;
void main() { color = texture(picture, uv); })";

GLuint Compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// A checker board, so the quad's texture is sampled as the game's are.
GLuint CheckerTexture() {
    constexpr int kSide = 256;
    std::vector<std::uint8_t> texels(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Squares are 32 texels wide, eight to a side: at x=40, y=0 the sum is 1, odd, so the
            // shade is 230.
            const std::uint8_t shade = ((x / 32 + y / 32) % 2) ? 230 : 40;
            const std::size_t at = static_cast<std::size_t>(y * kSide + x) * 4;
            texels[at] = shade;
            texels[at + 1] = shade;
            texels[at + 2] = 200;
            texels[at + 3] = 255;
        }
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // The default minifying filter expects mipmaps, and only level 0 is uploaded; without this
    // line the texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 0, height = 0;
    double seconds = 0.0;
    // Written as a negated comparison, the seconds test also turns away NaN.
    if (argc != 3 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2 || width < 1 || height < 1 ||
        std::sscanf(argv[2], "%lf", &seconds) != 1 || !(seconds > 0.0)) {
        std::fprintf(stderr, "usage: memory_floor WIDTHxHEIGHT SECONDS\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "memory_floor: %s\n", SDL_GetError());
        return 1;
    }
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "memory_floor: %s\n", SDL_GetError());
        return 1;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, kVertexShader));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, kFragmentShader));
    glLinkProgram(program);
    // In strip order: the first three corners make one triangle, the last three the other.
    const std::array<float, 8> corners = {-1, -1, 1, -1, -1, 1, 1, 1};
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners.data(), GL_STATIC_DRAW);
    // With a buffer bound, the null pointer means offset 0 into it, so the bind above has to come
    // first.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(0);
    // The returned name is not needed, as the texture stays bound for the draws.
    CheckerTexture();
    glUseProgram(program);

    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    auto deadline = Clock::now();
    for (bool open = true; open && Clock::now() < end;) {
        for (SDL_Event event; SDL_PollEvent(&event);) open = open && event.type != SDL_QUIT;
        glViewport(0, 0, width, height);
        glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        // The deadline moves by a fixed period, not from the current time, so a frame that runs 5
        // ms late shortens the next sleep instead of shifting the frames after it.
        deadline += period;
        std::this_thread::sleep_until(deadline);
        SDL_GL_SwapWindow(window);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
