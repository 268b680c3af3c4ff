#pragma once
// A cooldown on game time (the scaled clock): in cooldown for
// cooldownDuration seconds after StartCooldown. A counter never started
// counts from game time 0, so it is in cooldown during the first
// cooldownDuration seconds of the game.
class CooldownCounter {
public:
    explicit CooldownCounter(float cooldownDuration) : cooldownDuration(cooldownDuration) {}

    float cooldownDuration;  // game seconds

    void StartCooldown();
    bool IsInCooldown() const;

private:
    double _lastCooldownStartTime = 0.0;  // game seconds
};
