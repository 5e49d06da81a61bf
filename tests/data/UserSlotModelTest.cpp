/*
 * Tests the tray record, which holds ten slots whatever number of records it is given. Short cell
 * codes are turned into JSON by SlotText, loaded into a model, and turned back by Cells for
 * comparison. Text passed to Load is checked as a whole and answered with true or false, whereas
 * loading from the file can raise, and LoadOrDefault recovers by setting the file aside. A model
 * has to be filled by a load or an update before it can save.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "data/user/UserSlotModel.h"
#include "platform/services/Json.h"

using platform::LogLevel;

namespace {

constexpr const char* kFile = "UserData/UserSlotData";

class UserSlotModelTest : public testing_support::SaveStoreTest {};

std::string TenEmptyJson() {
    std::string s = "{\"list\":[";
    for (int i = 0; i < 10; ++i)
        s += std::string(i ? "," : "") + R"({"MergeableTier":-1,"MovableId":""})";
    return s + "]}";
}

// "c3" is a tier-3 coin, "p:Name" a prize, "-" an empty slot, "n" a JSON null, "s" tier -1 with an
// id of spaces.
std::string SlotText(const std::vector<std::string>& cells) {
    // Cells must not be empty, and names go into the JSON unescaped, so they may hold no quotes or
    // backslashes. A coin is written without an id and a prize without a tier, which also tests
    // the values of missing fields.
    std::string s = "{\"list\":[";
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::string& c = cells[i];
        if (i)
            s += ",";
        if (c == "n")
            s += "null";
        else if (c == "-")
            s += "{}";
        else if (c == "s")
            s += R"({"MergeableTier":-1,"MovableId":"   "})";
        else if (c[0] == 'c')
            s += R"({"MergeableTier":)" + c.substr(1) + "}";
        else
            s += R"({"MovableId":")" + c.substr(2) + "\"}";
    }
    return s + "]}";
}

std::vector<std::string> Cells(std::span<const SlotData> slots) {
    std::vector<std::string> out;
    for (const SlotData& d : slots) {
        // The tier is looked at first, so a coin that also carries a name shows as c2+Chest and
        // not as a prize.
        if (d.MergeableTier >= 0)
            out.push_back("c" + std::to_string(d.MergeableTier) +
                          (d.MovableId.empty() ? "" : "+" + d.MovableId));
        else if (d.IsEmpty())
            out.push_back("-");
        else
            out.push_back("p:" + d.MovableId);
    }
    return out;
}

}  // namespace

TEST_F(UserSlotModelTest, NormalisesAnyNumberOfRecordsToTen) {
    struct Case {
        const char* name;
        std::vector<std::string> source;
        std::vector<std::string> expected;
    };
    // Records past the tenth move, in order, into the first free slots, and those that find none
    // are dropped. An id of spaces counts as free, which is how p:B reaches slot 7. In the null
    // case the c4 at index 11 goes to slot 0.
    const std::vector<Case> cases = {
        {"three", {"c0", "p:Chest", "c2"}, {"c0", "p:Chest", "c2", "-", "-", "-", "-", "-", "-", "-"}},
        {"twelve into the free slots 4 and 7",
         {"c0", "c1", "c2", "c3", "-", "c5", "c6", "s", "c8", "c9", "p:A", "p:B"},
         {"c0", "c1", "c2", "c3", "p:A", "c5", "c6", "p:B", "c8", "c9"}},
        {"twelve without a free slot",
         {"c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9", "p:A", "p:B"},
         {"c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9"}},
        {"an empty extra lands in a free slot and stops nothing",
         {"c0", "-", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "-", "-", "p:A", "p:B"},
         {"c0", "p:A", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "p:B"}},
        {"nulls are skipped",
         {"n", "c1", "n", "n", "n", "n", "n", "n", "n", "n", "n", "c4"},
         {"c4", "c1", "-", "-", "-", "-", "-", "-", "-", "-"}},
        {"no list", {}, {"-", "-", "-", "-", "-", "-", "-", "-", "-", "-"}},
    };
    for (const Case& c : cases) {
        UserSlotModel model(saves);
        ASSERT_TRUE(model.Load(SlotText(c.source))) << c.name;
        EXPECT_EQ(Cells(model.GetSlotDataList()), c.expected) << c.name;
    }
    UserSlotModel tierWithName(saves);
    ASSERT_TRUE(
        tierWithName.Load(R"({"list":[{"MergeableTier":2,"MovableId":"Chest"},{"MovableId":null}]})"));
    // The name beside a tier is kept in the record, and a null id reads as empty.
    EXPECT_EQ(Cells(tierWithName.GetSlotDataList())[0], "c2+Chest");
    EXPECT_TRUE(tierWithName.GetSlotDataList()[1].IsEmpty());
    // Text without a usable list is accepted and gives ten empty slots, not a refusal.
    for (const char* none : {"", "null", "{}", R"({"list":null})"}) {
        UserSlotModel model(saves);
        ASSERT_TRUE(model.Load(none)) << none;
        EXPECT_EQ(model.ToJson(), TenEmptyJson()) << none;
    }
}

TEST_F(UserSlotModelTest, TheFileHoldsTheExactTextAndRoundTrips) {
    UserSlotModel model(saves);
    model.Load();
    EXPECT_EQ(model.GetSlotDataList().size(), 10u);
    EXPECT_EQ(model.ToJson(), TenEmptyJson());
    // 9 characters of opening, ten records of 35, 9 commas and 2 of closing make 370.
    EXPECT_EQ(TenEmptyJson().size(), 370u);
    std::vector<SlotData> exported = {{3, ""}, {-1, "Chest"}};
    model.Update(exported);
    model.Save();
    const std::string text = DecryptRaw(kFile);
    // rfind with position 0 can only match at the very start, so this tests the beginning of the
    // text.
    EXPECT_EQ(
        text.rfind(R"({"list":[{"MergeableTier":3,"MovableId":""},{"MergeableTier":-1,"MovableId":"Chest"},)",
                   0),
        0u)
        << text;
    UserSlotModel again(saves);
    again.Load();
    EXPECT_EQ(again.ToJson(), model.ToJson());
    model.RemoveAll();
    model.Save();
    EXPECT_EQ(DecryptRaw(kFile), TenEmptyJson());
}

TEST_F(UserSlotModelTest, UpdateCopiesValuesIntoTheOwnRecords) {
    UserSlotModel model(saves);
    model.Update(std::nullopt);
    EXPECT_EQ(model.ToJson(), TenEmptyJson());  // nothing stored yet: ten empty records
    // All twelve are coins, so no slot is free and the last two are dropped.
    std::vector<SlotData> twelve(12, SlotData{1, ""});
    model.Update(twelve);
    // The address is kept to show that the next update writes into the same storage; slots 5 to 9
    // must lose their old coins too.
    const SlotData* first = model.GetSlotDataList().data();
    std::vector<SlotData> five(5, SlotData{4, ""});
    model.Update(five);
    EXPECT_EQ(model.GetSlotDataList().data(), first);  // the same records, new values
    EXPECT_EQ(Cells(model.GetSlotDataList()),
              (std::vector<std::string>{"c4", "c4", "c4", "c4", "c4", "-", "-", "-", "-", "-"}));
    // Once records are stored, an update without a list leaves them as they are.
    model.Update(std::nullopt);
    EXPECT_EQ(model.GetSlotDataList()[0].MergeableTier, 4);
}

TEST_F(UserSlotModelTest, ClipboardTextIsCheckedWholeAndARejectionChangesNothing) {
    UserSlotModel model(saves);
    ASSERT_TRUE(model.Load(SlotText({"c1"})));
    const std::string before = model.ToJson();
    const std::string secretish = "SECRET-CLIPBOARD";
    // The second text has a good record before the bad one, so a model that stored records while
    // reading would be caught. The last is valid JSON that only its trailing spaces push over the
    // size limit.
    for (const std::string& bad :
         {std::string("[]"),
          std::string("{\"list\":[{\"MergeableTier\":1},{\"MergeableTier\":\"") + secretish + "\"}]}",
          std::string(R"({"list":[{"MergeableTier":3000000000}]})"), std::string(R"({"list":{}})"),
          std::string(R"({"list":[5]})"), secretish, std::string("  "),
          SlotText({"c1"}) + std::string(UserSlotModel::MaxJsonTextSize, ' ')}) {
        log.Clear();
        EXPECT_FALSE(model.Load(bad)) << bad.substr(0, 60);
        EXPECT_EQ(model.ToJson(), before);
        EXPECT_EQ(log.Count(LogLevel::Exception), 1u);
        // What was on the clipboard may be private, so the log reports the failure without quoting
        // it.
        EXPECT_FALSE(log.Contains(secretish));
    }
}

TEST_F(UserSlotModelTest, DamagedFilesAtStartUp) {
    // A file that cannot be decrypted: ten empty records, and the file is kept aside.
    WriteRaw(kFile, "not base64!");
    UserSlotModel model(saves);
    // Unlike the coin record, this Load does not raise on a file that cannot be decrypted; it
    // recovers by itself.
    model.Load();
    EXPECT_EQ(model.ToJson(), TenEmptyJson());
    EXPECT_EQ(ReadRaw("UserData/UserSlotData.bad"), "not base64!");
    EXPECT_FALSE(Exists(kFile));
    EXPECT_EQ(log.Count(LogLevel::Exception), 1u);
    model.Save();
    EXPECT_EQ(DecryptRaw(kFile), TenEmptyJson());

    // Text that decrypts but is not slot JSON, or white space: Load raises, LoadOrDefault recovers.
    for (const char* raw : {" \n", "cipher:[]", "cipher:{\"list\":[{\"MergeableTier\":\"x\"}]}"}) {
        std::string bytes = raw;
        // Seven characters of prefix mark the text to encrypt; the rest is written to the file as
        // it is.
        if (bytes.rfind("cipher:", 0) == 0)
            bytes = *CEncrypt::EncryptString(bytes.substr(7), testing_support::TestCipherPair());
        WriteRaw(kFile, bytes);
        UserSlotModel raising(saves);
        EXPECT_THROW(raising.Load(), platform::JsonReadError) << raw;
        // After a failed first load the model holds no records at all, not ten empty ones.
        EXPECT_TRUE(raising.GetSlotDataList().empty());
        log.Clear();
        // The raising load left the file in place, so this model meets the same damage.
        UserSlotModel recovering(saves);
        EXPECT_FALSE(recovering.LoadOrDefault()) << raw;
        EXPECT_EQ(recovering.ToJson(), TenEmptyJson());
        EXPECT_EQ(ReadRaw("UserData/UserSlotData.bad"), bytes);
        EXPECT_EQ(log.Count(LogLevel::Exception), 1u);
    }
    UserSlotModel fresh(saves);
    EXPECT_TRUE(fresh.LoadOrDefault());  // no file at all is a normal first start
}

TEST_F(UserSlotModelTest, SavingBeforeAnyLoadIsRefusedAndLeavesTheFile) {
    UserSlotModel first(saves);
    ASSERT_TRUE(first.Load(SlotText({"c3", "p:Chest"})));
    first.Save();
    const std::string saved = ReadRaw(kFile);
    UserSlotModel fresh(saves);
    // A save here would put an empty tray over the player's file, so a model that was never filled
    // must refuse.
    EXPECT_THROW(fresh.Save(), std::logic_error);
    EXPECT_EQ(ReadRaw(kFile), saved);
    fresh.Load();
    fresh.Save();
    // Loading and saving unchanged records gives the same bytes again, so the cipher's output
    // depends only on the text and the key pair.
    EXPECT_EQ(ReadRaw(kFile), saved);
}
