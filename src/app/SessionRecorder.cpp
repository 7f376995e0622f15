#include "app/SessionRecorder.h"

#include <cstdio>
#include <fstream>

namespace game {

SessionRecorder::SessionRecorder(std::unique_ptr<std::ostream> out) : out(std::move(out)) {}

std::unique_ptr<SessionRecorder> SessionRecorder::toFile(const std::string& path) {
    auto file = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
    if (!*file) return nullptr;
    auto recorder = std::make_unique<SessionRecorder>(std::move(file));
    recorder->filePath = path;
    return recorder;
}

std::string SessionRecorder::quoted(const std::string& text) {
    std::string q = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            q += std::string("\\") + c;
        else if (c == '\n')
            q += "\\n";
        else
            q += c;
    }
    return q + "\"";
}

std::string SessionRecorder::pixelText(float value) {
    // Nine digits bring a float back to the last bit.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

void SessionRecorder::write(const std::string& line) {
    if (!out || ended) return;
    *out << line << '\n';
    out->flush();
}

void SessionRecorder::begin(const Start& start, int alreadyRun) {
    framesRun = alreadyRun;
    write("# A recorded session of Tricube: tricube sim --script FILE plays it again.");
    write("options --seed " + std::to_string(start.seed) + " --clock " + quoted(start.clock) +
          " --size " + std::to_string(start.size.x) + "x" + std::to_string(start.size.y) +
          " --loading-steps " + std::to_string(start.loadingSteps) + " --language " +
          start.language + (start.askConsent ? " --ask-consent" : ""));
    // The player's values as they were when the game started (read before it starts).
    for (const engine::PreferenceEntry& entry : start.prefs)
        write("pref set " + quoted(entry.key) + " " + entry.kind + " " +
              (entry.kind == "string" ? quoted(entry.value) : entry.value));
    write("# the session");
    if (!start.adsMode.empty()) write("ads " + start.adsMode);
    if (!start.storeMode.empty()) {
        write("store " + start.storeMode);
        ++framesWritten;
    }
}

void SessionRecorder::input(const std::string& line) {
    // An input within the frame a "key" line runs lands one frame late.
    if (framesRun > framesWritten) {
        write("frames " + std::to_string(framesRun - framesWritten));
        framesWritten = framesRun;
    }
    write(line);
}

void SessionRecorder::touch(const char* phase, glm::vec2 pixel) {
    input(std::string("touch ") + phase + " " + pixelText(pixel.x) + " " + pixelText(pixel.y));
}

void SessionRecorder::key(const std::string& name) {
    input("key " + name);
    // The simulator runs a frame after a key: the next input counts it.
    ++framesWritten;
}

void SessionRecorder::window(const std::string& change) {
    input("window " + change);
}

void SessionRecorder::resize(glm::ivec2 pixels) {
    input("window size " + std::to_string(pixels.x) + " " + std::to_string(pixels.y));
}

std::string SessionRecorder::pendingFrames() const {
    if (ended || framesRun <= framesWritten) return "";
    return "frames " + std::to_string(framesRun - framesWritten) + "\n";
}

void SessionRecorder::net(const std::string& mode) {
    input("net " + mode);
    // The simulator runs two frames for the game to check its connection.
    framesWritten += 2;
}

void SessionRecorder::note(const std::string& text) {
    input("# " + text);
}

void SessionRecorder::end() {
    if (ended) return;
    if (framesRun > framesWritten) write("frames " + std::to_string(framesRun - framesWritten));
    write("# the end of the session: the app quits");
    ended = true;
}

}  // namespace game
