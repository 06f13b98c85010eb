/*
 * Fits one weight vector per stage of empties by ridge least squares and writes them all as a
 * packed C++ string. fitFromShards climbs from the fewest empties: it labels unsolved levels by a
 * shallow search over the weights below, sets the held-out samples apart, tries each ridge with
 * the stage below as prior and keeps the fit with the least held-out error. A guess is the bias
 * plus the weights that a position's features index; the search, the fit and the error measure
 * each compute it so, and must change together.
 */
#include "train/fit.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <thread>
#include <vector>

#include "fast/fast_solve.h"
#include "fast/pattern_codec.h"
#include "fast/pattern_eval.h"
#include "train/random_games.h"
#include "train/shards.h"

const int SEARCH_LABEL_DEPTH = PATTERN_STAGE_WIDTH; // its leaves lie in a stage fitted before
const double RIDGE_CHOICES[] = {5.0, 12.0, 30.0, 60.0};
const int CG_ITERATIONS = 120;

// The stage comes from this position's own empties, so a leaf is valued by the stage it lies in,
// not by that of the search's root.
static float guessOf(const StageWeights& weights, Bits own, Bits opp) {
    int32_t features[PATTERN_INSTANCES];
    patternFeatures(own, opp, features);
    const std::vector<float>& w = weights[patternStageOf(64 - bitCount(own | opp))];
    float sum = w[PATTERN_BIAS];
    for (int i = 0; i < PATTERN_INSTANCES; i++) sum += w[features[i]];
    return sum;
}

// A fixed-depth alpha-beta search over the fitted stages; finished games score exactly.
static float searchedValue(const StageWeights& weights, Bits own, Bits opp, int depth, float alpha,
                           float beta) {
    Bits moves = legalMoves(own, opp);
    // Tested before the depth, so a game that ends right at the horizon gets its real score and
    // not a guess.
    if (!moves) {
        if (!legalMoves(opp, own)) return (float)finalScore(own, opp);
        // A pass fills no square and so costs no depth: a leaf at depth 0 has exactly
        // SEARCH_LABEL_DEPTH fewer empties than the labelled position.
        return -searchedValue(weights, opp, own, depth, -beta, -alpha);
    }
    if (depth == 0) return guessOf(weights, own, opp);
    float best = -1000;
    for (; moves; moves &= moves - 1) {
        int bit = lowestBit(moves);
        Bits flips = flipsOf(own, opp, bit);
        // The flipped discs leave opp and join own with the new one; then the sides swap, so the
        // window and the value change sign.
        float value = -searchedValue(weights, opp & ~flips, own | flips | bitAt(bit), depth - 1,
                                     -beta, -alpha);
        if (value > best) best = value;
        if (best > alpha) alpha = best;
        // After a cutoff best is only a lower bound; the root's wide window keeps such a bound
        // from becoming a label.
        if (alpha >= beta) break;
    }
    return best;
}

static void labelBySearch(const StageWeights& weights, std::vector<Sample>* samples, int threads) {
    std::vector<std::thread> workers;
    // Worker t takes samples t, t + threads and so on (with 6 threads, worker 1 has 1, 7, 13), so
    // no two write the same sample and no lock is needed. t is captured by value because the loop
    // goes on changing it.
    for (int t = 0; t < threads; t++)
        workers.emplace_back([&, t]() {
            for (size_t i = t; i < samples->size(); i += threads) {
                Sample& s = (*samples)[i];
                s.label = searchedValue(weights, s.position.own, s.position.opp, SEARCH_LABEL_DEPTH,
                                        -1000, 1000);
            }
        });
    for (std::thread& w : workers) w.join();
}

// Row i starts at i * PATTERN_INSTANCES. The bias is not in the row; whoever sums a row adds it.
std::vector<int32_t> featureRows(const std::vector<Sample>& samples) {
    std::vector<int32_t> rows(samples.size() * PATTERN_INSTANCES);
    for (size_t i = 0; i < samples.size(); i++)
        patternFeatures(samples[i].position.own, samples[i].position.opp,
                        &rows[i * PATTERN_INSTANCES]);
    return rows;
}

// The features a sample's row holds: the pattern instances' and any added after them.
static int rowWidth(const std::vector<int32_t>& rows, size_t count) {
    // Without samples there is nothing to divide by, so the plain width stands in.
    return count ? (int)(rows.size() / count) : PATTERN_INSTANCES;
}

// (A'A + ridge I) x, with the bias a column of ones.
static void normalTimes(const std::vector<int32_t>& rows, size_t count, double ridge,
                        const std::vector<double>& x, std::vector<double>* out) {
    // A'A is never built: each row's sum is one entry of A x, added back to the bias and to the
    // row's features. With a bias of 0.5 and features of 1 and -0.25 the sum is 1.25, and all
    // three slots gain it. A feature twice in a row is read twice and added twice, as an entry of
    // 2 in A would be.
    int width = rowWidth(rows, count);
    for (size_t f = 0; f < x.size(); f++) (*out)[f] = ridge * x[f];
    for (size_t i = 0; i < count; i++) {
        const int32_t* row = &rows[i * width];
        double sum = x[PATTERN_BIAS];
        for (int k = 0; k < width; k++) sum += x[row[k]];
        (*out)[PATTERN_BIAS] += sum;
        for (int k = 0; k < width; k++) (*out)[row[k]] += sum;
    }
}

// Least squares with a ridge term by conjugate gradients; the ridge pulls the weights
// towards the prior, not towards zero, so that a pattern seen seldom keeps about the
// prior's value.
std::vector<float> fitRidge(const std::vector<int32_t>& rows,
                                   const std::vector<Sample>& samples, double ridge,
                                   const std::vector<float>& prior) {
    // x is the correction to the prior and starts at zero, so the first residual is A' times what
    // the prior misses: a label of 6 guessed as 4 adds 2 to the bias and to each feature of its
    // row.
    size_t n = prior.size();
    int width = rowWidth(rows, samples.size());
    std::vector<double> x(n, 0), r(n, 0), p, q(n);
    for (size_t i = 0; i < samples.size(); i++) {
        const int32_t* row = &rows[i * width];
        double residual = samples[i].label - prior[PATTERN_BIAS];
        for (int k = 0; k < width; k++) residual -= prior[row[k]];
        r[PATTERN_BIAS] += residual;
        for (int k = 0; k < width; k++) r[row[k]] += residual;
    }
    p = r;
    double rr = 0;
    for (double v : r) rr += v * v;
    // The test on rr also keeps the divisions below from 0 / 0 when the prior already fits or
    // there are no samples; the prior then comes back unchanged.
    for (int it = 0; it < CG_ITERATIONS && rr > 1e-9; it++) {
        normalTimes(rows, samples.size(), ridge, p, &q);
        double pq = 0;
        for (size_t f = 0; f < n; f++) pq += p[f] * q[f];
        double step = rr / pq, next = 0;
        for (size_t f = 0; f < n; f++) {
            x[f] += step * p[f];
            r[f] -= step * q[f];
            next += r[f] * r[f];
        }
        // Needs the old rr, so rr is replaced only after this loop.
        for (size_t f = 0; f < n; f++) p[f] = r[f] + next / rr * p[f];
        rr = next;
    }
    std::vector<float> weights(n);
    // A feature that no row holds has a zero residual throughout, so it keeps the prior's weight
    // exactly.
    for (size_t f = 0; f < n; f++) weights[f] = (float)(prior[f] + x[f]);
    return weights;
}

double meanAbsoluteError(const std::vector<float>& w, const std::vector<int32_t>& rows,
                         const std::vector<Sample>& samples, int exactOnly) {
    double total = 0;
    size_t count = 0;
    // The width comes from all samples, even when only the exact ones are counted.
    int width = rowWidth(rows, samples.size());
    for (size_t i = 0; i < samples.size(); i++) {
        if (exactOnly && !samples[i].exact) continue;
        const int32_t* row = &rows[i * width];
        double guess = w[PATTERN_BIAS];
        for (int k = 0; k < width; k++) guess += w[row[k]];
        total += fabs(guess - samples[i].label);
        count++;
    }
    // No counted sample gives 0, which also stands for a perfect fit; the caller has to tell them
    // apart.
    return count ? total / count : 0;
}

// Clamped before the cast to 16 bits, where a scaled 40000 would otherwise turn negative. The
// range is symmetric: -32768 becomes -32767.
static long quantized(float w) {
    long v = lround(w * PATTERN_WEIGHT_SCALE);
    return v > 32767 ? 32767 : v < -32767 ? -32767 : v;
}

int16_t quantizedWeight(float w) { return (int16_t)quantized(w); }

int writePackedWeights(const char* path, const int16_t* weights, const char* writer,
                       const char* arrayName) {
    std::string packed = packPatternWeights(weights);
    FILE* file = fopen(path, "w");
    if (!file) return fprintf(stderr, "error: cannot write %s\n", path), 1;
    fprintf(file,
            "// Written by dovrel-train %s, packed (see pattern_codec.h).\n// clang-format "
            "off\nstatic const char %s[] =\n",
            writer, arrayName);
    // Adjacent string literals join into one, so 250 characters become lines of 100, 100 and 50.
    // They are written unescaped, so the packed text must hold no quote or backslash.
    for (size_t at = 0; at < packed.size(); at += 100)
        fprintf(file, "\"%s\"\n", packed.substr(at, 100).c_str());
    fprintf(file, "\"\";\n");
    fclose(file);
    fprintf(stderr, "weights: %zu characters\n", packed.size());
    return 0;
}

// The weights in 1/PATTERN_WEIGHT_SCALE disc, packed (fast/pattern_codec.h).
static int writeWeights(const char* path, const StageWeights& weights) {
    std::vector<int16_t> quantizedWeights(PATTERN_WEIGHT_COUNT);
    for (int s = 0; s < PATTERN_STAGES; s++)
        for (int f = 0; f < PATTERN_FEATURES; f++)
            quantizedWeights[s * PATTERN_FEATURES + f] = quantizedWeight(weights[s][f]);
    return writePackedWeights(path, quantizedWeights.data(), "fit: the learned weights",
                              "PACKED_PATTERN_WEIGHTS");
}

int fitFromShards(const char* dir, const char* outPath, int threads) {
    std::vector<Level> levels;
    if (!readLevels(dir, &levels)) return 2;
    StageWeights weights(PATTERN_STAGES, std::vector<float>(PATTERN_FEATURES, 0));
    printf("stage empties samples exact held-out ridge train-error held-out-error "
           "held-out-exact-error\n");
    // The order matters: the search labels and the prior of a stage both come from weights fitted
    // in earlier rounds.
    for (int stage = 0; stage < PATTERN_STAGES; stage++) {
        int first = PATTERN_FIRST_STAGE_EMPTIES + stage * PATTERN_STAGE_WIDTH;
        int last = stage == PATTERN_STAGES - 1 ? 64 : first + PATTERN_STAGE_WIDTH - 1;
        std::vector<Sample> train, heldOut, searched;
        int exact = 0;
        for (int e = first; e <= last; e++) {
            Level& level = levels[e];
            // An unsolved level holds placeholder labels of 0, which must be replaced before the
            // split below. A level with solved shards has only exact samples left by readLevels.
            if (!level.exactShards) {
                labelBySearch(weights, &level.samples, threads);
            }
            for (const Sample& s : level.samples) {
                exact += s.exact;
                (isHeldOut(s.position) ? heldOut : train).push_back(s);
            }
        }
        // The stage keeps its zero weights, and the next stage then starts from a zero prior.
        if (train.empty()) continue;
        const std::vector<float> prior =
            stage > 0 ? weights[stage - 1] : std::vector<float>(PATTERN_FEATURES, 0);
        std::vector<int32_t> trainRows = featureRows(train), heldRows = featureRows(heldOut);
        double bestError = 1e9;
        for (double ridge : RIDGE_CHOICES) {
            std::vector<float> w = fitRidge(trainRows, train, ridge, prior);
            double error = meanAbsoluteError(w, heldRows, heldOut);
            printf("%5d %2d-%2d %7zu %6d %7zu %5.1f %6.2f %6.2f %6.2f\n", stage, first,
                   last > 60 ? 60 : last, train.size() + heldOut.size(), exact, heldOut.size(),
                   ridge, meanAbsoluteError(w, trainRows, train), error,
                   meanAbsoluteError(w, heldRows, heldOut, 1));
            fflush(stdout);
            // On a tie the earlier, weaker ridge stays; with no held-out samples every error is 0
            // and the first choice wins.
            if (error < bestError) bestError = error, weights[stage] = w;
        }
    }
    return writeWeights(outPath, weights);
}
