#include "solver/KeyTable.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

constexpr size_t kHuge = size_t{2} << 20;
// The largest table kept on the heap; past it the table is reserved in full and grows in place.
constexpr size_t kHeapMost = size_t{8} << 20;

size_t FloorPow2(size_t n) {
    size_t p = 1;
    while (p * 2 <= n) {
        p *= 2;
    }
    return p;
}

} // namespace

TableMemory::TableMemory(size_t bytes, size_t most) : m_most(std::max(bytes, most)) {
    Use(bytes);
}

TableMemory::~TableMemory() {
    Free();
}

void TableMemory::Free() {
#if defined(__linux__)
    if (m_mapped) {
        munmap(m_mapped, m_mappedLength);
        m_mapped = nullptr;
        m_data = nullptr;
        return;
    }
#endif
    std::free(m_data);
    m_data = nullptr;
}

void TableMemory::Use(size_t bytes) {
    bytes = std::min(bytes, m_most);
    if (m_data && bytes <= m_bytes) {
        return;
    }
    if (m_mapped) {
        m_bytes = bytes; // reserved in full: it grows where it is
        return;
    }
    void* grown = nullptr;
    void* mapped = nullptr;
    size_t mappedLength = 0;
#if defined(__linux__)
    // Past the heap's sizes, the whole of the most it may grow to is reserved at once; the memory
    // comes from the system as the table first touches it.
    if (bytes > std::min(kHeapMost, m_most / 2)) {
        mappedLength = m_most + kHuge;
        mapped = mmap(nullptr, mappedLength, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                      -1, 0);
        if (mapped == MAP_FAILED) {
            mapped = nullptr;
        } else {
            const auto at = reinterpret_cast<uintptr_t>(mapped);
            grown = reinterpret_cast<void*>((at + kHuge - 1) / kHuge * kHuge);
            madvise(grown, m_most, MADV_HUGEPAGE);
        }
    }
#endif
    // Smaller sizes come from the heap, where the memory of earlier searches is used again; the
    // old block and the new one together stay within three quarters of the most.
    if (!grown) {
#if defined(__linux__)
        if (bytes >= kHuge) {
            grown = std::aligned_alloc(kHuge, (bytes + kHuge - 1) / kHuge * kHuge);
            if (grown) {
                madvise(grown, bytes, MADV_HUGEPAGE);
            }
        }
#endif
        if (!grown) {
            grown = std::malloc(bytes);
        }
        if (!grown) {
            throw std::bad_alloc();
        }
        std::memset(static_cast<char*>(grown) + m_bytes, 0, bytes - m_bytes);
    }
    if (m_data) {
        std::memcpy(grown, m_data, m_bytes);
    }
    Free();
    m_data = grown;
    m_mapped = mapped;
    m_mappedLength = mappedLength;
    m_bytes = bytes;
}

KeyTable::KeyTable(size_t maxBytes)
    : m_maxSlots(std::max<size_t>(FloorPow2(maxBytes / sizeof(SolverKey)), 1024)),
      m_count(std::min<size_t>(m_maxSlots, size_t{1} << 14)),
      m_memory(m_count * sizeof(SolverKey), m_maxSlots * sizeof(SolverKey)), m_slots(m_memory.As<SolverKey>()) {}

void KeyTable::Double() {
    const size_t old = m_count;
    m_memory.Use(old * 2 * sizeof(SolverKey));
    m_slots = m_memory.As<SolverKey>();
    m_count = old * 2;
    size_t first = 0;
    while (first < old && !Empty(m_slots[first])) {
        ++first;
    }
    m_used = 0;
    for (size_t k = 0; k < old; ++k) {
        const size_t i = (first + k) & (old - 1);
        const SolverKey key = m_slots[i];
        if (!Empty(key)) {
            m_slots[i] = SolverKey{};
            Place(key, false);
        }
    }
}
