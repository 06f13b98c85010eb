// The root's yes/no question at either end of the scores far from the end: does the
// winner take every disc? Answered by a depth-first proof-number search: each node keeps
// how many leaves would still have to be settled to reach its mover's goal (proof) and to
// deny it (denial), and the search always goes down where the smaller number lies, so
// it leaves a line as soon as another looks cheaper instead of finishing the first it
// tried (FForum #39 91,305 -> 13,711 nodes; #59's wipeout at the root 6.0 M -> 3,292).
// Near the end the solver settles each leaf exactly with its null window at the extreme
// score, and a stable disc of the side to be wiped out settles a survival at once. The
// answer is proved or not given: past its node budget the search gives up, and the
// caller asks the solver's null window instead. Part of the solver's one unit.
#pragma once

#include <stdint.h>

#include "fast/proof_table.h"
#include "fast/solve_bands.h"
#include "fast/solve_stability.h"
#include "fast/split_point.h"

namespace DOVREL_COPY {

// From here on the root asks the proof search; up to here the solver settles its leaves
// (#39 with leaves at 20, 16, 12 and 8 empties: 1.6 M, 64 K, 14 K and 48 K nodes).
const int PROOF_MIN_EMPTIES = 20;
const int PROOF_LEAF_MAX_EMPTIES = 12;
// The nodes (its leaves' included) after which the search gives up its question.
const long long PROOF_NODE_BUDGET = 1 << 22;
const uint32_t PROOF_INFINITY = 1u << 30;

static inline ProofEntry* proofBucket(ProofTable* table, Bits own, Bits opp) {
    uint64_t h = own * 0x9E3779B97F4A7C15ULL ^ opp * 0xC2B2AE3D27D4EB4FULL;
    return &table->entries[(h ^ (h >> 29)) >> (64 - PROOF_TABLE_BITS)];
}

static inline ProofEntry* findProofEntry(ProofTable* table, Bits own, Bits opp) {
    ProofEntry* bucket = proofBucket(table, own, opp);
    for (int i = 0; i < PROOF_BUCKET; i++)
        if (bucket[i].stamp == table->stamp && bucket[i].own == own && bucket[i].opp == opp)
            return &bucket[i];
    return 0;
}

// A node not searched yet: one leaf may reach the mover's goal, and each of its moves
// must be denied to deny it.
static inline ProofNumbers proofNumbersOf(ProofTable* table, Bits own, Bits opp, Bits moves) {
    const ProofEntry* entry = findProofEntry(table, own, opp);
    if (entry) return entry->numbers;
    uint32_t count = (uint32_t)bitCount(moves);
    return {1, count ? count : 1};
}

static inline uint32_t cappedSum(uint64_t a, uint64_t b, uint64_t cap) {
    return (uint32_t)(a + b < cap ? a + b : cap);
}

static inline ProofEntry* slotForProof(ProofTable* table, Bits own, Bits opp) {
    ProofEntry* bucket = proofBucket(table, own, opp);
    ProofEntry* slot = bucket;
    for (int i = 0; i < PROOF_BUCKET; i++) {
        if (bucket[i].stamp != table->stamp) return &bucket[i];
        if (bucket[i].work < slot->work) slot = &bucket[i];
    }
    return slot;
}

static inline void storeProofNumbers(ProofTable* table, Bits own, Bits opp, ProofNumbers numbers,
                                     long long work) {
    ProofEntry* entry = findProofEntry(table, own, opp);
    if (entry) {
        work += entry->work;
    } else {
        entry = slotForProof(table, own, opp);
        entry->own = own, entry->opp = opp, entry->stamp = table->stamp;
    }
    entry->numbers = numbers;
    entry->work = cappedSum((uint64_t)work, 0, UINT32_MAX);
}

static inline ProofNumbers settledProof(int goalReached) {
    return goalReached ? ProofNumbers{0, PROOF_INFINITY} : ProofNumbers{PROOF_INFINITY, 0};
}

static inline int reachesGoal(int score, int moverWins) {
    return moverWins ? score >= SOLVE_WINDOW : score > -SOLVE_WINDOW;
}

// A node settled without its moves: 1 when it is, its numbers in *numbers.
static int settlesProofLeaf(SearchThread* thread, Bits own, Bits opp, Bits moves, int moverWins,
                            int empties, ProofNumbers* numbers) {
    if (!moves && !legalMoves(opp, own)) {
        *numbers = settledProof(reachesGoal(finalScore(own, opp), moverWins));
        return 1;
    }
    if (stableDiscsOf(moverWins ? opp : own, moverWins ? own : opp)) {
        *numbers = settledProof(!moverWins);
        return 1;
    }
    if (empties > PROOF_LEAF_MAX_EMPTIES) return 0;
    int alpha = moverWins ? SOLVE_WINDOW - 1 : -SOLVE_WINDOW;
    *numbers = settledProof(reachesGoal(solveNullWindowWithMoves(thread, own, opp, moves, alpha, empties),
                                        moverWins));
    return 1;
}

// The children of a node with their numbers, kept here as they were last seen: read
// again from the table at each round, one pushed out by its siblings' searches would
// look new and be chosen again and again.
struct ProofChild {
    Bits own, opp, moves;
    ProofNumbers numbers;
};

static int proofChildren(ProofTable* table, Bits own, Bits opp, Bits moves, ProofChild* children) {
    int n = 0;
    if (!moves) { // a pass: the same board, the opponent to move
        Bits theirs = legalMoves(opp, own);
        children[n++] = {opp, own, theirs, proofNumbersOf(table, opp, own, theirs)};
    }
    for (; moves; moves &= moves - 1) {
        int bit = lowestBit(moves);
        Bits flips = flipsOf(own, opp, bit);
        Bits childOwn = opp & ~flips, childOpp = afterMoveOwn(own, flips, bit);
        Bits replies = legalMoves(childOwn, childOpp);
        children[n++] = {childOwn, childOpp, replies, proofNumbersOf(table, childOwn, childOpp, replies)};
    }
    return n;
}

// The node's goal is reached by any child's denied, denied by all of theirs reached;
// *chosen the child of the smallest denial, *second the next smallest.
static ProofNumbers fromChildren(const ProofChild* children, int n, int* chosen, uint32_t* second) {
    ProofNumbers node = {PROOF_INFINITY, 0};
    *chosen = 0;
    *second = PROOF_INFINITY;
    for (int i = 0; i < n; i++) {
        const ProofNumbers& child = children[i].numbers;
        node.denial = cappedSum(node.denial, child.proof, PROOF_INFINITY);
        if (child.denial < node.proof) {
            *second = node.proof;
            node.proof = child.denial;
            *chosen = i;
        } else if (child.denial < *second) {
            *second = child.denial;
        }
    }
    return node;
}

static inline int proofSearchEnds(const SearchThread* thread) {
    return thread->nodes > thread->proof->nodeLimit || threadStopped(thread);
}

// Searches the node until one of its numbers reaches its limit (or the question ends),
// and stores its numbers.
static void searchProof(SearchThread* thread, Bits own, Bits opp, int moverWins, int empties,
                        uint32_t proofLimit, uint32_t denialLimit) {
    long long start = thread->nodes;
    thread->nodes++;
    Bits moves = legalMoves(own, opp);
    ProofNumbers numbers;
    if (settlesProofLeaf(thread, own, opp, moves, moverWins, empties, &numbers)) {
        storeProofNumbers(thread->proof, own, opp, numbers, thread->nodes - start);
        return;
    }
    ProofChild children[MAX_MOVES];
    int n = proofChildren(thread->proof, own, opp, moves, children);
    int childEmpties = moves ? empties - 1 : empties;
    for (;;) {
        int chosen;
        uint32_t second;
        numbers = fromChildren(children, n, &chosen, &second);
        if (numbers.proof >= proofLimit || numbers.denial >= denialLimit || proofSearchEnds(thread)) break;
        ProofChild& child = children[chosen];
        // The child's denial reaches this node's goal: it is searched until its denial
        // passes the next child's (a quarter beyond, so that two close children do not
        // take turns at every leaf) or this node's limit.
        uint32_t childDenial = cappedSum(second, second / 4 + 1, proofLimit);
        uint32_t childProof = cappedSum(denialLimit - numbers.denial, child.numbers.proof, PROOF_INFINITY);
        searchProof(thread, child.own, child.opp, !moverWins, childEmpties, childProof, childDenial);
        child.numbers = proofNumbersOf(thread->proof, child.own, child.opp, child.moves);
    }
    storeProofNumbers(thread->proof, own, opp, numbers, thread->nodes - start);
}

// What the proof search answers: the mover's goal reached, denied, or not known within
// the budget (or the search stopped, or another root holds the table).
enum ProofAnswer { GOAL_DENIED = 0, GOAL_REACHED = 1, GOAL_UNKNOWN = -1 };

// Whether the mover takes every disc (moverWins 1) or keeps one (moverWins 0).
static ProofAnswer proveExtremeGoal(SearchThread* thread, Bits own, Bits opp, int moverWins, int empties) {
    ProofTable* table = thread->proof;
    if (empties < PROOF_MIN_EMPTIES || table->busy.exchange(1, std::memory_order_acquire))
        return GOAL_UNKNOWN;
    table->stamp++;
    table->nodeLimit = thread->nodes + PROOF_NODE_BUDGET;
    searchProof(thread, own, opp, moverWins, empties, PROOF_INFINITY, PROOF_INFINITY);
    ProofAnswer answer = GOAL_UNKNOWN;
    const ProofEntry* root = findProofEntry(table, own, opp);
    if (root && !threadStopped(thread)) {
        if (root->numbers.proof == 0) answer = GOAL_REACHED;
        if (root->numbers.denial == 0) answer = GOAL_DENIED;
    }
    table->busy.store(0, std::memory_order_release);
    return answer;
}

} // namespace DOVREL_COPY
