// The proof-number search's table (extreme_proof.h): buckets of four, a new entry in
// place of the one whose searches took the fewest nodes, and a stamp for each question
// so that none needs the table cleared. The search context owns one; the threads'
// questions take turns at it (busy).
#pragma once

#include <atomic>
#include <stdint.h>

#include "fast/bitboard.h"

struct ProofNumbers {
    uint32_t proof, denial; // for the mover's goal: take every disc, or keep one
};

struct ProofEntry {
    Bits own, opp;
    ProofNumbers numbers;
    uint32_t stamp, work; // work: the nodes its searches took
};

const int PROOF_TABLE_BITS = 17;
const int PROOF_BUCKET = 4;

struct ProofTable {
    ProofEntry entries[(1 << PROOF_TABLE_BITS) + PROOF_BUCKET];
    uint32_t stamp;
    long long nodeLimit;
    std::atomic<int> busy; // a question runs (from one root at a time)
};
