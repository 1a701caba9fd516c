#pragma once

#include <cmath>

#include <glm/glm.hpp>

// How a colour looks to a person with full protanopia, deuteranopia or tritanopia, by the
// linear-light matrices of Machado, Oliveira and Fernandes (2009), or with normal sight.
struct Sight {
    const char* name;
    glm::mat3 seen;  // columns, as glm takes them
};

inline glm::mat3 Rows(const glm::vec3& r0, const glm::vec3& r1, const glm::vec3& r2) { return glm::transpose(glm::mat3(r0, r1, r2)); }

inline const Sight kSights[] = {
    {"normal", glm::mat3(1.0f)},
    {"protanopia", Rows({0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f}, {-0.003882f, -0.048116f, 1.051998f})},
    {"deuteranopia", Rows({0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f}, {-0.011820f, 0.042940f, 0.968881f})},
    {"tritanopia", Rows({1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f}, {0.004733f, 0.691367f, 0.303900f})},
};

inline float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// CIE L*a*b* of a display colour as seen.
inline glm::vec3 Lab(const glm::vec4& colour, const Sight& sight) {
    const glm::vec3 rgb = glm::clamp(sight.seen * glm::vec3(Linear(colour.r), Linear(colour.g), Linear(colour.b)), 0.0f, 1.0f);
    const glm::vec3 xyz = glm::mat3(0.4124f, 0.2126f, 0.0193f, 0.3576f, 0.7152f, 0.1192f, 0.1805f, 0.0722f, 0.9505f) * rgb /
                          glm::vec3(0.95047f, 1.0f, 1.08883f);
    const auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    return {116.0f * f(xyz.y) - 16.0f, 500.0f * (f(xyz.x) - f(xyz.y)), 200.0f * (f(xyz.y) - f(xyz.z))};
}

