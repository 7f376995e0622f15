#include "data/ApplicationModel.h"

#include <algorithm>

#include "data/CatalogueLimits.h"
#include "data/ClockStamp.h"
#include "data/DateTimeUtils.h"
#include "data/GameConstant.h"
#include "data/MessageCenter.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/res/Settings.h"
#include "services/AnalyticsBackendManager.h"
#include "services/StatisticsController.h"

namespace game {

namespace {

// Everything the static store holds between calls.
struct ModelState {
    engine::PreferenceStore* preferences = nullptr;
    const engine::Clock* clock = nullptr;

    bool catalogueReady = false;
    std::vector<Level> levels;
    std::vector<ItemSet> itemSets;

    bool keyReady = false;
    std::vector<std::uint8_t> key;
};

ModelState& state() {
    static ModelState s;
    return s;
}

constexpr std::size_t KeyLength = 50;

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Reads one enciphered catalogue file and gives its JSON text, or nothing.
std::optional<std::string> readCatalogueFile(const char* path) {
    auto stored = engine::Resources::readText(path);
    if (!stored) {
        engine::Log::error(std::string("the catalogue file ") + path + " is missing");
        return std::nullopt;
    }
    return ApplicationModel::_____(bytesOf(*stored));
}

}  // namespace

void ApplicationModel::bind(engine::PreferenceStore& preferences, const engine::Clock& clock) {
    state().preferences = &preferences;
    state().clock = &clock;
}

void ApplicationModel::reset() {
    state() = ModelState();
    onLivesChanged.clear();
}

engine::PreferenceStore* ApplicationModel::preferences() {
    return state().preferences;
}

const engine::Clock& ApplicationModel::clock() {
    static engine::SystemClock deviceClock;
    return state().clock ? *state().clock : deviceClock;
}

// ---- Catalogue ------------------------------------------------------------

void ApplicationModel::ensureCatalogue() {
    if (state().catalogueReady) return;
    state().catalogueReady = true;
    loadOrInit();
}

const std::vector<Level>& ApplicationModel::levels() {
    ensureCatalogue();
    return state().levels;
}

std::vector<ItemSet>& ApplicationModel::ItemSets() {
    ensureCatalogue();
    return state().itemSets;
}

const std::vector<std::uint8_t>& ApplicationModel::EncryptionKey() {
    ModelState& s = state();
    if (!s.keyReady) {
        s.keyReady = true;
        std::string text = engine::Settings::getString("catalogue.key");
        bool printable =
            std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 127; });
        if (text.size() != KeyLength || !printable)
            engine::Log::error("the catalogue key must be 50 printable ASCII characters");
        s.key = bytesOf(text);
    }
    return s.key;
}

std::vector<std::uint8_t> ApplicationModel::____(const std::vector<std::uint8_t>& bytes) {
    const std::vector<std::uint8_t>& key = EncryptionKey();
    std::vector<std::uint8_t> out(bytes.size());
    if (key.empty()) return bytes;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        out[i] = bytes[i] ^ key[i % key.size()];
    return out;
}

std::string ApplicationModel::_____(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint8_t> plain = ____(bytes);
    if (plain.empty()) return "";
    return std::string(plain.begin(), plain.end());
}

void ApplicationModel::loadOrInit() {
    ModelState& s = state();
    s.catalogueReady = true;
    s.levels.clear();
    s.itemSets.clear();
    if (auto text = readCatalogueFile("data/level_config")) {
        if (auto parsed = parseLevels(*text))
            s.levels = std::move(*parsed);
        else
            engine::Log::error("the catalogue file data/level_config is not a JSON array");
    }
    if (auto text = readCatalogueFile("data/Item_sets")) {
        if (auto parsed = parseItemSets(*text))
            s.itemSets = std::move(*parsed);
        else
            engine::Log::error("the catalogue file data/Item_sets is not a JSON array");
    }
}

void ApplicationModel::setCatalogue(std::vector<Level> levels, std::vector<ItemSet> itemSets) {
    ModelState& s = state();
    s.catalogueReady = true;
    s.levels = std::move(levels);
    s.itemSets = std::move(itemSets);
}

const Level* ApplicationModel::getLevel(int level) {
    for (const Level& entry : levels())
        if (entry.level == level) return &entry;
    return nullptr;
}

const Level* ApplicationModel::getLevelById(int level) {
    const std::vector<Level>& all = levels();
    for (const Level& entry : all)
        if (entry.level == level) return &entry;
    const int count = static_cast<int>(all.size());
    if (level <= count) return nullptr;
    // A catalogue of 20 entries or fewer has nothing to replay.
    if (count <= 20) return nullptr;
    return &all[20 + level % (count - 20)];
}

const std::vector<std::string>* ApplicationModel::getCubeTypes(const std::string& setId) {
    for (ItemSet& set : ItemSets())
        if (set.id == setId) return &set.Types();
    engine::Log::error("the setId " + setId + " dose not exist in itemSets");
    return nullptr;
}

const std::vector<std::string>* ApplicationModel::getCubeTypesExcept(
    const std::vector<std::string>& excluded, std::string& setId) {
    for (ItemSet& set : ItemSets()) {
        if (std::find(excluded.begin(), excluded.end(), set.id) != excluded.end()) continue;
        setId = set.id;
        return &set.Types();
    }
    engine::Log::error("the config dose not right, please check");
    setId.clear();
    return nullptr;
}

std::string ApplicationModel::GetPropDespByName(std::string_view name) {
    if (name == "hint") return hintDesp;
    if (name == "undo") return undoDesp;
    return "error prop desp";
}

// ---- Player values --------------------------------------------------------

namespace {

// Stored values are read back within what the game can show and use: a file
// edited or damaged by hand never opens a level 0 or a negative purse.
constexpr int MaxStoredCount = 999999999;
constexpr int MaxStoredLives = 5;

}  // namespace

int ApplicationModel::readInt(std::string_view key, int fallback) {
    engine::PreferenceStore* store = state().preferences;
    if (!store) {
        engine::Log::error("no preference store to read " + std::string(key) + " from");
        return fallback;
    }
    return store->getInt(key, fallback);
}

void ApplicationModel::writeInt(std::string_view key, int value) {
    engine::PreferenceStore* store = state().preferences;
    if (!store) {
        engine::Log::error("no preference store to write " + std::string(key) + " to");
        return;
    }
    store->setInt(key, value);
}

int ApplicationModel::readClamped(std::string_view key, int fallback, int lowest, int highest) {
    return std::clamp(readInt(key, fallback), lowest, highest);
}

bool ApplicationModel::readSwitch(std::string_view key, bool fallback) {
    return readInt(key, fallback ? 1 : 0) == 1;
}

int ApplicationModel::CurrLevel() {
    return readClamped(GameConstant::CurrLevel, 1, 1, CatalogueLimits::MaxLevelNumber);
}
void ApplicationModel::setCurrLevel(int value) {
    writeInt(GameConstant::CurrLevel, std::max(value, 1));
}

int ApplicationModel::currStars() {
    return readClamped(GameConstant::CurrStarts, 0, 0, MaxStoredCount);
}
void ApplicationModel::setCurrStars(int value) {
    writeInt(GameConstant::CurrStarts, value);
}

int ApplicationModel::CoinCnt() {
    return readClamped(GameConstant::CurrCoins, 100, 0, MaxStoredCount);
}
void ApplicationModel::setCoinCnt(int value) {
    writeInt(GameConstant::CurrCoins, value);
    MessageCenter::sendMsgDiamondCntChange(value);
}

int ApplicationModel::CurrLifes() {
    return readClamped(GameConstant::CurrLifesCount, 5, 0, MaxStoredLives);
}
void ApplicationModel::setCurrLifes(int value) {
    writeInt(GameConstant::CurrLifesCount, std::max(value, 0));
    if (value <= 0 && StatisticsController::Instance)
        StatisticsController::Instance->LogEvent(GameConstant::Life0Event);
    if (onLivesChanged.hasListeners()) onLivesChanged.raise(value);
}

int ApplicationModel::hintCount() {
    return readClamped(GameConstant::HintPropCount, GameConstant::HintDefaultCount, 0,
                       MaxStoredCount);
}
void ApplicationModel::setHintCount(int value) {
    writeInt(GameConstant::HintPropCount, value);
}

int ApplicationModel::undoCount() {
    return readClamped(GameConstant::undoCount, GameConstant::undoDefaultCount, 0, MaxStoredCount);
}
void ApplicationModel::setUndoCount(int value) {
    writeInt(GameConstant::undoCount, value);
}

bool ApplicationModel::music() {
    return readSwitch(GameConstant::MusicSwitch, true);
}
void ApplicationModel::setMusic(bool on) {
    writeInt(GameConstant::MusicSwitch, on ? 1 : 0);
}

bool ApplicationModel::sound() {
    return readSwitch(GameConstant::SoundSwitch, true);
}
void ApplicationModel::setSound(bool on) {
    writeInt(GameConstant::SoundSwitch, on ? 1 : 0);
}

bool ApplicationModel::vibrate() {
    return readSwitch(GameConstant::VibrateSwitch, true);
}
void ApplicationModel::setVibrate(bool on) {
    writeInt(GameConstant::VibrateSwitch, on ? 1 : 0);
}

bool ApplicationModel::relaxed() {
    return readSwitch(GameConstant::RelaxedSwitch, false);
}
void ApplicationModel::setRelaxed(bool on) {
    writeInt(GameConstant::RelaxedSwitch, on ? 1 : 0);
    AnalyticsBackendManager::SetUserProperty("relaxed", on ? "1" : "0");
}

std::string ApplicationModel::language() {
    engine::PreferenceStore* store = state().preferences;
    return store ? store->getString(GameConstant::LanguageKey, "") : std::string();
}
void ApplicationModel::setLanguage(const std::string& code) {
    if (engine::PreferenceStore* store = state().preferences)
        store->setString(GameConstant::LanguageKey, code);
}

bool ApplicationModel::Tutor1Finished() {
    return readSwitch(GameConstant::Tutor1Finished, false);
}
void ApplicationModel::setTutor1Finished(bool finished) {
    writeInt(GameConstant::Tutor1Finished, finished ? 1 : 0);
}

bool ApplicationModel::Tutor2Finished() {
    return readSwitch(GameConstant::Tutor2Finished, false);
}
void ApplicationModel::setTutor2Finished(bool finished) {
    writeInt(GameConstant::Tutor2Finished, finished ? 1 : 0);
}

int ApplicationModel::currPiggyNum() {
    return readClamped(GameConstant::CurrPiggyNum, 0, 0, MaxStoredCount);
}
void ApplicationModel::setCurrPiggyNum(int value) {
    writeInt(GameConstant::CurrPiggyNum, std::clamp(value, 0, PiggyBankCapacity));
}

bool ApplicationModel::isHintUnlocked() {
    return CurrLevel() >= GameConstant::HintUnlockLevel;
}
bool ApplicationModel::isUndoUnlocked() {
    return CurrLevel() >= GameConstant::undoUnlockLevel;
}

void ApplicationModel::Record() {
    setCurrLevel(CurrLevel() + 1);
    AnalyticsBackendManager::SetUserProperty("max_level", std::to_string(CurrLevel()));
}

void ApplicationModel::RecordFail() {
    writeInt(GameConstant::PlayerFailedRecord + std::to_string(CurrLevel()), 1);
}

void ApplicationModel::MakeVibrate(HapticKind kind) {
    if (vibrate() && Haptics::Instance) Haptics::Instance->play(kind);
}

std::int64_t ApplicationModel::unlimitedMillisecondsLeft() {
    engine::PreferenceStore* store = state().preferences;
    if (!store) return 0;
    auto end = DateTimeUtils::readStamp(*store, GameConstant::UnlimitLifesEndDate);
    if (!end) return 0;
    // The period's length less the time lived since its start, counted as
    // every stamp is: a clock moved back never makes it longer than bought.
    auto start = DateTimeUtils::readStamp(*store, GameConstant::UnlimitLifesStartDate);
    auto lived =
        ClockStamp::millisecondsSince(*store, GameConstant::UnlimitLifesStartDate, clock());
    std::int64_t left =
        start && lived && *start <= *end
            ? (*end - *start) * 1000 - *lived
            : end->seconds() * 1000 - DateTimeUtils::localCivilMilliseconds(clock());
    // A period seen over is forgotten, so a clock moved back before it later
    // cannot bring it back.
    if (left <= 0) {
        store->deleteKey(GameConstant::UnlimitLifesEndDate);
        ClockStamp::erase(*store, GameConstant::UnlimitLifesStartDate);
    }
    return left;
}

// One rule for every caller, to the whole second: in the last fraction of a
// second the period is over. A finer test here than in the countdown let the
// widget and the countdown hand over to each other with no wait, for ever.
bool ApplicationModel::isInUnlimitLifes() {
    return GetUnlimitTimeLeftSeconds() > 0;
}

std::int64_t ApplicationModel::GetUnlimitTimeLeftSeconds() {
    std::int64_t left = unlimitedMillisecondsLeft();
    return left > 0 ? left / 1000 : 0;
}

}  // namespace game
