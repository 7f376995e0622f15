#pragma once

namespace game {

// The stored player values the board reads and writes: the level to play,
// the two first-play tutorial flags, the record of a won level and the hint
// boosters left.
class PlayerProgress {
public:
    virtual ~PlayerProgress() = default;
    virtual int currLevel() const = 0;
    virtual bool tutor1Finished() const = 0;
    virtual bool tutor2Finished() const = 0;
    virtual void setTutor1Finished(bool finished) = 0;
    virtual void setTutor2Finished(bool finished) = 0;
    // The current level was won with these stars: move on to the next one,
    // with everything the win grants in one write. False when it could not be
    // stored.
    virtual bool recordWin(int stars) = 0;
    virtual int hintCount() const = 0;
    // One hint used: its count goes down and, at its first use, the button's
    // glow ends, both in one write. False when it could not be stored.
    virtual bool spendHint() = 0;
    // Levels are played without a clock.
    virtual bool relaxed() const = 0;
};

// The values in the preference store, through ApplicationModel.
class StoredProgress : public PlayerProgress {
public:
    int currLevel() const override;
    bool tutor1Finished() const override;
    bool tutor2Finished() const override;
    void setTutor1Finished(bool finished) override;
    void setTutor2Finished(bool finished) override;
    bool recordWin(int stars) override;
    int hintCount() const override;
    bool spendHint() override;
    bool relaxed() const override;
};

// Player values kept in memory, for tests and tools.
class MemoryProgress : public PlayerProgress {
public:
    int currLevel() const override { return level; }
    bool tutor1Finished() const override { return tutor1; }
    bool tutor2Finished() const override { return tutor2; }
    void setTutor1Finished(bool finished) override { tutor1 = finished; }
    void setTutor2Finished(bool finished) override { tutor2 = finished; }
    bool recordWin(int stars) override {
        ++level;
        wonStars += stars;
        return true;
    }
    int hintCount() const override { return hints; }
    bool spendHint() override {
        --hints;
        return true;
    }
    bool relaxed() const override { return relaxedMode; }

    int level = 1;
    // Every star the wins gave.
    int wonStars = 0;
    bool tutor1 = false;
    bool tutor2 = false;
    int hints = 5;
    bool relaxedMode = false;
};

}  // namespace game
