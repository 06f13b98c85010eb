// The one ordering of the project's move lists: highest key first, and among equal keys
// the earlier first, so that a list built by insertion is a stable sort. key(item)
// gives an item's key. Both engines, the move values and the tool rank with these.
#pragma once

// A key above every ordering key of the fast engine's lists: the move that a
// transposition table gives is tried first.
const int TABLE_MOVE_KEY = 1 << 30;

// Puts item into list[0..n), which is in that order and has room for one more.
template <typename Item, typename KeyOf>
inline void insertRanked(Item* list, int n, const Item& item, KeyOf key) {
    int i = n;
    while (i > 0 && key(list[i - 1]) < key(item)) {
        list[i] = list[i - 1];
        i--;
    }
    list[i] = item;
}

// Sorts list[0..n) into that order.
template <typename Item, typename KeyOf>
inline void sortRanked(Item* list, int n, KeyOf key) {
    for (int i = 1; i < n; i++) {
        Item item = list[i];
        insertRanked(list, i, item, key);
    }
}
