#include "fast/pattern_eval.h"

// Each instance's table: its raw bits to the base-3 index of the discs they show, one
// for each square of the pattern at the square's digit.
static PatternLayout makePatternLayout() {
    PatternLayout layout = {};
    const PatternInstanceSet& set = PATTERN_INSTANCE_SET;
    for (int i = 0; i < PATTERN_INSTANCES; i++) {
        layout.instances[i] = set.instances[i];
        uint16_t* digits = layout.digits + set.instances[i].digitOffset;
        for (int raw = 0; raw < (1 << set.rawSize[i]); raw++) {
            int index = 0;
            for (int j = 0; j < set.rawSize[i]; j++) {
                int place = set.digitOfRawBit[i][j];
                if (!(raw >> j & 1) || place < 0) continue;
                int digit = 1;
                for (int k = 0; k < place; k++) digit *= 3;
                index += digit;
            }
            digits[raw] = (uint16_t)index;
        }
    }
    return layout;
}

const PatternLayout PATTERNS = makePatternLayout();
