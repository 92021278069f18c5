#include "solver/KeyTable.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

constexpr size_t kHuge = size_t{2} << 20;

size_t FloorPow2(size_t n) {
    size_t p = 1;
    while (p * 2 <= n) {
        p *= 2;
    }
    return p;
}

} // namespace

TableMemory::TableMemory(size_t bytes, size_t most) : m_most(std::max(bytes, most)) {
#if defined(__linux__)
    const size_t length = m_most + kHuge;
    void* base =
        mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (base != MAP_FAILED) {
        m_mapped = base;
        m_mappedLength = length;
        const auto at = reinterpret_cast<uintptr_t>(base);
        m_data = reinterpret_cast<void*>((at + kHuge - 1) / kHuge * kHuge);
        // Huge pages from the second one on, asked for before anything is touched there: a
        // small table keeps small pages, a large one has nearly all of it on huge pages.
        if (m_most > kHuge) {
            madvise(static_cast<char*>(m_data) + kHuge, m_most - kHuge, MADV_HUGEPAGE);
        }
    }
#endif
    if (!m_data) {
        m_data = std::calloc(m_most, 1);
    }
    if (!m_data) {
        throw std::bad_alloc();
    }
    Use(bytes);
}

TableMemory::~TableMemory() {
#if defined(__linux__)
    if (m_mapped) {
        munmap(m_mapped, m_mappedLength);
        return;
    }
#endif
    std::free(m_data);
}

void TableMemory::Use(size_t bytes) {
    m_bytes = std::max(m_bytes, std::min(bytes, m_most));
}

KeyTable::KeyTable(size_t maxBytes)
    : m_maxSlots(std::max<size_t>(FloorPow2(maxBytes / sizeof(SolverKey)), 1024)),
      m_memory(std::min<size_t>(m_maxSlots, size_t{1} << 14) * sizeof(SolverKey), m_maxSlots * sizeof(SolverKey)),
      m_slots(m_memory.As<SolverKey>()), m_count(std::min<size_t>(m_maxSlots, size_t{1} << 14)) {}

void KeyTable::Double() {
    const size_t old = m_count;
    m_memory.Use(old * 2 * sizeof(SolverKey));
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
