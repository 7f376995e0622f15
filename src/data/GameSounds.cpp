#include "data/GameSounds.h"

#include <functional>
#include <map>

namespace game {

namespace {

// The merge's pop comes 0.28 s after the third cube lands (see the tray).
constexpr double PopAt = 0.28;

// Warm marimba-like partials.
const std::vector<double> Marimba = {1.0, 0.0, 0.0, 0.35, 0.0, 0.0, 0.0, 0.0, 0.0, 0.12};
const std::vector<double> Bell = {1.0, 0.0, 0.45, 0.0, 0.25, 0.0, 0.0, 0.12};

using Recipe = std::function<engine::SoundClip(int rate)>;

const std::map<std::string, Recipe>& recipes() {
    static const std::map<std::string, Recipe> table = [] {
        std::map<std::string, Recipe> r;
        r["selected"] = [](int rate) {
            engine::SoundMix m(rate, 0.09);
            m.tone(0, 0.08, 1400, 900, 1.0, 60, {1.0, 0.3});
            m.noise(0, 0.02, 6000, 3000, 0.3, 200, 0.001);
            return m.finish(0.55);
        };
        r["button"] = [](int rate) {
            engine::SoundMix m(rate, 0.12);
            m.tone(0, 0.11, 520, 700, 1.0, 35, {1.0, 0.2});
            return m.finish(0.6);
        };
        // The chime of a merge: a rising major pentatonic run, each combo step a
        // note higher. It rings as the three cubes pop, 0.28 s after they meet.
        const int combo[] = {3, 5, 7, 10, 12, 15, 17, 19};  // C5 D5 E5 G5 A5 C6 D6 E6
        for (int step = 1; step <= 8; ++step) {
            int semis = combo[step - 1];
            r[std::to_string(step)] = [semis](int rate) {
                engine::SoundMix m(rate, 0.8);
                double note = engine::SoundMix::noteHz(semis);
                m.tone(PopAt, 0.5, note, note, 1.0, 8, Marimba, 0.002);
                m.tone(PopAt, 0.45, note * 2, note * 2, 0.35, 10, Bell, 0.002);
                m.tone(PopAt + 0.06, 0.4, note * 3, note * 3, 0.12, 12, {1.0}, 0.002);
                return m.finish(0.75);
            };
        }
        // The arrival of the third cube: a short wooden knock.
        r["merge click"] = [](int rate) {
            engine::SoundMix m(rate, 0.08);
            m.tone(0, 0.07, 900, 600, 1.0, 70, {1.0, 0.5, 0.2}, 0.001);
            m.noise(0, 0.02, 5000, 2500, 0.35, 220, 0.001, 17);
            return m.finish(0.5);
        };
        // The three cubes bursting: a soft low thump with an airy puff.
        r["merge pop"] = [](int rate) {
            engine::SoundMix m(rate, 0.25);
            m.tone(0, 0.16, 420, 140, 1.0, 24, {1.0, 0.35}, 0.002);
            m.noise(0, 0.2, 7000, 1500, 0.55, 22, 0.002, 29);
            return m.finish(0.65);
        };
        r["star"] = [](int rate) {
            engine::SoundMix m(rate, 0.4);
            m.tone(0.00, 0.3, 2093, 2093, 0.8, 14, Bell, 0.002);
            m.tone(0.05, 0.3, 2637, 2637, 0.6, 14, Bell, 0.002);
            m.tone(0.10, 0.28, 3136, 3136, 0.5, 16, Bell, 0.002);
            return m.finish(0.6);
        };
        r["star_last"] = [](int rate) {
            engine::SoundMix m(rate, 0.9);
            const double chord[] = {1047, 1319, 1568, 2093, 2637};
            for (int i = 0; i < 5; ++i)
                m.tone(0.06 * i, 0.8 - 0.06 * i, chord[i], chord[i], 0.7, 5, Bell);
            m.noise(0, 0.8, 9000, 6000, 0.12, 4, 0.05, 3);
            return m.finish(0.75);
        };
        r["magic"] = [](int rate) {
            engine::SoundMix m(rate, 0.75);
            m.tone(0, 0.7, 500, 1700, 0.7, 2.5, {1.0, 0.0, 0.3}, 0.05);
            for (int i = 0; i < 6; ++i)
                m.tone(0.08 * i, 0.25, 1800 + 300 * i, 1800 + 300 * i, 0.35, 12, Bell, 0.002);
            return m.finish(0.65);
        };
        r["flystar"] = [](int rate) {
            engine::SoundMix m(rate, 0.25);
            m.tone(0, 0.24, 1760, 1760, 0.9, 16, Bell, 0.001);
            m.tone(0.03, 0.2, 2640, 2640, 0.5, 20, {1.0}, 0.001);
            return m.finish(0.55);
        };
        r["piggy coin"] = [](int rate) {
            engine::SoundMix m(rate, 0.2);
            m.tone(0, 0.19, 1320, 1320, 0.9, 22, Bell, 0.001);
            m.tone(0.02, 0.17, 1980, 1980, 0.6, 26, {1.0}, 0.001);
            return m.finish(0.55);
        };
        r["timeout"] = [](int rate) {
            engine::SoundMix m(rate, 0.7);
            m.tone(0, 0.3, 440, 420, 0.8, 3, {1.0, 0.0, 0.33, 0.0, 0.2});
            m.tone(0.32, 0.36, 330, 300, 0.8, 3, {1.0, 0.0, 0.33, 0.0, 0.2});
            return m.finish(0.7);
        };
        r["fail"] = [](int rate) {
            engine::SoundMix m(rate, 0.9);
            m.tone(0.0, 0.3, engine::SoundMix::noteHz(-2), engine::SoundMix::noteHz(-2), 0.8, 5,
                   {1.0, 0.0, 0.11});  // G4
            m.tone(0.22, 0.3, engine::SoundMix::noteHz(-5), engine::SoundMix::noteHz(-5), 0.8, 5,
                   {1.0, 0.0, 0.11});  // E4
            m.tone(0.44, 0.45, engine::SoundMix::noteHz(-9), engine::SoundMix::noteHz(-10), 0.8,
                   3.5, {1.0, 0.0, 0.11});  // C4, sagging
            return m.finish(0.7);
        };
        r["firework_shoot"] = [](int rate) {
            engine::SoundMix m(rate, 0.7);
            m.noise(0, 0.68, 600, 5000, 1.0, 1.5, 0.15, 11);
            m.tone(0, 0.6, 700, 1800, 0.12, 2, {1.0}, 0.1);
            return m.finish(0.6);
        };
        const unsigned seeds[] = {21, 33, 47};
        const double lengths[] = {0.9, 1.1, 1.3};
        const double thumps[] = {90, 70, 110};
        for (int k = 0; k < 3; ++k) {
            unsigned seed = seeds[k];
            double length = lengths[k];
            double thump = thumps[k];
            r["firework_explode" + std::to_string(k + 1)] = [=](int rate) {
                engine::SoundMix m(rate, length);
                m.noise(0, length, 4000, 800, 1.0, 6, 0.002, seed);
                m.tone(0, 0.35, thump, thump * 0.6, 0.9, 9, {1.0, 0.5});
                m.crackle(0.15, length - 0.2, 18 + 6 * k, 0.35, seed + 1);
                return m.finish(0.8);
            };
        }
        r["pig hh"] = [](int rate) {
            engine::SoundMix m(rate, 0.6);
            // Two short snorts: a buzzy low tone with a wobbling formant.
            for (int i = 0; i < 2; ++i) {
                double at = 0.25 * i;
                m.tone(at, 0.18, 240, 190, 0.8, 6, {1.0, 0.7, 0.6, 0.4, 0.3, 0.2}, 0.01);
                m.noise(at, 0.18, 900, 500, 0.3, 8, 0.01, 5 + i);
            }
            return m.finish(0.65);
        };
        r["box open"] = [](int rate) {
            engine::SoundMix m(rate, 0.6);
            m.noise(0, 0.25, 300, 1200, 0.6, 4, 0.05, 9);
            m.tone(0.22, 0.35, 180, 120, 0.9, 10, {1.0, 0.4});
            m.tone(0.25, 0.3, 1568, 1568, 0.4, 10, Bell);
            return m.finish(0.7);
        };
        r["open item"] = [](int rate) {
            engine::SoundMix m(rate, 0.5);
            m.noise(0, 0.2, 1500, 6000, 0.5, 6, 0.05, 13);
            m.tone(0.12, 0.36, 1175, 1175, 0.8, 8, Bell, 0.002);
            m.tone(0.18, 0.3, 1760, 1760, 0.5, 9, Bell, 0.002);
            return m.finish(0.65);
        };
        return r;
    }();
    return table;
}

}  // namespace

const engine::SoundBook& GameSounds::book() {
    static const engine::SoundBook all = [] {
        engine::SoundBook book;
        for (auto& [name, recipe] : recipes())
            book.names.push_back(name);
        book.make = [](const std::string& name, int sampleRate) {
            auto it = recipes().find(name);
            if (it == recipes().end()) return engine::SoundClip{sampleRate, {}};
            return it->second(sampleRate);
        };
        return book;
    }();
    return all;
}

}  // namespace game
