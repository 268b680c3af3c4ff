/*
 * Feeds the generator state, the money, the board's rotation and the coin stacks into one running
 * hash, then folds it to 32 bits. The order of the additions is part of the result, so changing it
 * makes earlier recordings diverge.
 */
#include "apps/session/GameStateHash.h"

#include <bit>

#include "board/BoardManager.h"
#include "board/Coin.h"
#include "board/EntryPoint.h"
#include "core/CoinCountManager.h"
#include "core/GameDirector.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Transform.h"
#include "scenes/GameSceneParts.h"

namespace {

// FNV-1a over 32-bit words, 64 bits wide.
class Fnv {
public:
    // Takes the low byte first by shifting, so the result does not depend on the machine's byte
    // order.
    void Add(std::uint32_t word) {
        for (int shift = 0; shift < 32; shift += 8) {
            _hash ^= (word >> shift) & 0xffu;
            _hash *= 0x100000001b3ull;
        }
    }
    // Hashes the exact bits, so even 0.0 and -0.0 count as different.
    void Add(float value) { Add(std::bit_cast<std::uint32_t>(value)); }
    std::uint32_t Folded() const { return static_cast<std::uint32_t>(_hash ^ (_hash >> 32)); }

private:
    std::uint64_t _hash = 0xcbf29ce484222325ull;
};

}  // namespace

std::uint32_t GameStateHash(Engine& engine) {
    Fnv hash;
    for (std::uint32_t word : engine.random().state().words) hash.Add(word);
    const GameDirector* director = GameDirector::instance();
    if (director == nullptr) return hash.Folded();
    if (director->coinCountManager != nullptr) hash.Add(static_cast<std::uint32_t>(director->coinCountManager->coinCount()));
    if (const BoardManager* board = GameSceneParts::Of(*director).boardManager) {
        const math::Quat rotation = board->transform().rotation();
        for (int i = 0; i < 4; ++i) hash.Add(rotation[i]);
        for (const EntryPoint* slot : board->entryPoints) {
            // The size marks where each stack ends: stacks {1} {2,3} add 1 1 2 2 3, while {1,2}
            // {3} add 2 1 2 1 3.
            hash.Add(static_cast<std::uint32_t>(slot->coins().size()));
            for (const Coin* coin : slot->coins()) hash.Add(static_cast<std::uint32_t>(coin->CoinLevel()));
        }
    }
    return hash.Folded();
}
