// How far the running search has come: written by its root as root moves are done,
// read by any thread (a display polls it). Each write is one atomic word, so a reader
// sees the root's state of one moment, and the threads' nodes as they last added them.
#pragma once

#include <atomic>

struct SearchProgressSnapshot {
    int depth;      // the root iteration's depth, or a solve's empty squares; 0 before the root
    int exact;      // 1 for an exact solve
    int movesDone;  // of the root iteration's moves
    int movesToDo;
    int bestSquare; // the best move so far (0 while none is done)
    int bestValue;  // its value: the root's value is at least this while moves are left
    long long nodes;
};

class SearchProgress {
  public:
    void clear() {
        root.store(0, std::memory_order_relaxed);
        nodes.store(0, std::memory_order_relaxed);
    }
    // A root iteration starts with its moves to do.
    void beginRoot(int depth, int exact, int moves) {
        root.store(pack({depth, exact, 0, moves, 0, 0, 0}), std::memory_order_relaxed);
    }
    // One more root move done, after which the best is bestSquare with bestValue.
    void rootMoveDone(int bestSquare, int bestValue) {
        unsigned long long was = root.load(std::memory_order_relaxed), now;
        do {
            SearchProgressSnapshot s = unpack(was);
            s.movesDone++;
            s.bestSquare = bestSquare;
            s.bestValue = bestValue;
            now = pack(s);
        } while (!root.compare_exchange_weak(was, now, std::memory_order_relaxed));
    }
    void addNodes(long long count) { nodes.fetch_add(count, std::memory_order_relaxed); }
    SearchProgressSnapshot snapshot() const {
        SearchProgressSnapshot s = unpack(root.load(std::memory_order_relaxed));
        s.nodes = nodes.load(std::memory_order_relaxed);
        return s;
    }

  private:
    // depth, exact, done, to do and square in a byte each, the value in 24 bits (a
    // midgame search scores a won game near a million).
    static unsigned long long pack(const SearchProgressSnapshot& s) {
        return (unsigned long long)(s.depth & 0xff) | (unsigned long long)(s.exact & 1) << 8 |
               (unsigned long long)(s.movesDone & 0xff) << 16 |
               (unsigned long long)(s.movesToDo & 0xff) << 24 |
               (unsigned long long)(s.bestSquare & 0xff) << 32 |
               (unsigned long long)((unsigned)s.bestValue & 0xffffff) << 40;
    }
    static SearchProgressSnapshot unpack(unsigned long long w) {
        SearchProgressSnapshot s;
        s.depth = (int)(w & 0xff);
        s.exact = (int)(w >> 8 & 1);
        s.movesDone = (int)(w >> 16 & 0xff);
        s.movesToDo = (int)(w >> 24 & 0xff);
        s.bestSquare = (int)(w >> 32 & 0xff);
        int value = (int)(w >> 40 & 0xffffff);
        s.bestValue = value & 0x800000 ? value - 0x1000000 : value;
        s.nodes = 0;
        return s;
    }
    std::atomic<unsigned long long> root{0};
    std::atomic<long long> nodes{0};
};
