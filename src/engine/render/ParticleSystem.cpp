/*
 * Spawns sparks at a node's position, moves them each step and drops them when their life is over.
 * Sparks come from two sources that share emitSpark: the burst started by play, perhaps delayed,
 * and the steady trail that update feeds. Enabling and disabling the component joins and leaves
 * the list that activeUnder reads.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EnabledList.h"
#include "engine/core/Node.h"

namespace engine {

ParticleSystem::~ParticleSystem() {
    EnabledList<ParticleSystem>::leave(this);
}

std::vector<ParticleSystem*> ParticleSystem::activeUnder(const Node& root) {
    return EnabledList<ParticleSystem>::under(root);
}

void ParticleSystem::onEnable() {
    EnabledList<ParticleSystem>::join(this);
}

void ParticleSystem::onDisable() {
    EnabledList<ParticleSystem>::leave(this);
}

void ParticleSystem::onDestroy() {
    EnabledList<ParticleSystem>::leave(this);
}

void ParticleSystem::play() {
    pending = true;
    delayLeft = settings.delay;
    // Without a delay the burst appears at once; otherwise update counts delayLeft down and emits.
    if (delayLeft <= 0) emit();
}

void ParticleSystem::emit() {
    pending = false;
    if (!node()) return;
    glm::vec3 origin = node()->position();
    for (int i = 0; i < settings.count; ++i)
        emitSpark(origin);
}

void ParticleSystem::emitSpark(const glm::vec3& origin) {
    // A direction uniform on the sphere.
    float z = random.range(-1.0f, 1.0f);
    float a = random.range(0.0f, 6.2831853f);
    // With z uniform in -1..1 and this ring radius, directions do not crowd at the poles. The max
    // guards the root against a rounding error below zero.
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    glm::vec3 dir(r * std::cos(a), r * std::sin(a), z);
    Spark spark;
    spark.position = origin + dir * random.range(0.0f, settings.radius);
    spark.velocity = dir * random.range(settings.speed.min, settings.speed.max);
    spark.age = 0;
    spark.life = random.range(settings.life.min, settings.life.max);
    spark.colour = settings.colours[random.range(0, (int)settings.colours.size())];
    sparks.push_back(spark);
}

void ParticleSystem::update(float dt) {
    if (pending) {
        delayLeft -= dt;
        if (delayLeft <= 0) emit();
    }
    if (settings.ratePerSecond > 0 && node() && node()->activeInHierarchy()) {
        // Carries fractions of a spark between frames: at 20 per second and 0.016 s steps the debt
        // grows by 0.32, so the fourth step reaches 1.28, emits one spark and keeps 0.28.
        rateDebt += settings.ratePerSecond * dt;
        glm::vec3 origin = node()->position();
        for (; rateDebt >= 1.0f; rateDebt -= 1.0f)
            emitSpark(origin);
    }
    // Clamped because a long step would otherwise reverse the sparks: with drag 1.5 that happens
    // beyond about 0.67 s.
    float keep = std::max(0.0f, 1.0f - settings.drag * dt);
    for (Spark& s : sparks) {
        s.age += dt;
        s.velocity *= keep;
        s.velocity.y += settings.gravity * dt;
        s.position += s.velocity * dt;
    }
    std::erase_if(sparks, [](const Spark& s) { return s.age >= s.life; });
}

float ParticleSystem::sizeOf(const Spark& spark) const {
    float t = std::clamp(spark.age / spark.life, 0.0f, 1.0f);
    return settings.size.start + (settings.size.end - settings.size.start) * t;
}

}  // namespace engine
