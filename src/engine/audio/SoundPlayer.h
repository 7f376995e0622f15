#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundMix.h"

namespace engine {

// Plays named one-shot sounds. Every request is reported to the listeners
// (the simulator lists them), whether or not a device makes it audible.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    void play(const std::string& name, float pitch = 1.0f, float volume = 1.0f);
    void setListener(std::function<void(const std::string&)> listener) {
        onPlayed = std::move(listener);
    }
    // Work that makes the clips ahead of their first play, a clip a step, for
    // the loading screen to run while its bar creeps (none: nothing to make).
    virtual std::vector<std::function<void()>> loadingSteps() { return {}; }

protected:
    virtual void output(const std::string& name, float pitch, float volume) = 0;

private:
    std::function<void(const std::string&)> onPlayed;
};

// Plays nothing; for tests and headless runs.
class SilentSoundPlayer : public SoundPlayer {
protected:
    void output(const std::string&, float, float) override {}
};

// SDL_mixer output of the clips a sound book synthesises. When no audio device
// opens the game runs silently and says so once in the debug log.
class MixerSoundPlayer : public SoundPlayer {
public:
    explicit MixerSoundPlayer(SoundBook book);
    ~MixerSoundPlayer() override;
    bool audible() const { return opened; }
    // One step for each clip; a clip not made yet is made at its first play.
    std::vector<std::function<void()>> loadingSteps() override;

protected:
    void output(const std::string& name, float pitch, float volume) override;

private:
    struct Chunk;
    std::shared_ptr<Chunk> chunkFor(const std::string& name, float pitch);

    SoundBook book;
    bool opened = false;
    int rate = 44100;
    int channels = 2;
    std::map<std::pair<std::string, int>, std::shared_ptr<Chunk>> chunks;
};

}  // namespace engine
