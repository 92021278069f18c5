#pragma once

#include "solver/SolverPosition.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// Zeroed memory for a table that grows, up to a size fixed at the start. Up to a few megabytes it
// lives on the heap, where the memory of earlier searches is used again, and moves as it grows.
// Past that, where the system allows, the whole of the most is reserved at once: pages are given to
// the table as it first touches them, so it grows where it is and never holds an old and a new
// table at once. On Linux tables of 2 MB and more ask for huge pages: they are read at random
// places, and with small pages nearly every look-up would also miss the address translation cache.
class TableMemory {
public:
    TableMemory(size_t bytes, size_t most);
    ~TableMemory();
    TableMemory(const TableMemory&) = delete;
    TableMemory& operator=(const TableMemory&) = delete;

    // Takes the first `bytes` into use (at most the size fixed at the start); the part newly taken
    // is zero, the rest keeps what it holds. The memory may move: As() tells where it is now.
    void Use(size_t bytes);
    template <typename T> T* As() const {
        return static_cast<T*>(m_data);
    }
    // The bytes in use.
    size_t Bytes() const {
        return m_bytes;
    }

private:
    void Free();

    void* m_data = nullptr;
    size_t m_bytes = 0;
    size_t m_most;
    void* m_mapped = nullptr;
    size_t m_mappedLength = 0;
};

// The keys of every position met. Buckets of four keys share a cache line; a key whose bucket is
// full goes to the next bucket with room, a few at most. The table doubles as it fills while it may
// grow; once it may not, a key that finds no room takes a place in its own bucket, and the key it
// replaces is gone (a position met again after its key went is searched again).
class KeyTable {
public:
    // A table of at most `maxBytes` (a power of two of keys, 1,024 at least).
    explicit KeyTable(size_t maxBytes);

    // True when the key was not in the table.
    bool Insert(const SolverKey& key) {
        if (Empty(key)) {
            return true; // the empty slot's pattern; such a position is simply never remembered
        }
        if (m_used * 4 >= m_count * 3 && m_count < m_maxSlots) {
            Double();
        }
        return Place(key, m_count < m_maxSlots);
    }
    void Prefetch([[maybe_unused]] const SolverKey& key) const {
#if defined(__GNUC__)
        __builtin_prefetch(&m_slots[Home(key)]);
#endif
    }
    // Forgets every key, keeping the memory.
    void Clear() {
        std::memset(static_cast<void*>(m_slots), 0, m_count * sizeof(SolverKey));
        m_used = 0;
    }
    size_t Bytes() const {
        return m_memory.Bytes();
    }
    // What the table may grow to.
    size_t MaxBytes() const { return m_maxSlots * sizeof(SolverKey); }

private:
    static constexpr size_t kBucket = 4;
    static constexpr size_t kProbes = 4; // buckets a key may look in

    size_t Home(const SolverKey& key) const {
        return static_cast<size_t>(key.a) & (m_count - 1) & ~(kBucket - 1);
    }

    // With `mayGrow`, a key that finds no room doubles the table instead of replacing another.
    // Keys are never taken out one by one, so a search for a key ends at the first empty slot.
    bool Place(const SolverKey& key, bool mayGrow) {
        for (;;) {
            size_t bucket = Home(key);
            for (size_t probe = 0; probe < kProbes; ++probe) {
                for (size_t i = bucket; i < bucket + kBucket; ++i) {
                    SolverKey& slot = m_slots[i];
                    if (slot == key) {
                        return false;
                    }
                    if (Empty(slot)) {
                        slot = key;
                        ++m_used;
                        return true;
                    }
                }
                bucket = (bucket + kBucket) & (m_count - 1);
            }
            if (!mayGrow || m_count >= m_maxSlots) {
                m_slots[Home(key) + static_cast<size_t>(key.b & (kBucket - 1))] = key;
                return true;
            }
            Double();
        }
    }
    static bool Empty(const SolverKey& slot) { return slot.a == 0 && slot.b == 0; }

    // Doubles the table in place. A key's home in the doubled table is its old home or the one
    // half a table further on, so every key of the old half is taken out and placed again. Keys
    // run in clusters of full slots from their home, and a key is placed in the first free slot
    // from its home: taking the keys in order from the start of a cluster, the slots before each
    // key's new place are done with by the time it is placed, and stay full.
    void Double();

    size_t m_maxSlots;
    size_t m_count; // slots in use: a power of two, at most m_maxSlots
    TableMemory m_memory;
    SolverKey* m_slots;
    size_t m_used = 0;
};
