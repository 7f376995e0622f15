#include "engine/audio/SoundPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void SoundPlayer::play(const std::string& name, float pitch, float volume) {
    if (onPlayed) onPlayed(name);
    output(name, pitch, volume);
}

// A mixer chunk with the PCM it plays; the mixer does not own the samples.
struct MixerSoundPlayer::Chunk {
    std::vector<Sint16> pcm;
    Mix_Chunk* chunk = nullptr;
    ~Chunk() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

MixerSoundPlayer::MixerSoundPlayer(SoundBook book) : book(std::move(book)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::debug(std::string("no audio device: ") + SDL_GetError() + "; the game runs silently");
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::debug(std::string("no audio device: ") + Mix_GetError() + "; the game runs silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    Mix_AllocateChannels(24);
    opened = true;
}

std::vector<std::function<void()>> MixerSoundPlayer::loadingSteps() {
    // Made ahead, the first play of each clip costs nothing.
    std::vector<std::function<void()>> steps;
    if (!opened) return steps;
    for (auto& name : book.names)
        steps.push_back([this, name] { chunkFor(name, 1.0f); });
    return steps;
}

MixerSoundPlayer::~MixerSoundPlayer() {
    if (!opened) return;
    Mix_HaltChannel(-1);
    chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<MixerSoundPlayer::Chunk> MixerSoundPlayer::chunkFor(const std::string& name,
                                                                    float pitch) {
    int pitchKey = static_cast<int>(std::lround(pitch * 100));
    auto key = std::make_pair(name, pitchKey);
    if (auto it = chunks.find(key); it != chunks.end()) return it->second;
    // A higher pitch is the same clip made for a lower sample rate, played faster.
    int synthRate = std::max(8000, static_cast<int>(rate / std::max(0.1f, pitch)));
    if (!book.make) return nullptr;
    SoundClip clip = book.make(name, synthRate);
    if (clip.samples.empty()) return nullptr;
    auto chunk = std::make_shared<Chunk>();
    size_t frames = static_cast<size_t>(clip.samples.size() * (double)rate / synthRate);
    chunk->pcm.resize(frames * channels);
    for (size_t f = 0; f < frames; ++f) {
        size_t source = std::min(clip.samples.size() - 1, f * synthRate / rate);
        auto v = static_cast<Sint16>(std::clamp(clip.samples[source], -1.0f, 1.0f) * 32767.0f);
        for (int c = 0; c < channels; ++c)
            chunk->pcm[f * channels + c] = v;
    }
    chunk->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(chunk->pcm.data()),
                                     static_cast<Uint32>(chunk->pcm.size() * sizeof(Sint16)));
    chunks[key] = chunk;
    return chunk;
}

void MixerSoundPlayer::output(const std::string& name, float pitch, float volume) {
    if (!opened) return;
    auto chunk = chunkFor(name, pitch);
    if (!chunk || !chunk->chunk) return;
    Mix_VolumeChunk(chunk->chunk,
                    static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    Mix_PlayChannel(-1, chunk->chunk, 0);
}

}  // namespace engine
