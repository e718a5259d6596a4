#pragma once

#include "store/summaries/TListMsg.h"

#include <vector>

// Reply threads of a folder's summaries.
//
// Every pair (a, b) of summaries, b after a in the list, is linked by the
// first of these rules that holds (texts compared with ASCII letter case
// ignored, occurrences searched byte for byte):
//  1. b's In-Reply-To names a's Message-ID: b answers a;
//  2. a's In-Reply-To names b's Message-ID: a answers b;
//  3. b has no References, its subject is "Re:" and a's subject, and b is
//     dated later: b answers a;
//  4. the same with a and b exchanged;
//  5. b's References end with a's Message-ID: b answers a;
//  6. the same with a and b exchanged;
//  7. neither has a parent, b has no siblings, both have References and the
//     first <entry> of one occurs in the other's: b joins a's chain of roots,
//     walking from a, before the first root that b is older than.
// A reply goes among its parent's replies before the first that it is older
// than. The pairs that can satisfy a rule are found through indexes on the
// identifiers, the References entries and the subjects, and are visited in
// the pairwise order, so the links are those of the pairwise definition.

// Clears the thread links of the summaries and links them as above.
void LinkThreads(const std::vector<TListMsg*>& summaries);
// Links the summaries as above, in their list order. Forged or duplicate
// identifiers can make replies answer each other in a ring; each ring is then
// opened at its first summary in the list, which becomes a root of its own.
void ThreadSummaries(TListMsgList& summaries);
