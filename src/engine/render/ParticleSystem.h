#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"

namespace engine {

// How a burst looks: how many sparks, how fast they fly, how long they live.
// An aggregate: an effect is written with designated initialisers, in the order
// of the fields below, naming only the fields it changes from their defaults.
struct ParticleBurst {
    // A value picked at random for each spark, from min to max.
    struct Range {
        float min, max;
    };
    // A value that runs from start to end over each spark's life.
    struct Ramp {
        float start, end;
    };

    int count = 40;
    // Sparks a second given off while the node is active, for trails (0: bursts only).
    float ratePerSecond = 0.0f;
    Range speed{2.0f, 5.0f};  // world units per second
    Range life{0.6f, 1.1f};   // seconds
    Ramp size{0.35f, 0.05f};
    float gravity = -4.0f;  // world units per second squared along y
    float drag = 1.5f;      // share of speed lost per second
    float delay = 0.0f;     // seconds before the burst goes off
    // Each spark takes one of these colours; it fades to transparent.
    std::vector<glm::vec4> colours{glm::vec4(1.0f, 0.9f, 0.5f, 1.0f)};
    // Sparks start inside a sphere of this radius.
    float radius = 0.1f;
};

// A particle burst on a node, simulated on the frame clock (no drawing here:
// the scene renderer collects live sparks from every system).
class ParticleSystem : public Component {
public:
    struct Spark {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float life;
        glm::vec4 colour;
    };

    explicit ParticleSystem(ParticleBurst burst = {}, std::uint64_t seed = 1)
        : settings(std::move(burst)), random(seed) {}
    ~ParticleSystem() override;

    // Every system active in the hierarchy under root, in tree order.
    static std::vector<ParticleSystem*> activeUnder(const Node& root);
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Starts a new burst at the node's world position (sparks of an earlier one keep flying).
    void play();
    void stop() { sparks.clear(), pending = false; }
    bool isPlaying() const { return pending || !sparks.empty(); }
    void update(float dt);

    const std::vector<Spark>& liveSparks() const { return sparks; }
    float sizeOf(const Spark& spark) const;
    ParticleBurst settings;

private:
    void emit();
    void emitSpark(const glm::vec3& origin);
    float rateDebt = 0;
    Random random;
    std::vector<Spark> sparks;
    bool pending = false;
    float delayLeft = 0;
};

}  // namespace engine
