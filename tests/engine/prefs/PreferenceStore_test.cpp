/*
 * Exercises a preference store through its public calls. The round-trip and key tests write
 * values, mostly reopen the store so the file has to supply them, then read with a default that
 * differs from the stored value, so a lost value cannot pass for a kept one. The observer tests
 * turn change notices into text lines and compare the whole sequence. The lifecycle tests use a
 * store after it has been closed or moved from. gtest builds the fixture anew for each test, so no
 * test sees another's keys.
 */
#include "tests/engine/prefs/StoreFixture.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <variant>
#include <vector>

namespace {

using prefs_test::StoreFixture;

// Copies the float's bytes into an integer so that a comparison sees the exact pattern. With == on
// floats, 0.0f and -0.0f are equal, but their bits are 0x00000000 and 0x80000000, so a lost sign
// shows up here.
uint32_t Bits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

class RoundTrip : public StoreFixture {};

TEST_F(RoundTrip, IntegersKeepEvery32BitValue) {
    const std::vector<int32_t> values = {
        0, 1, -1, 42, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()};
    for (size_t i = 0; i < values.size(); ++i) ASSERT_TRUE(store.SetInt("int" + std::to_string(i), values[i]));
    Reopen();
    for (size_t i = 0; i < values.size(); ++i) {
        // The default 7 is not among the values, so a key that went missing fails instead of
        // matching by chance.
        EXPECT_EQ(store.GetInt("int" + std::to_string(i), 7), values[i]) << "value " << values[i];
    }
}

TEST_F(RoundTrip, FloatsComeBackBitForBit) {
    // These values are easily lost on the way: the sign of -0.0f, the last digits of 0.1f if it
    // went through rounded text, and denorm_min, which turns to zero if tiny values are flushed.
    const std::vector<float> values = {0.0f,
                                       -0.0f,
                                       1.5f,
                                       0.1f,
                                       -3.4028235e38f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    for (size_t i = 0; i < values.size(); ++i) ASSERT_TRUE(store.SetFloat("f" + std::to_string(i), values[i]));
    Reopen();
    for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(Bits(store.GetFloat("f" + std::to_string(i), 7.0f)), Bits(values[i])) << "value " << values[i];
    }
}

TEST_F(RoundTrip, NanStaysNan) {
    ASSERT_TRUE(store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN()));
    Reopen();
    // NaN compares unequal even to itself, so EXPECT_EQ could not pass. Only its being NaN is
    // checked, not its bit pattern.
    EXPECT_TRUE(std::isnan(store.GetFloat("nan", 1.0f)));
}

TEST_F(RoundTrip, StringsKeepEveryByte) {
    // The string with a zero byte is given its length, 4 + 1 + 4 = 9, because construction from a
    // plain literal would stop at the zero.
    const std::vector<std::string> values = {"",
                                             "You",
                                             "Игрок №1",
                                             "emoji 🙂 and ✓",
                                             "quote ' and \" and `",
                                             "line\nbreak\ttab",
                                             std::string("zero\0byte", 9),
                                             "'); DELETE FROM prefs; --",
                                             std::string(100000, 'x')};
    for (size_t i = 0; i < values.size(); ++i) ASSERT_TRUE(store.SetString("s" + std::to_string(i), values[i]));
    Reopen();
    for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(store.GetString("s" + std::to_string(i), "default"), values[i]) << "case " << i;
    }
}

TEST_F(RoundTrip, OverwriteKeepsOnlyTheLastValue) {
    ASSERT_TRUE(store.SetInt("BestScore", 10));
    ASSERT_TRUE(store.SetInt("BestScore", 25));
    Reopen();
    EXPECT_EQ(store.GetInt("BestScore", 0), 25);
}

// A value is found only when read as the kind it was stored as; any other read gives the default.
TEST_F(RoundTrip, ReadAsAnotherKindGivesTheDefault) {
    ASSERT_TRUE(store.SetInt("i", 5));
    ASSERT_TRUE(store.SetFloat("f", 5.0f));
    ASSERT_TRUE(store.SetString("s", "5"));

    struct Case {
        const char* key;
        int32_t asInt;
        float asFloat;
        std::string asString;
    };
    // Each row lists what the three reads must give; -1, -1.0f and "dflt" are the defaults passed
    // below. Key "i" holds the integer 5, so GetFloat must give -1.0f and not a converted 5.0f.
    // The "absent" row shows that a read as the wrong kind looks the same as a key never set.
    const Case cases[] = {
        {"i", 5, -1.0f, "dflt"},
        {"f", -1, 5.0f, "dflt"},
        {"s", -1, -1.0f, "5"},
        {"absent", -1, -1.0f, "dflt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store.GetInt(c.key, -1), c.asInt) << c.key;
        EXPECT_EQ(store.GetFloat(c.key, -1.0f), c.asFloat) << c.key;
        EXPECT_EQ(store.GetString(c.key, "dflt"), c.asString) << c.key;
    }
}

TEST_F(RoundTrip, StoringAnotherKindReplacesTheKind) {
    ASSERT_TRUE(store.SetInt("k", 3));
    ASSERT_TRUE(store.SetString("k", "three"));
    // If each kind were kept apart under the same key, this would still find the old 3.
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetString("k", ""), "three");
}

class Keys : public StoreFixture {};

TEST_F(Keys, HasKeySeesEveryKindAndNothingElse) {
    ASSERT_TRUE(store.SetInt("Item0", 1));
    ASSERT_TRUE(store.SetFloat("volume", 0.5f));
    ASSERT_TRUE(store.SetString("PlayerName", "Bob"));
    EXPECT_TRUE(store.HasKey("Item0"));
    EXPECT_TRUE(store.HasKey("volume"));
    EXPECT_TRUE(store.HasKey("PlayerName"));
    EXPECT_FALSE(store.HasKey("Item1"));
    EXPECT_FALSE(store.HasKey("item0"));  // keys are case-sensitive
}

TEST_F(Keys, DeleteKeyRemovesOnlyThatKeyAndIgnoresAbsentOnes) {
    ASSERT_TRUE(store.SetInt("a", 1));
    ASSERT_TRUE(store.SetInt("b", 2));
    EXPECT_TRUE(store.DeleteKey("a"));
    // Deleting a key that does not exist counts as success, and the empty reports below show that
    // it is not logged as an error either.
    EXPECT_TRUE(store.DeleteKey("never-set"));
    Reopen();
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", -1), -1);
    EXPECT_EQ(store.GetInt("b", -1), 2);
    EXPECT_TRUE(reports.empty());
}

TEST_F(Keys, DeleteAllEmptiesTheStoreWhichStaysUsable) {
    ASSERT_TRUE(store.SetInt("a", 1));
    ASSERT_TRUE(store.SetString("b", "x"));
    EXPECT_TRUE(store.DeleteAll());
    Reopen();
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    // Writing after the reopen shows that DeleteAll removed the values but left a store that still
    // accepts them.
    ASSERT_TRUE(store.SetInt("a", 9));
    EXPECT_EQ(store.GetInt("a", 0), 9);
}

// Keys travel as bound parameters, so any text is a key of its own and none is read as SQL.
TEST_F(Keys, UnusualKeysStayExactAndDistinct) {
    // Several keys are near twins: some differ only in case, and "a%" and "a_" would match other
    // keys if they were compared as patterns. Each key stores its index plus 100, so a collision
    // shows as a wrong number: if "a\0b" were cut at its zero byte, it would overwrite "a" and
    // that key would read 109 instead of 108.
    const std::vector<std::string> keys = {
        "it's", "say \"hi\"", "'; DROP TABLE prefs; --", "Ключ", "ключ", "🙂",      "",
        " ",    "a",          std::string("a\0b", 3),    "a%",   "a_",   "BestScore", "bestscore"};
    for (size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(store.SetInt(keys[i], static_cast<int32_t>(i) + 100));
    Reopen();
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store.GetInt(keys[i], -1), static_cast<int32_t>(i) + 100) << "key #" << i;
    }
    // "ab" would exist if the zero byte were dropped from "a\0b". Deleting that key must then
    // leave "a" alone, which fails if the key is cut at the zero.
    EXPECT_FALSE(store.HasKey("ab"));
    EXPECT_TRUE(store.DeleteKey(std::string("a\0b", 3)));
    EXPECT_TRUE(store.HasKey("a"));
}

// Records change notices as text, so a test can compare their content and order in one step.
// Nothing is recorded until the test calls Watch().
class Observer : public StoreFixture {
protected:
    // Each note as "<stage> <what>", with the value as it was given.
    void Watch() {
        store.SetChangeObserver([this](eng::enChangeStage stage, const eng::StoreChange& change) {
            std::string note = stage == eng::enChangeStage::STARTING ? "start " : "commit ";
            if (change.allKeys) note += "all";
            note += std::string(change.key);
            if (const int32_t* i = std::get_if<int32_t>(&change.value)) note += "=" + std::to_string(*i);
            if (const float* f = std::get_if<float>(&change.value)) note += "=" + std::to_string(*f);
            // The text is copied into the note because a string_view does not own its characters,
            // and the notes are read after the callback has returned.
            if (const std::string_view* t = std::get_if<std::string_view>(&change.value)) note += "=" + std::string(*t);
            if (std::holds_alternative<std::monostate>(change.value)) note += " removed";
            notes.push_back(note);
        });
    }
    std::vector<std::string> notes;
};

TEST_F(Observer, HearsEveryChangeAsItStartsAndOnceItIsCommitted) {
    Watch();
    ASSERT_TRUE(store.SetInt("a", 1));
    ASSERT_TRUE(store.SetFloat("b", 0.5f));
    ASSERT_TRUE(store.SetString("c", "Ann"));
    ASSERT_TRUE(store.DeleteKey("a"));
    ASSERT_TRUE(store.DeleteAll());
    // Comparing the full list also rules out extra notices. DeleteAll gives a single pair for the
    // whole store, although "b" and "c" were both still set. std::to_string prints six decimals,
    // hence 0.500000.
    EXPECT_EQ(notes, (std::vector<std::string>{"start a=1", "commit a=1", "start b=0.500000", "commit b=0.500000",
                                               "start c=Ann", "commit c=Ann", "start a removed", "commit a removed",
                                               "start all removed", "commit all removed"}));
}

// A write that does not reach the disk is never announced as saved.
TEST_F(Observer, HearsNoCommitForARefusedWrite) {
    Watch();
    store.Close();
    EXPECT_FALSE(store.SetInt("a", 1));
    // The message after << is evaluated only when the check fails, so notes[0] is not touched
    // while notes is empty.
    EXPECT_TRUE(notes.empty()) << notes[0];
}

class Lifecycle : public StoreFixture {};

TEST_F(Lifecycle, ClosedStoreGivesDefaultsAndRefusesWrites) {
    store.Close();
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.CanSave());
    EXPECT_EQ(store.GetInt("a", 4), 4);
    EXPECT_EQ(store.GetString("a", "d"), "d");
    EXPECT_FALSE(store.HasKey("a"));
    // The status is kept because it serves twice: as a bool for the outcome, and for its message,
    // which must name the refused key in quotes.
    eng::Status saved = store.SetInt("a", 1);
    EXPECT_FALSE(saved);
    EXPECT_NE(saved.ErrorMessage().find("'a'"), std::string::npos) << saved.ErrorMessage();
    EXPECT_FALSE(store.DeleteAll());
    // A closed store is no failure of the disk: it is not reopened behind the caller's back.
    EXPECT_EQ(store.GetInt("a", 4), 4);
}

TEST_F(Lifecycle, MovedStoreKeepsWorking) {
    ASSERT_TRUE(store.SetInt("a", 1));
    eng::PreferenceStore moved = std::move(store);
    EXPECT_EQ(moved.GetInt("a", 0), 1);
    EXPECT_TRUE(moved.SetInt("b", 2));
    // "b" is 2 in the moved store, so getting the default here shows that the two objects no
    // longer share a connection.
    EXPECT_EQ(store.GetInt("b", -1), -1);  // the moved-from store is closed, not broken
}

}  // namespace
