#pragma once

// The balance a reward's count-up shows: below the stored balance by the coins not counted
// yet, rising a step at a time to it. It only shows: the reward is stored whole before the
// count starts, so a count cut short by a close, a key or a kill loses nothing.
class CoinCountUp {
public:
    explicit CoinCountUp(int step) : step_(step) {}

    // Coins just stored, counted on top of any still being counted.
    void Add(int coins);
    // One step nearer the balance; false once nothing is left to count.
    bool Step();
    // Shows the balance as it is.
    void Finish() { uncounted_ = 0; }
    int Shown(int balance) const { return balance - uncounted_; }

private:
    int step_;
    int uncounted_ = 0;
};
