/*
 * Produces distinct positions for training by playing whole games from the start, again and again,
 * until each wanted number of empties has its share. One generator feeds every random choice, so
 * adding, dropping or reordering a draw changes the games that follow for a given seed. The
 * position hash serves both the duplicate check and the held-out choice.
 */
#include "train/random_games.h"

#include <stddef.h>

#include <unordered_set>

#include "fast/fast_eval.h"

const int RANDOM_OPENING_PLIES = 6; // the first plies are drawn at random
const int RANDOM_MOVE_PERCENT = 15; // later, this share of the moves too

static int pickMove(SplitMix* random, Bits own, Bits opp, Bits moves, int ply) {
    int count = bitCount(moves);
    if (ply < RANDOM_OPENING_PLIES || random->below(100) < RANDOM_MOVE_PERCENT) {
        // Drops that many moves from the low end and takes the next; moves must not be empty, as
        // below(0) would divide by zero.
        int skip = random->below(count);
        for (int i = 0; i < skip; i++) moves &= moves - 1;
        return lowestBit(moves);
    }
    int best = 0, bestScore = 0;
    for (int i = 0; moves; moves &= moves - 1, i++) {
        int bit = lowestBit(moves);
        Bits flips = flipsOf(own, opp, bit);
        int score = fastEvaluate(own | flips | bitAt(bit), opp & ~flips);
        // The first move is taken whatever its score; on a tie the lower square stays.
        if (i == 0 || score > bestScore) best = bit, bestScore = score;
    }
    return best;
}

struct PositionHash {
    size_t operator()(const TrainPosition& p) const {
        // isHeldOut uses this too, so other constants would move positions between the training
        // and held-out sets.
        return (size_t)(p.own * 0x9E3779B97F4A7C15ULL ^ p.opp * 0xC2B2AE3D27D4EB4FULL);
    }
};
struct PositionEqual {
    bool operator()(const TrainPosition& a, const TrainPosition& b) const {
        return a.own == b.own && a.opp == b.opp;
    }
};

void collectGamePositions(uint64_t seed, int minEmpties, int maxEmpties, int perEmpties,
                          std::vector<std::vector<TrainPosition>>* positions) {
    SplitMix random = {seed};
    positions->assign(65, std::vector<TrainPosition>());
    std::unordered_set<TrainPosition, PositionHash, PositionEqual> seen;
    int levelsLeft = maxEmpties - minEmpties + 1;
    while (levelsLeft > 0) {
        Bits own = 0x0000000810000000ULL, opp = 0x0000001008000000ULL; // black to move
        for (int ply = 0;; ply++) {
            Bits moves = legalMoves(own, opp);
            if (!moves) {
                if (!legalMoves(opp, own)) break;
                Bits t = own;
                own = opp, opp = t;
                continue;
            }
            int empties = 64 - bitCount(own | opp);
            std::vector<TrainPosition>& level = (*positions)[empties];
            // seen is asked last, so positions of full or unwanted levels never enter it.
            if (empties >= minEmpties && empties <= maxEmpties && (int)level.size() < perEmpties &&
                seen.insert({own, opp}).second) {
                level.push_back({own, opp});
                if ((int)level.size() == perEmpties) levelsLeft--;
            }
            int bit = pickMove(&random, own, opp, moves, ply);
            Bits flips = flipsOf(own, opp, bit);
            // Worked out first because the next line overwrites opp.
            Bits next = opp & ~flips;
            opp = own | flips | bitAt(bit);
            own = next;
        }
    }
}

void writePositionLine(const TrainPosition& position, char* text) {
    // text needs POSITION_LINE_SIZE, 67 bytes: 64 squares, two more characters and the closing 0.
    for (int bit = 0; bit < 64; bit++)
        text[bit] = (position.own >> bit & 1) ? 'X' : (position.opp >> bit & 1) ? 'O' : '-';
    text[64] = ' ';
    text[65] = 'X';
    text[66] = 0;
}

int isHeldOut(const TrainPosition& position) {
    PositionHash hash;
    return (hash(position) >> 17) % 10 == 0;
}
