#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Event.h"
#include "data/ItemSet.h"
#include "data/Level.h"
#include "data/PlayerValues.h"
#include "engine/core/Clock.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/TransactionStore.h"
#include "services/Haptics.h"

namespace game {

class MessageCenter;

// The static store shared by every screen: the level and item-set catalogue,
// read once from the two enciphered catalogue files, and the player values,
// which live in the preference store and are read or written at every access
// so that all screens see the same values at once.
//
// The scene assembly binds the preference store, the wall clock and the coin
// counters' broadcaster; analytics and haptics are reached through their
// services' Instance. Tests call reset() and bind their own.
class ApplicationModel {
public:
    using OnLivesChanged = std::function<void(int to)>;

    static void bind(engine::PreferenceStore& preferences, const engine::Clock& clock);
    // The same with the broadcaster that tells the coin counters each stored
    // count; a run bound without one (the solver, the board alone) has no
    // counter to tell.
    static void bind(engine::PreferenceStore& preferences, const engine::Clock& clock,
                     MessageCenter& coinCounters);
    // Unbinds, forgets the catalogue (the next use loads it again) and drops
    // every lives listener.
    static void reset();
    // The bound store (holding the writes of a running player action), or
    // nothing before bind().
    static engine::PreferenceStore* preferences();
    // The bound clock; the device's clock before bind().
    static const engine::Clock& clock();

    // ---- Catalogue -------------------------------------------------------

    static inline const std::string hintDesp = "Collects a pair";
    static inline const std::string undoDesp = "Undo the last cube";

    // Both lists in resource order; loaded at the first use.
    static const std::vector<Level>& levels();
    static std::vector<ItemSet>& ItemSets();
    // The catalogue key: the ASCII codes of the 50-character "catalogue.key" setting.
    static const std::vector<std::uint8_t>& EncryptionKey();

    // The catalogue cipher: every byte XOR the key byte at (index mod key
    // length). It is its own inverse. No input gives no output.
    static std::vector<std::uint8_t> ____(const std::vector<std::uint8_t>& bytes);
    // Deciphers and reads the result as UTF-8 text; empty when there is nothing.
    static std::string _____(const std::vector<std::uint8_t>& bytes);

    // Loads, deciphers and parses "data/level_config" into levels, then
    // "data/Item_sets" into ItemSets.
    static void loadOrInit();
    // Puts a catalogue in place of the shipped one (tests and tools).
    static void setCatalogue(std::vector<Level> levels, std::vector<ItemSet> itemSets);

    // The first entry with that level number; nothing when there is none.
    static const Level* getLevel(int level);
    // The lookup of the level build: past the end of the catalogue, levels
    // replay the entries from the 21st onward.
    static const Level* getLevelById(int level);
    // The pictures of the first set with that id; nothing (and an error) when
    // no set has it. The list is the set's own.
    static const std::vector<std::string>* getCubeTypes(const std::string& setId);
    // The pictures of the first set whose id is not excluded, and its id.
    static const std::vector<std::string>* getCubeTypesExcept(
        const std::vector<std::string>& excluded, std::string& setId);
    static std::string GetPropDespByName(std::string_view name);

    // ---- Player values ---------------------------------------------------

    static constexpr int PiggyBankCapacity = static_cast<int>(game::PiggyBankCapacity);

    // A value of the table, read within its limits: a stored value outside
    // them reads as the nearest limit (with one warning a run), never cut.
    static std::int64_t get(PlayerValue value);
    // Writes the value brought within its limits; false when it was not stored.
    static bool set(PlayerValue value, std::int64_t to);

    // Runs one player action (a spend and what it buys, a chest and its
    // reward) so that all its writes land in one commit. False when they
    // could not be stored: nothing of the action is kept, the player is told
    // with a short alert, and the caller must not go on as if it happened.
    static bool atomically(const std::function<void()>& action);
    // Runs work once the running action is stored (at once outside one):
    // what shows a value changes only after the value is kept.
    static void afterCommit(std::function<void()> work);

    static int CurrLevel();
    // Never below 1.
    static void setCurrLevel(int value);
    static int currStars();
    static void setCurrStars(int value);
    static int CoinCnt();
    // Broadcasts the new count to the coin counters once it is stored.
    static void setCoinCnt(int value);
    static int CurrLifes();
    // Never below 0; none left logs "game_no_lives"; listeners hear the value
    // given, once it is stored.
    static void setCurrLifes(int value);
    static int hintCount();
    static void setHintCount(int value);
    static int undoCount();
    static void setUndoCount(int value);
    static bool music();
    static void setMusic(bool on);
    static bool sound();
    static void setSound(bool on);
    static bool vibrate();
    static void setVibrate(bool on);
    // Relaxed mode: levels without a clock. Also the analytics user property.
    static bool relaxed();
    static void setRelaxed(bool on);
    // The language chosen in the settings; empty: the system's.
    static std::string language();
    static void setLanguage(const std::string& code);
    static bool Tutor1Finished();
    static void setTutor1Finished(bool finished);
    static bool Tutor2Finished();
    static void setTutor2Finished(bool finished);
    static int currPiggyNum();
    // Kept within 0 ... PiggyBankCapacity.
    static void setCurrPiggyNum(int value);

    static bool isHintUnlocked();
    static bool isUndoUnlocked();

    // Raised by every write of CurrLifes with the value written.
    static inline Event<int> onLivesChanged;

    // The current level was won: move on and tell analytics the new maximum.
    static void Record();
    // The clock ran out on the current level.
    static void RecordFail();
    // A haptic tap of that kind, only while vibration is on.
    static void MakeVibrate(HapticKind kind);
    // Whether the stored end of unlimited lives lies in the future.
    static bool isInUnlimitLifes();
    // Whole seconds left of unlimited lives, 0 once they ended.
    static std::int64_t GetUnlimitTimeLeftSeconds();

private:
    static void ensureCatalogue();
    static engine::TransactionStore* values();
    static int count(PlayerValue value);
    // Milliseconds from now to the stored end of unlimited lives.
    static std::int64_t unlimitedMillisecondsLeft();
};

}  // namespace game
