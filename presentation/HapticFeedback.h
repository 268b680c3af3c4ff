#pragma once
// The game's vibrations: seven kinds, each one standard feedback type of the
// engine's haptics, and one switch that silences them all. The switch is
// stored as "HapticOff" (0 or absent: on). The flag the feedback operations
// obey is read from the store once, at the first use of the class, and
// afterwards changed only by SetIsOn; isOn() reads the store every time.
class HapticFeedback {
public:
    static void ImpactLight();
    static void ImpactMedium();
    static void ImpactHeavy();
    static void Success();
    static void Failure();
    static void Warning();
    static void Selection();

    static bool isOn();
    // Stores and saves the switch at once, then obeys it.
    static void SetIsOn(bool value);

private:
    static bool HapticOn();

    static inline bool _loaded = false;
    static inline bool _hapticOn = true;
};
