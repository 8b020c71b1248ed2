// The letter search of a combo box's list style: typed letters choose the item they begin.
#pragma once

#include "platform/runtime/types.h"

namespace gw {

class TStrings;

// Letters typed within a second of each other spell the beginning of an item: each letter chooses
// the first item, in list order and without case, that all the letters so far begin, wherever the
// selection stood ("12" is 12 in a list of 1 .. 120, not an item after the one "1" chose). A letter
// that no item goes on with is not kept, so the next one may still go on; only the same letter
// again, where no item begins with it repeated, steps on to the next item it begins. The owner
// forgets the letters where a new search begins: a list reused for another value must not go on
// with the letters typed for the last one.
class TComboLetters {
public:
    // The item the letters so far and C choose, Current the item selected now; -1 when none.
    Integer Next(Char C, const TStrings& Items, Integer Current);
    void Forget();

private:
    String m_letters;
    // The first half of a surrogate pair, waiting for its second.
    Char m_firstHalf = 0;
    Cardinal m_time = 0;
};

}  // namespace gw
