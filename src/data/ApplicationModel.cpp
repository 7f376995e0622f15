#include "data/ApplicationModel.h"

#include <algorithm>
#include <memory>
#include <set>

#include "data/CatalogueLimits.h"
#include "data/ClockStamp.h"
#include "data/DateTimeUtils.h"
#include "data/GameConstant.h"
#include "data/LevelWin.h"
#include "data/MessageCenter.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/res/Settings.h"
#include "services/AlertPrompt.h"
#include "services/AnalyticsBackendManager.h"
#include "services/StatisticsController.h"

namespace game {

namespace {

// The broadcaster of a run without coin counters: nobody ever listens to it.
MessageCenter& noCoinCounters() {
    static MessageCenter unheard;
    return unheard;
}

// Everything the static store holds between calls.
struct ModelState {
    engine::TransactionStore* values = nullptr;
    // The wrapper made at bind() over a store that was not one already.
    std::shared_ptr<engine::TransactionStore> ownValues;
    // Keys whose stored value was out of its limits, warned of once.
    std::set<std::string> warnedKeys;
    const engine::Clock* clock = nullptr;
    MessageCenter* coinCounters = &noCoinCounters();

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
    ModelState& s = state();
    // Player actions need a store that can hold their writes for one commit:
    // the game's purchase ledger is one; any other store is wrapped here.
    s.values = dynamic_cast<engine::TransactionStore*>(&preferences);
    if (!s.values) {
        s.ownValues = std::make_shared<engine::TransactionStore>(preferences);
        s.values = s.ownValues.get();
    }
    s.clock = &clock;
    s.coinCounters = &noCoinCounters();
}

void ApplicationModel::bind(engine::PreferenceStore& preferences, const engine::Clock& clock,
                            MessageCenter& coinCounters) {
    bind(preferences, clock);
    state().coinCounters = &coinCounters;
}

void ApplicationModel::reset() {
    state() = ModelState();
    onLivesChanged.clear();
    LevelWin::reset();
}

engine::PreferenceStore* ApplicationModel::preferences() {
    return state().values;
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

engine::TransactionStore* ApplicationModel::values() {
    return state().values;
}

bool ApplicationModel::atomically(const std::function<void()>& action) {
    engine::TransactionStore* store = values();
    if (!store) {
        engine::Log::error("no preference store to keep a player action in");
        return false;
    }
    if (store->atomically(action)) return true;
    engine::Log::error("a player action could not be stored; nothing of it was kept");
    AlertPrompt::Instance->Show(SaveFailedTitle, SaveFailedMessage);
    return false;
}

void ApplicationModel::afterCommit(std::function<void()> work) {
    if (engine::TransactionStore* store = values())
        store->afterCommit(std::move(work));
    else if (work)
        work();
}

std::int64_t ApplicationModel::get(PlayerValue value) {
    const PlayerValueRow& row = rowOf(value);
    engine::TransactionStore* store = values();
    if (!store) {
        engine::Log::error(std::string("no preference store to read ") + row.key + " from");
        return row.fallback;
    }
    std::int64_t stored = store->getInt(row.key, row.fallback);
    if (row.kind == PlayerValueKind::Switch) return stored == 1 ? 1 : 0;
    if (stored >= row.lowest && stored <= row.highest) return stored;
    // Brought within the limits, never cut; one warning a key a run.
    if (state().warnedKeys.insert(row.key).second)
        engine::Log::warning(std::string("the stored ") + row.key + " " + std::to_string(stored) +
                             " is outside " + std::to_string(row.lowest) + " ... " +
                             std::to_string(row.highest) + "; it reads as the nearest limit");
    return std::clamp(stored, row.lowest, row.highest);
}

bool ApplicationModel::set(PlayerValue value, std::int64_t to) {
    const PlayerValueRow& row = rowOf(value);
    engine::TransactionStore* store = values();
    if (!store) {
        engine::Log::error(std::string("no preference store to write ") + row.key + " to");
        return false;
    }
    return store->setInt(row.key, std::clamp(to, row.lowest, row.highest));
}

// Every count fits an int: the table's limits are all below 2^31.
int ApplicationModel::count(PlayerValue value) {
    return static_cast<int>(get(value));
}

int ApplicationModel::CurrLevel() {
    return count(PlayerValue::Level);
}
void ApplicationModel::setCurrLevel(int value) {
    set(PlayerValue::Level, value);
}

int ApplicationModel::currStars() {
    return count(PlayerValue::Stars);
}
void ApplicationModel::setCurrStars(int value) {
    set(PlayerValue::Stars, value);
}

int ApplicationModel::CoinCnt() {
    return count(PlayerValue::Coins);
}
void ApplicationModel::setCoinCnt(int value) {
    set(PlayerValue::Coins, value);
    // The counters hear the count once it is stored.
    afterCommit([] { state().coinCounters->sendMsgDiamondCntChange(CoinCnt()); });
}

int ApplicationModel::CurrLifes() {
    return count(PlayerValue::Lives);
}
void ApplicationModel::setCurrLifes(int value) {
    set(PlayerValue::Lives, value);
    afterCommit([value] {
        if (value <= 0) StatisticsController::Instance->LogEvent(GameConstant::Life0Event);
        if (onLivesChanged.hasListeners()) onLivesChanged.raise(value);
    });
}

int ApplicationModel::hintCount() {
    return count(PlayerValue::Hints);
}
void ApplicationModel::setHintCount(int value) {
    set(PlayerValue::Hints, value);
}

int ApplicationModel::undoCount() {
    return count(PlayerValue::Undos);
}
void ApplicationModel::setUndoCount(int value) {
    set(PlayerValue::Undos, value);
}

bool ApplicationModel::music() {
    return get(PlayerValue::Music) == 1;
}
void ApplicationModel::setMusic(bool on) {
    set(PlayerValue::Music, on);
}

bool ApplicationModel::sound() {
    return get(PlayerValue::Sound) == 1;
}
void ApplicationModel::setSound(bool on) {
    set(PlayerValue::Sound, on);
}

bool ApplicationModel::vibrate() {
    return get(PlayerValue::Vibrate) == 1;
}
void ApplicationModel::setVibrate(bool on) {
    set(PlayerValue::Vibrate, on);
}

bool ApplicationModel::relaxed() {
    return get(PlayerValue::Relaxed) == 1;
}
void ApplicationModel::setRelaxed(bool on) {
    set(PlayerValue::Relaxed, on);
    AnalyticsBackendManager::SetUserProperty("relaxed", on ? "1" : "0");
}

// The one text value of the player's: a language code, or empty for the system's.
std::string ApplicationModel::language() {
    engine::PreferenceStore* store = preferences();
    return store ? store->getString(GameConstant::LanguageKey, "") : std::string();
}
void ApplicationModel::setLanguage(const std::string& code) {
    if (engine::PreferenceStore* store = preferences())
        store->setString(GameConstant::LanguageKey, code);
}

bool ApplicationModel::Tutor1Finished() {
    return get(PlayerValue::Tutor1Finished) == 1;
}
void ApplicationModel::setTutor1Finished(bool finished) {
    set(PlayerValue::Tutor1Finished, finished);
}

bool ApplicationModel::Tutor2Finished() {
    return get(PlayerValue::Tutor2Finished) == 1;
}
void ApplicationModel::setTutor2Finished(bool finished) {
    set(PlayerValue::Tutor2Finished, finished);
}

int ApplicationModel::currPiggyNum() {
    return count(PlayerValue::PiggyCoins);
}
void ApplicationModel::setCurrPiggyNum(int value) {
    set(PlayerValue::PiggyCoins, value);
}

bool ApplicationModel::isHintUnlocked() {
    return CurrLevel() >= GameConstant::HintUnlockLevel;
}
bool ApplicationModel::isUndoUnlocked() {
    return CurrLevel() >= GameConstant::undoUnlockLevel;
}

void ApplicationModel::Record() {
    setCurrLevel(CurrLevel() + 1);
    afterCommit(
        [] { AnalyticsBackendManager::SetUserProperty("max_level", std::to_string(CurrLevel())); });
}

void ApplicationModel::RecordFail() {
    if (engine::TransactionStore* store = values())
        store->setInt(GameConstant::PlayerFailedRecord + std::to_string(CurrLevel()), 1);
}

void ApplicationModel::MakeVibrate(HapticKind kind) {
    if (vibrate()) Haptics::Instance->play(kind);
}

std::int64_t ApplicationModel::unlimitedMillisecondsLeft() {
    engine::PreferenceStore* store = values();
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
