// String lists, checked against a simple model of what they hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <cstring>
#include <string>
#include <vector>

#include "support/strlist.h"
#include "support_fixture.h"

namespace {

using Texts = std::vector<std::string>;

// Drives string lists through their handles and compares contents, item pointers and data words
// with expected values. Lists come from make or adopt, which record the handle so that TearDown
// can destroy it; a test that creates a list directly destroys it itself. An item is a plain text
// pointer that also leads to its data word and its successor, and most tests lean on that identity
// to see whether an item stayed, moved or was reused.
class SupportStringList : public vtl::test::SupportTest {
protected:
    // The lists go first, while the library that the base class tears down is still there.
    void TearDown() override {
        for (HANDLE h : lists_) MSTR_DESTROY(h);
        SupportTest::TearDown();
    }
    // A null text creates an empty list. The texts are then added one by one, so these items are
    // built by MSTR_ADD and not by MSTR_INSERT, which matters for their capacity.
    HANDLE make(const Texts& texts = {}) {
        HANDLE h = MSTR_CREATE(nullptr);
        EXPECT_NE(h, 0);
        for (auto& t : texts) MSTR_ADD(h, t.c_str());
        lists_.push_back(h);
        return h;
    }
    // Takes over a handle that a library call created, such as the result of MSTR_PARSE. A handle
    // must be recorded only once, or it would be destroyed twice.
    HANDLE adopt(HANDLE h) {
        lists_.push_back(h);
        return h;
    }
    // The walk needs the handle just for the first item; each item leads to the next, and null
    // ends it.
    static Texts texts(HANDLE h) {
        Texts out;
        for (LPSTR item = MSTR_FIRST(h); item; item = MSTR_NEXT(item)) out.push_back(item);
        return out;
    }

private:
    std::vector<HANDLE> lists_;
};

// Texts equal as the list compares them: exactly, or with A-Z folded.
bool same_text(const std::string& a, const std::string& b, bool case_sensitive) {
    // Equal sizes are needed before the loop, which indexes both texts by the length of the first.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (!case_sensitive) {
            // Only the 26 plain letters are folded, so the bytes C4 and E4, the two cases of one
            // accented letter in ANSI, stay different.
            if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
            if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        }
        if (x != y) return false;
    }
    return true;
}

// The item pointer is the identity of an entry: the vocabulary is small, so the model often holds
// several equal texts that only the pointer tells apart.
struct ModelItem {
    std::string text;
    LPARAM data;
    LPSTR item;
};

// The hash index as chains of nodes: 128 buckets, each a chain from its
// head; a freed node stays in its chain and is taken over by the next text
// of its bucket, the free node nearest the head first.
class ChainModel {
public:
    static int bucket(const std::string& text) {
        WORD h = 0;
        for (char c : text) h = static_cast<WORD>(h * 33 + static_cast<BYTE>(AnsiUpperChar(c)));
        return h & 127;
    }
    void index(LPSTR item, const std::string& text) {
        auto& chain = chains_[bucket(text)];
        auto free = std::find_if(chain.begin(), chain.end(), [](const Node& n) { return !n.item; });
        if (free == chain.end()) free = chain.insert(chain.begin(), Node{});
        *free = {item, text};
    }
    void unindex(LPSTR item, const std::string& text) {
        for (Node& n : chains_[bucket(text)])
            if (n.item == item) n.item = nullptr;
    }
    LPSTR find(const std::string& text, bool case_sensitive) const {
        for (const Node& n : chains_[bucket(text)])
            if (n.item && same_text(n.text, text, case_sensitive)) return n.item;
        return nullptr;
    }
    void clear() { chains_ = {}; }

private:
    struct Node {
        LPSTR item = nullptr;  // null: free
        std::string text;
    };
    std::array<std::vector<Node>, 128> chains_;
};

// Random operations on a list and on a model of it; after each, the list
// must hold the model's texts, data words and item pointers in order, and
// lookups must find what the chains of the model find. Small lists and
// lists of hundreds of items, with texts that share buckets.
TEST_F(SupportStringList, BehavesLikeItsModelUnderRandomOperations) {
    Texts vocabulary = {"a", "A", "b", "Readme.txt", "README.TXT", "\xc4" "b", "\xe4" "b", "", "longer text", "x"};
    for (int i = 0, shared = 0; shared < 4; ++i) {
        std::string text = "k" + std::to_string(i);
        if (ChainModel::bucket(text) == ChainModel::bucket("a")) {
            vocabulary.push_back(text);
            ++shared;
        }
    }
    Texts many = vocabulary;
    for (int i = 0; i < 300; ++i) many.push_back("Item" + std::to_string(i % 150) + (i < 150 ? "" : "X"));
    struct Run {
        const Texts* vocabulary;
        int adds;    // in ten operations
        int clears;  // one in this many of the others
        int steps;
        int largest;  // the list grows to at least this many items
    } runs[] = {{&vocabulary, 3, 100, 4000, 40}, {&many, 6, 600, 3000, 500}};

    for (const Run& run : runs) {
        SCOPED_TRACE(run.vocabulary->size());
        std::mt19937 random(7);
        auto pick = [&] { return (*run.vocabulary)[random() % run.vocabulary->size()]; };
        HANDLE h = make();
        std::vector<ModelItem> model;
        ChainModel chains;
        int high_water = 0;
        auto find_model = [&](LPSTR item) {
            return std::find_if(model.begin(), model.end(), [&](const ModelItem& m) { return m.item == item; });
        };

        for (int step = 0; step < run.steps; ++step) {
            int count = static_cast<int>(model.size());
            std::string text = pick();
            bool cs = random() % 2;
            int op = static_cast<int>(random() % 10);
            op = op < run.adds ? (random() % 3 ? 0 : 1) : 2 + static_cast<int>(random() % 7);
            switch (op) {
                case 0: {
                    LPSTR item = MSTR_ADD(h, text.c_str());
                    ASSERT_NE(item, nullptr);
                    model.push_back({text, 0, item});
                    chains.index(item, text);
                    break;
                }
                case 1: {
                    int index = static_cast<int>(random() % (count + 6)) - 3;
                    LPSTR item = MSTR_INSERT(h, index, text.c_str());
                    ASSERT_NE(item, nullptr);
                    bool append = index < 0 || index >= count;
                    model.insert(append ? model.end() : model.begin() + index, {text, 0, item});
                    chains.index(item, text);
                    break;
                }
                case 2: {
                    LPSTR found = chains.find(text, cs);
                    ASSERT_EQ(MSTR_DELETE(h, text.c_str(), cs), found != nullptr);
                    if (found) {
                        chains.unindex(found, find_model(found)->text);
                        model.erase(find_model(found));
                    }
                    break;
                }
                case 3: {
                    int index = static_cast<int>(random() % (count + 2)) - 1;
                    ASSERT_EQ(MSTR_DELETEAT(h, index), index >= 0 && index < count);
                    if (index >= 0 && index < count) {
                        chains.unindex(model[index].item, model[index].text);
                        model.erase(model.begin() + index);
                    }
                    break;
                }
                case 4:
                    if (count) {
                        size_t i = random() % count;
                        ASSERT_TRUE(MSTR_DELETETHIS(h, model[i].item));
                        chains.unindex(model[i].item, model[i].text);
                        model.erase(model.begin() + static_cast<long>(i));
                    }
                    break;
                case 5:
                    if (count) {
                        size_t i = random() % count;
                        LPARAM value = static_cast<LPARAM>(random());
                        ASSERT_EQ(MSTR_SETDATA(model[i].item, value), model[i].data);
                        model[i].data = value;
                    }
                    break;
                case 6: {
                    std::string replacement = pick();
                    LPSTR found = chains.find(text, cs);
                    LPSTR replaced = MSTR_REPLACE(h, text.c_str(), replacement.c_str(), cs);
                    ASSERT_EQ(replaced != nullptr, found != nullptr);
                    if (found) {
                        auto it = find_model(found);
                        chains.unindex(found, it->text);
                        chains.index(replaced, replacement);
                        *it = {replacement, it->data, replaced};
                    }
                    break;
                }
                case 7:
                case 8:
                    if (random() % run.clears == 0) {
                        EXPECT_EQ(MSTR_CLEAR(h), 0);
                        model.clear();
                        chains.clear();
                    }
                    break;
            }
            high_water = std::max(high_water, static_cast<int>(model.size()));

            ASSERT_EQ(MSTR_GETCOUNT(h), static_cast<int>(model.size()));
            ASSERT_EQ(MSTR_GETMAX(h), high_water);
            DWORD total = 0;
            LPSTR item = MSTR_FIRST(h);
            for (const auto& m : model) {
                ASSERT_EQ(item, m.item) << "step " << step;
                ASSERT_EQ(item, m.text);
                ASSERT_EQ(MSTR_GETDATA(item), m.data);
                total += static_cast<DWORD>(m.text.size());
                item = MSTR_NEXT(item);
            }
            ASSERT_EQ(item, nullptr);
            ASSERT_EQ(MSTR_GETTOTALSIZE(h), total);

            std::string probe = pick();
            for (bool sensitive : {false, true}) {
                auto first = std::find_if(model.begin(), model.end(),
                                          [&](const ModelItem& m) { return same_text(m.text, probe, sensitive); });
                ASSERT_EQ(MSTR_FINDPOS(h, probe.c_str(), sensitive), first == model.end() ? -1 : first - model.begin());
                ASSERT_EQ(MSTR_FIND(h, probe.c_str(), sensitive), chains.find(probe, sensitive))
                    << "step " << step << ", " << model.size() << " items";
            }
        }
        EXPECT_GE(high_water, run.largest);
    }
}

TEST_F(SupportStringList, CaseIsIgnoredForTheLettersAToZOnly) {
    HANDLE h = make({"Readme.txt", "\xc4" "B"});
    EXPECT_NE(MSTR_FIND(h, "README.TXT", FALSE), nullptr);
    EXPECT_EQ(MSTR_FIND(h, "README.TXT", TRUE), nullptr);
    EXPECT_EQ(MSTR_FIND(h, "\xe4" "b", FALSE), nullptr);
    // The "B" folds to "b" while the leading byte matches exactly, so the item is found. In the
    // next lookup the leading byte differs and there is no match.
    EXPECT_EQ(MSTR_FINDPOS(h, "\xc4" "b", FALSE), 1);
    EXPECT_EQ(MSTR_FINDPOS(h, "\xe4" "B", FALSE), -1);
    EXPECT_FALSE(MSTR_DELETE(h, "\xe4" "b", FALSE));
}

TEST_F(SupportStringList, EqualTextsAreFoundInChainOrderAndFreedNodesAreReused) {
    HANDLE h = make();
    LPSTR first = MSTR_ADD(h, "a");
    LPSTR second = MSTR_ADD(h, "A");
    // The newer node is at the head of the bucket's chain.
    EXPECT_EQ(MSTR_FIND(h, "a", FALSE), second);
    // The exact search passes over "A", the newer node, and goes on to the older one.
    EXPECT_EQ(MSTR_FIND(h, "a", TRUE), first);
    // The first item's node is freed; the next text of that bucket takes it
    // over, behind the second's node, instead of a new node at the head.
    MSTR_DELETETHIS(h, first);
    LPSTR third = MSTR_ADD(h, "a");
    EXPECT_EQ(MSTR_FIND(h, "a", FALSE), second);
    EXPECT_EQ(MSTR_FIND(h, "a", TRUE), third);
    // Clearing frees the nodes: afterwards a new node is at the head again.
    MSTR_CLEAR(h);
    MSTR_ADD(h, "a");
    LPSTR newest = MSTR_ADD(h, "A");
    EXPECT_EQ(MSTR_FIND(h, "a", FALSE), newest);
}

// A history is cleared and refilled on every read; lookups must see only
// what the list holds now, whether it is searched item by item (a few
// items) or through its lookup table (made at the first lookup of a longer
// list, and made again after a clear).
TEST_F(SupportStringList, LookupsSeeOnlyTheItemsSinceTheLastClear) {
    HANDLE h = make();
    Texts before;
    int fill = 0;
    for (int size : {3, 200, 5, 40, 0, 33, 1}) {
        SCOPED_TRACE(size);
        MSTR_CLEAR(h);
        Texts now;
        std::vector<LPSTR> items;
        for (int i = 0; i < size; ++i) {
            now.push_back("Fill" + std::to_string(fill) + "-Entry" + std::to_string(i));
            items.push_back(MSTR_ADD(h, now.back().c_str()));
        }
        ++fill;
        // The same text again, later: its node is nearer the head.
        LPSTR again = size ? MSTR_ADD(h, ("FILL" + now[0].substr(4)).c_str()) : nullptr;
        for (int i = 0; i < size; ++i) {
            ASSERT_EQ(MSTR_FIND(h, now[i].c_str(), TRUE), items[i]);
            ASSERT_EQ(MSTR_FIND(h, now[i].c_str(), FALSE), i ? items[i] : again);
        }
        for (const auto& old : before) ASSERT_EQ(MSTR_FIND(h, old.c_str(), FALSE), nullptr) << old;
        // Deleting the later one finds the earlier again.
        if (size) {
            EXPECT_TRUE(MSTR_DELETETHIS(h, again));
            EXPECT_EQ(MSTR_FIND(h, now[0].c_str(), FALSE), items[0]);
        }
        before = now;
    }
}

// Items made after a clear may take the blocks of the items it removed:
// they start as fresh ones (no data word, the spare byte zero), whatever
// their texts' lengths against the old ones.
TEST_F(SupportStringList, ItemsMadeAfterAClearStartAsFreshOnes) {
    HANDLE h = make();
    for (int i = 0; i < 5; ++i) MSTR_SETDATA(MSTR_ADD(h, ("an older and fairly long text " + std::to_string(i)).c_str()), 77);
    MSTR_CLEAR(h);
    const Texts refill = {"x", std::string(300, 'L'), "medium text", "", "an older and fairly long text 0!"};
    for (const auto& t : refill) MSTR_ADD(h, t.c_str());
    EXPECT_EQ(texts(h), refill);
    for (LPSTR item = MSTR_FIRST(h); item; item = MSTR_NEXT(item)) {
        EXPECT_EQ(MSTR_GETDATA(item), 0) << item;
        EXPECT_EQ(item[std::strlen(item) + 1], 0) << item;
    }
    EXPECT_EQ(MSTR_FIND(h, "an older and fairly long text 1", FALSE), nullptr);
    ASSERT_TRUE(MSTR_REPLACE(h, "x", "a text much longer than the one it replaces", TRUE));
    EXPECT_EQ(MSTR_FIRST(h), std::string("a text much longer than the one it replaces"));
    EXPECT_EQ(MSTR_GETCOUNT(h), 5);
}

TEST_F(SupportStringList, InsertAppendsForMinusOneAndIndexesPastTheEnd) {
    struct Case {
        int index;
        Texts expected;
    } cases[] = {
        {-1, {"a", "b", "c", "new"}}, {-4, {"a", "b", "c", "new"}}, {3, {"a", "b", "c", "new"}},
        {5, {"a", "b", "c", "new"}},
        {0, {"new", "a", "b", "c"}},  {1, {"a", "new", "b", "c"}},
    };
    for (const auto& c : cases) {
        HANDLE h = make({"a", "b", "c"});
        LPSTR item = MSTR_INSERT(h, c.index, "new");
        EXPECT_EQ(texts(h), c.expected) << c.index;
        EXPECT_EQ(MSTR_FINDPOS(h, "new", TRUE), std::find(c.expected.begin(), c.expected.end(), "new") - c.expected.begin());
        // Position and pointer have to agree: looking up the found position gives back the pointer
        // that the insert returned.
        EXPECT_EQ(MSTR_GETINDEX(h, MSTR_FINDPOS(h, "new", TRUE)), item);
    }
    HANDLE h = make({"a", "b", "c"});
    // Reading is strict where inserting is lenient: index 3 of three items is past the end and
    // yields null, and -1 does not stand for the last item.
    EXPECT_EQ(MSTR_GETINDEX(h, 3), nullptr);
    EXPECT_EQ(MSTR_GETINDEX(h, -1), nullptr);
}

TEST_F(SupportStringList, HighWaterMarkSurvivesDeletesAndClear) {
    HANDLE h = make({"a", "b", "c"});
    MSTR_DELETEAT(h, 0);
    MSTR_DELETE(h, "b", TRUE);
    MSTR_ADD(h, "d");
    // Three items less two deleted plus one added leaves 2, while the mark stays at the earlier
    // peak of 3.
    EXPECT_EQ(MSTR_GETCOUNT(h), 2);
    EXPECT_EQ(MSTR_GETMAX(h), 3);
    MSTR_CLEAR(h);
    EXPECT_EQ(MSTR_GETCOUNT(h), 0);
    EXPECT_EQ(MSTR_FIRST(h), nullptr);
    EXPECT_EQ(MSTR_GETMAX(h), 3);
    // The cleared list is usable again.
    MSTR_ADD(h, "e");
    EXPECT_EQ(texts(h), Texts{"e"});
}

TEST_F(SupportStringList, ReplaceWorksInPlaceOnlyWithinTheCapacityOfInsertedItems) {
    HANDLE h = make({"one", "two"});
    LPSTR added = MSTR_GETINDEX(h, 1);
    MSTR_SETDATA(added, 42);
    // Items made by MSTR_ADD have no spare capacity: even a text of the
    // same length moves them.
    LPSTR moved = MSTR_REPLACE(h, "two", "TWO", TRUE);
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, added);
    // The new item takes the old one's place in the order, although its address differs.
    EXPECT_EQ(MSTR_GETINDEX(h, 1), moved);
    EXPECT_EQ(MSTR_GETDATA(moved), 42);
    // The lookup has to follow the text: the old one is no longer found, and the new one leads to
    // the moved item.
    EXPECT_EQ(MSTR_FIND(h, "two", TRUE), nullptr);
    EXPECT_EQ(MSTR_FIND(h, "TWO", TRUE), moved);

    LPSTR inserted = MSTR_INSERT(h, 0, "zero");
    // An inserted item can be overwritten by a text of equal length, and then by a shorter one, at
    // the same address. The 14 characters of "nothing at all" exceed its capacity and move it.
    EXPECT_EQ(MSTR_REPLACE(h, "zero", "null", TRUE), inserted);
    EXPECT_EQ(MSTR_REPLACE(h, "null", "nil", TRUE), inserted);
    LPSTR grown = MSTR_REPLACE(h, "nil", "nothing at all", TRUE);
    EXPECT_NE(grown, inserted);
    EXPECT_EQ(texts(h), (Texts{"nothing at all", "one", "TWO"}));
    // The last item moved; appending still links behind it.
    MSTR_ADD(h, "three");
    EXPECT_EQ(texts(h), (Texts{"nothing at all", "one", "TWO", "three"}));

    EXPECT_EQ(MSTR_REPLACE(h, "missing", "x", FALSE), nullptr);
}

TEST_F(SupportStringList, FindReplaceReplacesEveryOccurrenceOnceAndGoesOnBehindIt) {
    HANDLE h = make({"banana", "xyz", "A", "aaaa"});
    // The search resumes behind the inserted text. Otherwise the "a" in each "aa" would match
    // again and the replacement would not end. The three letters of "banana" thus double once,
    // giving "baanaanaa".
    EXPECT_TRUE(MSTR_FINDREPLACE(h, "a", "aa", FALSE));
    EXPECT_EQ(texts(h), (Texts{"baanaanaa", "xyz", "aa", "aaaaaaaa"}));
    // TRUE does not mean that something was replaced: no text holds an upper-case "AA", and the
    // call still succeeds.
    EXPECT_TRUE(MSTR_FINDREPLACE(h, "AA", "b", TRUE));
    EXPECT_EQ(texts(h), (Texts{"baanaanaa", "xyz", "aa", "aaaaaaaa"}));
    // Matches do not overlap: eight letters are four pairs and shrink to four letters.
    EXPECT_TRUE(MSTR_FINDREPLACE(h, "aa", "a", TRUE));
    EXPECT_EQ(texts(h), (Texts{"banana", "xyz", "a", "aaaa"}));
    EXPECT_NE(MSTR_FIND(h, "aaaa", TRUE), nullptr);
    // An empty find text changes nothing.
    EXPECT_TRUE(MSTR_FINDREPLACE(h, "", "x", TRUE));
    EXPECT_EQ(texts(h), (Texts{"banana", "xyz", "a", "aaaa"}));
}

// Counts its calls through the user value and reduces the result to -1, 0 or 1, so that it fits a
// SHORT whatever lstrcmp returns.
SHORT CALLBACK by_text(LPSTR a, LPSTR b, LPARAM user) {
    ++*reinterpret_cast<int*>(user);
    int r = lstrcmp(a, b);
    return static_cast<SHORT>(r < 0 ? -1 : r > 0);
}

SHORT CALLBACK at_random(LPSTR, LPSTR, LPARAM user) {
    return static_cast<SHORT>((*reinterpret_cast<std::mt19937*>(user))() % 3) - 1;
}

TEST_F(SupportStringList, SortOrdersByTheCallbackAndDataTravelsWithItsItem) {
    int calls = 0;
    // With fewer than two items there is nothing to compare: the sort returns FALSE and never
    // calls back.
    EXPECT_FALSE(MSTR_SORT(make(), by_text, reinterpret_cast<LPARAM>(&calls), 0));
    HANDLE one = make({"x"});
    EXPECT_FALSE(MSTR_SORT(one, by_text, reinterpret_cast<LPARAM>(&calls), 0));
    EXPECT_EQ(calls, 0);

    std::mt19937 random(3);
    HANDLE h = make();
    Texts expected;
    // 500 items drawn from 200 values guarantee duplicates. The data word is derived from the
    // text, so a later check can tell whether each pair stayed together.
    for (int i = 0; i < 500; ++i) {
        std::string t = std::to_string(random() % 200);
        MSTR_SETDATA(MSTR_ADD(h, t.c_str()), std::stoi(t) + 1000);
        expected.push_back(t);
    }
    EXPECT_TRUE(MSTR_SORT(h, by_text, reinterpret_cast<LPARAM>(&calls), 0));
    EXPECT_GT(calls, 0) << "the user value reaches the callback";
    // Both sides order the numbers as text, with "10" before "9".
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(texts(h), expected);
    for (LPSTR item = MSTR_FIRST(h); item; item = MSTR_NEXT(item)) ASSERT_EQ(MSTR_GETDATA(item), std::stoi(item) + 1000);
    // The ends were relinked: appending goes behind the new last item.
    MSTR_ADD(h, "end");
    EXPECT_STREQ(MSTR_GETINDEX(h, 500), "end");
    EXPECT_NE(MSTR_FIND(h, expected.front().c_str(), TRUE), nullptr);

    // A comparator that answers at random still leaves every item in place.
    EXPECT_TRUE(MSTR_SORT(h, at_random, reinterpret_cast<LPARAM>(&random), 0));
    Texts shuffled = texts(h);
    // The order is arbitrary after this sort, so both sides are sorted and then compared; that
    // shows lost or doubled items.
    std::sort(shuffled.begin(), shuffled.end());
    expected.push_back("end");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shuffled, expected);
}

// What a sort asks its callback, in order, and where the items end: the
// positions the compared items had before the sort.
struct SortRecord {
    std::map<LPCSTR, int> position;
    std::uint64_t calls_hash = 14695981039346656037ull;
    int calls = 0;
    void mix(std::uint64_t& h, int value) { h = (h ^ static_cast<std::uint32_t>(value)) * 1099511628211ull; }
};

// Orders by the first two characters only, so that many items compare
// equal and end wherever the partitioning puts them.
SHORT CALLBACK by_two_letters(LPSTR a, LPSTR b, LPARAM user) {
    auto& record = *reinterpret_cast<SortRecord*>(user);
    ++record.calls;
    record.mix(record.calls_hash, record.position.at(a));
    record.mix(record.calls_hash, record.position.at(b));
    return static_cast<SHORT>(std::strncmp(a, b, 2));
}

// The pivots come from the library's own generator, which starts afresh
// with the library: the first sorts of a started library ask the same
// questions in the same order and leave equal items in the same places.
TEST_F(SupportStringList, SortAsksTheSameQuestionsInTheSameOrder) {
    struct Case {
        int items;
        int calls;
        std::uint64_t calls_hash, order_hash;
    } cases[] = {
        {2, 1, 590682968308805178ull, 589727492704079044ull},
        {3, 4, 18159249000123990239ull, 15035939262391187294ull},
        {40, 224, 16424177011578842979ull, 9149211359653215759ull},
        {700, 18400, 3175449629439754909ull, 17957614224788014331ull},
    };
    std::mt19937 random(11);
    for (const auto& c : cases) {
        HANDLE h = make();
        SortRecord record;
        for (int i = 0; i < c.items; ++i) {
            std::string text = std::string(1, static_cast<char>('a' + random() % 4)) +
                               static_cast<char>('a' + random() % 4) + std::to_string(i);
            record.position[MSTR_ADD(h, text.c_str())] = i;
        }
        ASSERT_TRUE(MSTR_SORT(h, by_two_letters, reinterpret_cast<LPARAM>(&record), 0));
        std::uint64_t order_hash = 14695981039346656037ull;
        for (LPSTR item = MSTR_FIRST(h); item; item = MSTR_NEXT(item)) record.mix(order_hash, record.position.at(item));
        EXPECT_EQ(record.calls, c.calls) << c.items << " items";
        EXPECT_EQ(record.calls_hash, c.calls_hash) << c.items << " items";
        EXPECT_EQ(order_hash, c.order_hash) << c.items << " items";
    }
}

TEST_F(SupportStringList, BuildJoinsWhatFitsAndReportsTheSizeAJoinNeeds) {
    HANDLE h = make({"a", "bb", "ccc"});
    // The size query counts a separator behind each text, the last included: 6 characters, 3
    // separators and the terminator make 10. The join itself needs 9.
    EXPECT_EQ(MSTR_BUILD(h, nullptr, 0, ","), 10);
    struct Case {
        WORD size;
        const char* joined;
    } cases[] = {{7, "a,bb"}, {8, "a,bb"}, {9, "a,bb,ccc"}, {100, "a,bb,ccc"}, {2, ""}, {3, "a"}};
    for (const auto& c : cases) {
        char out[100];
        std::memset(out, 'x', sizeof out);
        // Size 2 gives nothing although "a" and its terminator would fit: a text with others
        // behind it also needs room for the separator. The last text does not, so 9 bytes hold the
        // 8 characters of the full join.
        EXPECT_EQ(MSTR_BUILD(h, out, c.size, ","), lstrlen(c.joined)) << c.size;
        EXPECT_STREQ(out, c.joined) << c.size;
    }
    // A text that does not fit ends the join, though a later one would fit.
    HANDLE uneven = make({"a", "long text", "b"});
    char out[8];
    EXPECT_EQ(MSTR_BUILD(uneven, out, sizeof out, "; "), 1);
    EXPECT_STREQ(out, "a");
    char untouched = 'x';
    // A real buffer of size 0 is not a size query; it returns 0 and stays untouched.
    EXPECT_EQ(MSTR_BUILD(h, &untouched, 0, ","), 0);
    EXPECT_EQ(untouched, 'x');
}

TEST_F(SupportStringList, ParseMakesNoEmptyTokens) {
    struct Case {
        const char* text;
        const char* delimiters;
        Texts tokens;
    } cases[] = {
        {";one;;two;", ";", {"one", "two"}},
        {" ,a, b ,", " ,", {"a", "b"}},
        {"", ";", {}},
        {";;;", ";", {}},
        {"whole", "", {"whole"}},
    };
    // Each parse creates a new list that the caller owns, hence the adopt. The delimiters are a
    // set of characters, and an empty set leaves the text whole.
    for (const auto& c : cases) EXPECT_EQ(texts(adopt(MSTR_PARSE(c.text, c.delimiters))), c.tokens) << c.text;
    EXPECT_EQ(texts(adopt(MSTR_PARSE(nullptr, ";"))), Texts{});
}

TEST_F(SupportStringList, CompareCopyAndCat) {
    HANDLE a = make({"x", "Y"});
    HANDLE b = make({"y", "z", "x"});
    // The comparison asks whether each text of the first list occurs in the second. Order and
    // extra texts do not matter, so swapping the lists changes the answer: "z" is missing from the
    // first.
    EXPECT_TRUE(MSTR_COMPARE(a, b, FALSE));
    EXPECT_FALSE(MSTR_COMPARE(a, b, TRUE));
    EXPECT_FALSE(MSTR_COMPARE(b, a, FALSE));
    EXPECT_TRUE(MSTR_COMPARE(make(), a, TRUE));

    MSTR_SETDATA(MSTR_FIRST(a), 5);
    HANDLE c = make({"old"});
    EXPECT_TRUE(MSTR_COPY(c, a));
    EXPECT_EQ(texts(c), (Texts{"x", "Y"}));
    EXPECT_EQ(MSTR_GETDATA(MSTR_FIRST(c)), 0) << "data words are not copied";
    // Appending does not merge: "y" joins "Y", and "x" appears twice.
    EXPECT_TRUE(MSTR_CAT(c, b));
    EXPECT_EQ(texts(c), (Texts{"x", "Y", "y", "z", "x"}));

    // A list appended to itself doubles once; copied onto itself it stays.
    EXPECT_TRUE(MSTR_CAT(a, a));
    EXPECT_EQ(texts(a), (Texts{"x", "Y", "x", "Y"}));
    EXPECT_TRUE(MSTR_COPY(a, a));
    EXPECT_EQ(texts(a), (Texts{"x", "Y", "x", "Y"}));
}

TEST_F(SupportStringList, TheHeapLivesWhileAnyListOrUseDoes) {
    EXPECT_FALSE(STR_DESTROYHEAP()) << "no use to give back";
    EXPECT_TRUE(STR_CREATEHEAP());
    HANDLE h = MSTR_CREATE("first");
    EXPECT_EQ(texts(h), Texts{"first"});
    // The explicit use is given back by this call, yet the heap stays because the list holds
    // another.
    EXPECT_FALSE(STR_DESTROYHEAP()) << "the list holds a use";
    MSTR_DESTROY(h);
    EXPECT_TRUE(STR_CREATEHEAP());
    // Creating and giving back one use frees the heap only if destroying the list has released the
    // list's own use.
    EXPECT_TRUE(STR_DESTROYHEAP()) << "the last use frees the heap";
    // Many lists at once.
    std::vector<HANDLE> many;
    for (int i = 0; i < 500; ++i) many.push_back(MSTR_CREATE(std::to_string(i).c_str()));
    EXPECT_EQ(std::count(many.begin(), many.end(), 0), 0);
    EXPECT_STREQ(MSTR_FIRST(many[499]), "499");
    for (HANDLE m : many) MSTR_DESTROY(m);
}

TEST_F(SupportStringList, NoListMeansFailureValues) {
    // Destroying handle 0 must simply return.
    MSTR_DESTROY(0);
    EXPECT_EQ(MSTR_ADD(0, "a"), nullptr);
    EXPECT_EQ(MSTR_INSERT(0, 0, "a"), nullptr);
    EXPECT_FALSE(MSTR_DELETE(0, "a", FALSE));
    EXPECT_FALSE(MSTR_DELETEAT(0, 0));
    // Here the list is real and the item is missing.
    EXPECT_FALSE(MSTR_DELETETHIS(make(), nullptr));
    EXPECT_EQ(MSTR_FIND(0, "a", FALSE), nullptr);
    EXPECT_EQ(MSTR_FINDPOS(0, "a", FALSE), -1);
    EXPECT_EQ(MSTR_FIRST(0), nullptr);
    EXPECT_EQ(MSTR_NEXT(nullptr), nullptr);
    EXPECT_EQ(MSTR_GETCOUNT(0), 0);
    EXPECT_EQ(MSTR_GETDATA(nullptr), 0);
    HANDLE h = make({"a"});
    // A null text is refused, unlike an empty one, and the count shows that no item was added.
    EXPECT_EQ(MSTR_ADD(h, nullptr), nullptr);
    EXPECT_EQ(MSTR_FIND(h, nullptr, FALSE), nullptr);
    EXPECT_EQ(MSTR_GETCOUNT(h), 1);
}

}  // namespace
